#include "banddiagram.h"

#include "lines.h"
#include "model/bands.h"
#include "model/simulation.h"

#include <QPainter>
#include <QPolygon>

namespace {

QPoint toQt(TPoint p) {
    return {p.x, p.y};
}

QPen blackPen(int width) {
    QPen pen(Qt::black, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

void paintSeparated(QPainter& painter) {
    painter.setPen(blackPen(2));
    drawLineExcludingEnd(painter, {410, 0}, {410, 320});
    drawLineExcludingEnd(painter, {423, 0}, {423, 320});
    painter.setPen(blackPen(3));
    drawLineExcludingEnd(painter, {20, 170}, {409, 170});
    drawLineExcludingEnd(painter, {423, 140}, {833, 140});
    drawLineExcludingEnd(painter, {423, 240}, {833, 240});
    painter.setPen(blackPen(2));
    for (int k = 0; k <= 22; ++k) {
        drawLineExcludingEnd(painter, {425 + 18 * k, 210}, {434 + 18 * k, 210});
    }
}

void paintJoined(const Simulation& sim, QPainter& painter) {
    const TPoint o = sim.JunctionOrigin;
    // The depletion layer shows while the scroll bar stands below +0.3 V; its
    // width follows BiasStep, which grows through the stages of the formation.
    if (sim.scrollBar.position < 3) {
        const int right = DepletionEdge(o.x, sim.BiasStep);
        painter.fillRect(QRect(QPoint(o.x, 2), QPoint(right - 1, 317)), QColor(192, 220, 192));
    }
    painter.setPen(blackPen(3));
    drawLineExcludingEnd(painter, {20, 170}, {415, 170});
    QPolygon upper;
    QPolygon lower;
    for (std::size_t i = 0; i < sim.UpperBand.size(); ++i) {
        upper << toQt(sim.UpperBand[i]);
        lower << toQt(sim.LowerBand[i]);
    }
    painter.drawPolyline(upper);
    painter.drawPolyline(lower);
    painter.setPen(blackPen(2));
    for (std::size_t i = 1; i <= 25; ++i) {
        drawLineExcludingEnd(painter, toQt(sim.LevelCurve[2 * i - 1]), toQt(sim.LevelCurve[2 * i]));
    }
    drawLineExcludingEnd(painter, {o.x, 0}, {o.x, 320});
}

} // namespace

void PaintBox1Paint(const Simulation& sim, QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (sim.Running == 0) {
        paintSeparated(painter);
    }
    if (sim.Running == 1) {
        paintJoined(sim, painter);
    }
    painter.restore();
}
