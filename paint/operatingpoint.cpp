#include "operatingpoint.h"

#include "canvas.h"
#include "model/simulation.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000;

} // namespace

void PaintBox2Paint(const Simulation& sim, Canvas& canvas) {
    const int p = sim.scrollBar.position;
    const TPoint point = sim.IvPoints[p];
    canvas.setPen(kRed, 1);
    // The vertical line runs 4 pixels past the point, away from the axis.
    const int beyond = p < 0 ? point.y + 4 : point.y - 4;
    canvas.lineExcludingEnd({point.x, 104}, {point.x, beyond});
    canvas.lineExcludingEnd({141, point.y}, {point.x, point.y});
}
