#include "drawing.h"

#include "fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pictures {

void fillDisc(QPainter& painter, QPointF centre, qreal radius, const QColor& colour) {
    const qreal ratio = painter.device()->devicePixelRatio();
    const int top = int(std::floor((centre.y() - radius) * ratio));
    const int bottom = int(std::ceil((centre.y() + radius) * ratio));
    for (int row = top; row < bottom; ++row) {
        const qreal dy = (row + 0.5) / ratio - centre.y();
        const qreal reachSquared = radius * radius - dy * dy;
        if (reachSquared < 0) {
            continue;
        }
        const qreal reach = std::sqrt(reachSquared);
        // The device columns i whose centres (i + 0.5) / ratio lie within reach.
        const int first = int(std::ceil((centre.x() - reach) * ratio - 0.5));
        const int last = int(std::floor((centre.x() + reach) * ratio - 0.5));
        if (last < first) {
            continue;
        }
        painter.fillRect(QRectF(first / ratio, row / ratio, (last - first + 1) / ratio, 1 / ratio),
                         colour);
    }
}

namespace {

constexpr FontSpec kLabelFace{Face::MsSansSerif, 0, true};

QFont labelFont(int pixelSize, const TextRun& run) {
    const int size = run.script == Script::Normal ? pixelSize : qRound(pixelSize * 0.7);
    QFont font = fontFor({kLabelFace.face, size, kLabelFace.bold});
    font.setItalic(run.italic);
    return font;
}

qreal baselineShift(int pixelSize, Script script) {
    switch (script) {
    case Script::Super:
        return -std::round(pixelSize * 0.4);
    case Script::Sub:
        return std::round(pixelSize * 0.25);
    case Script::Normal:
        break;
    }
    return 0;
}

} // namespace

qreal drawLabel(QPainter& painter, QPointF baseline, Align align, int pixelSize,
                std::initializer_list<TextRun> runs) {
    std::vector<qreal> advances;
    qreal width = 0;
    for (auto run = runs.begin(); run != runs.end(); ++run) {
        const QFontMetricsF metrics(labelFont(pixelSize, *run), painter.device());
        qreal advance = metrics.horizontalAdvance(run->text);
        // An italic letter leans over its advance; an upright letter after
        // it keeps clear of the overhang ("I/mA" must not read "//mA").
        const auto next = run + 1;
        if (run->italic && next != runs.end() && !next->italic && !run->text.isEmpty()) {
            advance += std::max<qreal>(pixelSize * 0.12, -metrics.rightBearing(run->text.back()));
        }
        advances.push_back(advance);
        width += advance;
    }
    qreal x = baseline.x();
    if (align == Align::Centre) {
        x -= width / 2;
    } else if (align == Align::Right) {
        x -= width;
    }
    painter.save();
    std::size_t i = 0;
    for (const TextRun& run : runs) {
        painter.setFont(labelFont(pixelSize, run));
        painter.drawText(QPointF(x, baseline.y() + baselineShift(pixelSize, run.script)), run.text);
        x += advances[i++];
    }
    painter.restore();
    return width;
}

void loadLabelFaces() {
    loadFaceFor(kLabelFace, false);
    loadFaceFor(kLabelFace, true);
}

qreal capHeight(int pixelSize) {
    return QFontMetricsF(fontFor({kLabelFace.face, pixelSize, kLabelFace.bold})).capHeight();
}

} // namespace pictures
