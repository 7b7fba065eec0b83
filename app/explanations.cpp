/*
 * Sets captions as rich text, one label to a place, and fixes each label's height to the longest
 * caption its place may hold. The constructor makes the labels and then sets the text height,
 * which loads the fonts and reserves the rooms; later captions only change the words inside them.
 * A list of paragraphs can also be measured or painted without labels, with the same margins and
 * font.
 */
#include "explanations.h"

#include "app/qttext.h"
#include "app/richtext.h"
#include "assets/fonts.h"

#include <QLabel>
#include <QPainter>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

namespace {

constexpr Face kCaptionFace = Face::MsSansSerif;
constexpr int kMargin = 8;

QLabel* newParagraph(QWidget* parent) {
    auto* caption = new QLabel(parent);
    caption->setWordWrap(true);
    caption->setTextFormat(Qt::RichText);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caption->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return caption;
}

} // namespace

QString Explanations::paragraph(const Caption& caption) {
    // Plain words are escaped, so that a "<" in them shows as a character; runs go through
    // RichText instead. The name and words are filled in by one call, so a "%2" within the name is
    // not taken for a place to fill.
    const QString text =
        caption.runs.empty() ? qtText(caption.text).toHtmlEscaped() : RichText(caption.runs);
    return QStringLiteral("<b>%1:</b> %2").arg(qtText(caption.name).toHtmlEscaped(), text);
}

int Explanations::setParagraphs(QPainter* painter, const QStringList& paragraphs, int width,
                                int top) const {
    int y = top + kMargin / 2;
    for (const QString& text : paragraphs) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(font());
        document.setHtml(text);
        document.setTextWidth(width - 2 * kMargin);
        if (painter != nullptr) {
            painter->save();
            painter->translate(kMargin, y);
            document.drawContents(painter);
            painter->restore();
        }
        y += qCeil(document.size().height()) + kMargin / 2;
    }
    // Takes back the gap after the last paragraph and adds the bottom margin. Two paragraphs 30
    // and 45 high take 4 + 30 + 4 + 45 + 8 = 91, as the widget's layout would space them; an empty
    // list takes 8.
    return y - kMargin / 2 + kMargin - top;
}

Explanations::Explanations(int width, const std::vector<std::vector<Caption>>& places,
                           int textHeight, QWidget* parent)
    : QWidget(parent), places(places) {
    setFixedWidth(width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin);
    layout->setSpacing(kMargin / 2);
    for (std::size_t i = 0; i < places.size(); ++i) {
        QLabel* caption = newParagraph(this);
        layout->addWidget(caption);
        captions.push_back(caption);
    }
    // Comes last, because reserving the rooms needs the fixed width, the layout and the labels.
    setTextHeight(textHeight);
}

void Explanations::setTextHeight(int pixels) {
    const FontSpec regular{kCaptionFace, pixels, false};
    loadFaceFor(regular);
    // The picture's name is set in bold, so the bold face must be loaded before anything is
    // measured.
    loadFaceFor({kCaptionFace, pixels, true});
    const QFont shown = fontFor(regular);
    // An equal font alone is not enough to stop here: a new widget may already have this font
    // while its labels have no room yet, which their minimum height of 0 shows.
    if (font() == shown && !captions.empty() && captions.front()->minimumHeight() > 0) {
        return;
    }
    setFont(shown);
    reserveRooms();
}

// Each place as high as the longest caption it can hold, at this width and font.
void Explanations::reserveRooms() {
    const int textWidth = width() - 2 * kMargin;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        QLabel* caption = captions[i];
        // The label itself measures each variant, so its own text is put aside and set back
        // afterwards. A place without variants gets height 0.
        const QString shown = caption->text();
        caption->setFont(font());
        int room = 0;
        for (const Caption& variant : places[i]) {
            caption->setText(paragraph(variant));
            room = std::max(room, caption->heightForWidth(textWidth));
        }
        caption->setText(shown);
        caption->setFixedHeight(room);
    }
    setFixedHeight(layout()->heightForWidth(width()));
}

void Explanations::showCaptions(const std::vector<Caption>& shown) {
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // A place beyond the captions given is emptied but keeps its room; captions beyond the
        // last place are not shown.
        const QString text = i < shown.size() ? paragraph(shown[i]) : QString();
        if (captions[i]->text() != text) {
            captions[i]->setText(text);
        }
    }
}

QStringList Explanations::texts() const {
    QStringList result;
    for (const QLabel* caption : captions) {
        if (!caption->text().isEmpty()) {
            result << QTextDocumentFragment::fromHtml(caption->text()).toPlainText();
        }
    }
    return result;
}
