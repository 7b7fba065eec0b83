#include "qpaintercanvas.h"

#include <QPainter>
#include <QPolygon>

namespace {

QPoint toQt(TPoint p) {
    return {p.x, p.y};
}

QColor toColour(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

} // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter) : painter(painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
}

QPainterCanvas::~QPainterCanvas() {
    painter.restore();
}

void QPainterCanvas::setPen(std::uint32_t rgb, int width) {
    painter.setPen(QPen(toColour(rgb), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

// QPainter always leaves out the right or bottom end, so a leftward or upward
// line is drawn as the rightward or downward line from end + 1 to start + 1,
// which covers the same pixels the line from start to end must cover.
// Sloped lines are drawn as they come.
void QPainterCanvas::lineExcludingEnd(TPoint from, TPoint to) {
    if (from == to) {
        return;
    }
    if (from.y == to.y && to.x < from.x) {
        painter.drawLine(QPoint(to.x + 1, to.y), QPoint(from.x + 1, from.y));
    } else if (from.x == to.x && to.y < from.y) {
        painter.drawLine(QPoint(to.x, to.y + 1), QPoint(from.x, from.y + 1));
    } else {
        painter.drawLine(toQt(from), toQt(to));
    }
}

void QPainterCanvas::polyline(std::span<const TPoint> points) {
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint p : points) {
        polygon << toQt(p);
    }
    painter.drawPolyline(polygon);
}

void QPainterCanvas::fillRect(int left, int top, int width, int height, std::uint32_t rgb) {
    if (width > 0 && height > 0) {
        painter.fillRect(QRect(left, top, width, height), toColour(rgb));
    }
}
