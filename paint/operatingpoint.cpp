#include "operatingpoint.h"

#include "lines.h"
#include "model/simulation.h"

#include <QPainter>

void PaintBox2Paint(const Simulation& sim, QPainter& painter) {
    const int p = sim.scrollBar.position;
    const TPoint point = sim.IvPoints[p];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(255, 0, 0), 1, Qt::SolidLine, Qt::FlatCap));
    // The vertical line runs 4 pixels past the point, away from the axis.
    const int beyond = p < 0 ? point.y + 4 : point.y - 4;
    drawLineExcludingEnd(painter, {point.x, 104}, {point.x, beyond});
    drawLineExcludingEnd(painter, {141, point.y}, {point.x, point.y});
    painter.restore();
}
