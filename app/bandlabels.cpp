#include "bandlabels.h"

#include "assets/fonts.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

QColor toColour(std::uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QString toText(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

int characters(const QString& text) {
    return int(text.toStdU32String().size());
}

bool sameBox(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

bool sameLabels(const std::vector<BandLabel>& a, const std::vector<BandLabel>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const BandLabel& x, const BandLabel& y) {
                          return x.feature == y.feature && x.text.base == y.text.base &&
                                 x.text.subscript == y.text.subscript && sameBox(x.box, y.box);
                      });
}

} // namespace

BandLabelsOverlay::BandLabelsOverlay(BandLegend legend, QWidget* panel)
    : QWidget(panel), legend(std::move(legend)) {
    const LabelStyle& style = this->legend.style;
    for (const FontSpec& font : {style.symbolFont, style.subscriptFont, style.nameFont}) {
        loadFaceFor(font);
    }
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(panel->rect());
}

void BandLabelsOverlay::setLabels(const std::vector<BandLabel>& labels) {
    if (sameLabels(labels, shown)) {
        return;
    }
    shown = labels;
    update();
}

// The base and the subscript start where the core's advances put them, so a
// symbol sits in its box as it does on the page.
void BandLabelsOverlay::drawSymbol(QPainter& painter, const SymbolText& text,
                                   const Rect& box) const {
    const LabelStyle& style = legend.style;
    const QString base = toText(text.base);
    const int left = box.left + style.padding;
    painter.setFont(fontFor(style.symbolFont));
    painter.drawText(QPoint(left, box.top + style.symbolBaseline), base);
    if (!text.subscript.empty()) {
        painter.setFont(fontFor(style.subscriptFont));
        painter.drawText(QPoint(left + characters(base) * style.symbolAdvance,
                                box.top + style.subscriptBaseline),
                         toText(text.subscript));
    }
}

void BandLabelsOverlay::paintEvent(QPaintEvent*) {
    const LabelStyle& style = legend.style;
    QPainter painter(this);
    const Rect& frame = legend.box;
    painter.fillRect(QRect(frame.left, frame.top, frame.width, frame.height),
                     toColour(style.background));
    painter.setPen(toColour(style.frameColour));
    painter.drawRect(QRect(frame.left, frame.top, frame.width - 1, frame.height - 1));

    painter.setPen(toColour(style.colour));
    for (const LegendRow& row : legend.rows) {
        drawSymbol(painter, row.symbol, row.symbolBox);
        painter.setFont(fontFor(style.nameFont));
        painter.drawText(QPoint(row.nameBox.left, row.nameBox.top + style.nameBaseline),
                         toText(row.name));
    }
    for (const BandLabel& label : shown) {
        drawSymbol(painter, label.text, label.box);
    }
}
