#include "fonts.h"

#include <QFontDatabase>

int loadEmbeddedFonts() {
    static const int loaded = [] {
        int count = 0;
        for (const char* file :
             {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf",
              ":/fonts/LiberationSans-Italic.ttf", ":/fonts/LiberationSans-BoldItalic.ttf",
              ":/fonts/LiberationSerif-Bold.ttf"}) {
            if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) != -1) {
                ++count;
            }
        }
        return count;
    }();
    return loaded;
}

QFont fontFor(const FontSpec& wanted) {
    const QString family = wanted.face == Face::TimesNewRoman ? QStringLiteral("Liberation Serif")
                                                              : QStringLiteral("Liberation Sans");
    QFont font(family);
    font.setPixelSize(wanted.pixelHeight);
    font.setBold(wanted.bold);
    return font;
}
