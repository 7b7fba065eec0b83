#include "thinning.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

using draw::PointF;

// The edges of `visible` that the point lies beyond by more than `reach`, one
// bit each.
std::uint8_t beyond(PointF p, const draw::RectF& visible, double reach) {
    std::uint8_t edges = 0;
    edges |= p.x < visible.left - reach ? 1 : 0;
    edges |= p.x > visible.right() + reach ? 2 : 0;
    edges |= p.y < visible.top - reach ? 4 : 0;
    edges |= p.y > visible.bottom() + reach ? 8 : 0;
    return edges;
}

// Off the plot: of each run of points beyond one same edge, its ends.
std::vector<PointF> trimmedOffPlot(const std::vector<PointF>& points, const draw::RectF& visible,
                                   double reach) {
    std::vector<PointF> kept;
    kept.reserve(points.size());
    std::size_t i = 0;
    while (i < points.size()) {
        std::uint8_t shared = beyond(points[i], visible, reach);
        std::size_t last = i;
        while (shared != 0 && last + 1 < points.size() &&
               (shared & beyond(points[last + 1], visible, reach)) != 0) {
            shared &= beyond(points[last + 1], visible, reach);
            ++last;
        }
        kept.push_back(points[i]);
        if (last != i) {
            kept.push_back(points[last]);
        }
        i = last + 1;
    }
    return kept;
}

// The square of the point's distance from the chord from a to b.
double squaredDistanceToChord(PointF p, PointF a, PointF b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x;
    const double ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

} // namespace

std::vector<PointF> ThinnedCurve(const std::vector<PointF>& points, const draw::RectF& visible,
                                 double reach, double tolerance) {
    const std::vector<PointF> near = trimmedOffPlot(points, visible, reach);
    if (near.size() < 3) {
        return near;
    }
    std::vector<bool> keep(near.size(), false);
    keep.front() = true;
    keep.back() = true;
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, near.size() - 1}};
    while (!spans.empty()) {
        const auto [from, to] = spans.back();
        spans.pop_back();
        double farthest = -1;
        std::size_t at = from;
        for (std::size_t i = from + 1; i < to; ++i) {
            const double d = squaredDistanceToChord(near[i], near[from], near[to]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest > tolerance * tolerance) {
            keep[at] = true;
            spans.emplace_back(from, at);
            spans.emplace_back(at, to);
        }
    }
    std::vector<PointF> thinned;
    for (std::size_t i = 0; i < near.size(); ++i) {
        if (keep[i]) {
            thinned.push_back(near[i]);
        }
    }
    return thinned;
}
