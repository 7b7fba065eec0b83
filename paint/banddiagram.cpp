#include "banddiagram.h"

#include "canvas.h"
#include "model/bands.h"
#include "model/simulation.h"

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kDepletionGreen = 0xC0DCC0;

void paintSeparated(Canvas& canvas) {
    canvas.setPen(kBlack, 2);
    canvas.lineExcludingEnd({410, 0}, {410, 320});
    canvas.lineExcludingEnd({423, 0}, {423, 320});
    canvas.setPen(kBlack, 3);
    canvas.lineExcludingEnd({20, 170}, {409, 170});
    canvas.lineExcludingEnd({423, 140}, {833, 140});
    canvas.lineExcludingEnd({423, 240}, {833, 240});
    canvas.setPen(kBlack, 2);
    for (int k = 0; k <= 22; ++k) {
        canvas.lineExcludingEnd({425 + 18 * k, 210}, {434 + 18 * k, 210});
    }
}

void paintJoined(const Simulation& sim, Canvas& canvas) {
    const TPoint o = sim.JunctionOrigin;
    // The depletion layer shows while the scroll bar stands below +0.3 V; its
    // width follows BiasStep, which grows through the stages of the formation.
    // It spans rows 2 … 317 and ends just before its right edge.
    if (DepletionShown(sim)) {
        const int right = DepletionEdge(o.x, sim.BiasStep);
        canvas.fillRect(o.x, 2, right - o.x, 316, kDepletionGreen);
    }
    canvas.setPen(kBlack, 3);
    canvas.lineExcludingEnd({20, 170}, {415, 170});
    canvas.polyline(sim.UpperBand);
    canvas.polyline(sim.LowerBand);
    canvas.setPen(kBlack, 2);
    for (std::size_t i = 1; i <= 25; ++i) {
        canvas.lineExcludingEnd(sim.LevelCurve[2 * i - 1], sim.LevelCurve[2 * i]);
    }
    canvas.lineExcludingEnd({o.x, 0}, {o.x, 320});
}

} // namespace

void PaintBox1Paint(const Simulation& sim, Canvas& canvas) {
    if (sim.Running == 0) {
        paintSeparated(canvas);
    }
    if (sim.Running == 1) {
        paintJoined(sim, canvas);
    }
}
