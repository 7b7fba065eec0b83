#include "richtext.h"

#include "app/qttext.h"

QString RichText(const std::vector<draw::TextRun>& runs) {
    QString rich;
    for (const draw::TextRun& run : runs) {
        const QString text = qtText(run.text).toHtmlEscaped();
        switch (run.script) {
        case draw::Script::Normal:
            rich += text;
            break;
        case draw::Script::Subscript:
            rich += QStringLiteral("<sub>%1</sub>").arg(text);
            break;
        case draw::Script::Superscript:
            rich += QStringLiteral("<sup>%1</sup>").arg(text);
            break;
        }
    }
    return rich;
}
