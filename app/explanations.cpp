/*
 * Keeps a pool of word-wrapped labels in a vertical layout and reuses them from the top for each
 * new state. showView walks the reading order, fills one label per non-empty description, hides
 * the leftovers and refits the height; texts reads the wording back.
 */
#include "explanations.h"

#include "assets/fonts.h"

#include <QLabel>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

namespace {

// Large enough to read from the back of a classroom on a projector.
constexpr FontSpec kCaptionFont{Face::MsSansSerif, 14, false};
constexpr int kMargin = 8;

QString qtText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

Explanations::Explanations(int width, QWidget* parent) : QWidget(parent) {
    loadFaceFor(kCaptionFont);
    // The picture's name is set in bold, which needs its own face.
    loadFaceFor({kCaptionFont.face, kCaptionFont.pixelHeight, true});
    setFont(fontFor(kCaptionFont));
    setFixedWidth(width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin);
    layout->setSpacing(kMargin / 2);
}

void Explanations::showView(const FixedView& fixed, const StateView& state) {
    std::size_t shown = 0;
    for (const int part : state.readingOrder) {
        const auto i = static_cast<std::size_t>(part);
        if (state.descriptions[i].empty()) {
            continue;
        }
        if (shown == captions.size()) {
            auto* caption = new QLabel(this);
            caption->setWordWrap(true);
            caption->setTextFormat(Qt::RichText);
            caption->setTextInteractionFlags(Qt::TextSelectableByMouse);
            layout()->addWidget(caption);
            captions.push_back(caption);
        }
        // Both strings go in through one arg call, so a %2 inside a name stays as it is; escaping
        // keeps an angle bracket from being read as markup.
        const QString text = QStringLiteral("<b>%1:</b> %2")
                                 .arg(qtText(fixed.controls[i].accessibleName).toHtmlEscaped(),
                                      qtText(state.descriptions[i]).toHtmlEscaped());
        QLabel* caption = captions[shown++];
        if (caption->text() != text) {
            caption->setText(text);
        }
        caption->setVisible(true);
    }
    for (std::size_t i = shown; i < captions.size(); ++i) {
        captions[i]->setVisible(false);
    }
    // Hidden labels take no room in the layout, so this must come after the hiding above.
    setFixedHeight(layout()->heightForWidth(width()));
}

QStringList Explanations::texts() const {
    QStringList result;
    for (const QLabel* caption : captions) {
        // isHidden looks at the label's own state, so the texts can be read before the window is
        // on screen.
        if (!caption->isHidden()) {
            result << QTextDocumentFragment::fromHtml(caption->text()).toPlainText();
        }
    }
    return result;
}
