#include "paint/thinning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using draw::PointF;
using draw::RectF;

constexpr RectF kPlot{0, 0, 100, 50};
constexpr double kReach = 5;
constexpr double kTolerance = 0.05;

double distanceToSegment(PointF p, PointF a, PointF b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

double distanceToPolyline(PointF p, const std::vector<PointF>& line) {
    double nearest = line.size() == 1 ? std::hypot(p.x - line[0].x, p.y - line[0].y) : INFINITY;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        nearest = std::min(nearest, distanceToSegment(p, line[i], line[i + 1]));
    }
    return nearest;
}

bool visible(PointF p) {
    return p.x >= kPlot.left - kReach && p.x <= kPlot.right() + kReach &&
           p.y >= kPlot.top - kReach && p.y <= kPlot.bottom() + kReach;
}

struct Case {
    std::string name;
    std::vector<PointF> points;
    std::vector<PointF> kept;
};

// Curves sampled as a chart samples them: x every 0.25 px.
std::vector<PointF> sampled(double (*y)(double), double from, double to) {
    std::vector<PointF> points;
    for (double x = from; x <= to + 1e-9; x += 0.25) {
        points.push_back({x, y(x)});
    }
    return points;
}

} // namespace

TEST(ThinnedCurve, KeepsWhatAPenShows) {
    const std::vector<Case> cases{
        {"one point", {{10, 10}}, {{10, 10}}},
        {"two points", {{10, 10}, {90, 40}}, {{10, 10}, {90, 40}}},
        {"a straight run: its ends",
         sampled([](double x) { return 3 * x / 10 + 5; }, 0, 100),
         {{0, 5}, {100, 35}}},
        {"a corner: the ends and the corner",
         {{0, 10}, {10, 10}, {20, 10}, {30, 10}, {40, 20}, {50, 30}},
         {{0, 10}, {30, 10}, {50, 30}}},
        {"a bump just within the tolerance: gone",
         {{0, 10}, {10, 10}, {20, 10 + 0.9 * kTolerance}, {30, 10}, {40, 10}},
         {{0, 10}, {40, 10}}},
        {"a bump just beyond it: kept",
         {{0, 10}, {10, 10}, {20, 10 + 1.1 * kTolerance}, {30, 10}, {40, 10}},
         {{0, 10}, {20, 10 + 1.1 * kTolerance}, {40, 10}}},
        {"a run above the plot: its ends",
         {{10, 20}, {20, -10}, {30, -40}, {40, -90}, {50, -40}, {60, -10}, {70, 20}},
         {{10, 20}, {20, -10}, {60, -10}, {70, 20}}},
        {"a run within the reach above the plot: all of its shape",
         {{10, 20}, {20, -4}, {30, -4.5}, {40, -3}, {50, 20}},
         {{10, 20}, {20, -4}, {30, -4.5}, {40, -3}, {50, 20}}},
        {"from above to the right round the corner: not cut across the plot",
         {{50, -20}, {150, -20}, {150, 40}, {130, 40}},
         {{50, -20}, {150, -20}, {150, 40}, {130, 40}}},
        {"beyond the left edge, then beyond the right: the crossing kept",
         {{-30, 10}, {-20, 30}, {-10, 20}, {110, 20}, {120, 40}, {130, 10}},
         {{-30, 10}, {-10, 20}, {110, 20}, {130, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThinnedCurve(c.points, kPlot, kReach, kTolerance), c.kept);
    }
}

// Whatever is left out, the line drawn through what is kept passes within
// the tolerance of every sample a pen could show.
TEST(ThinnedCurve, StaysWithinTheToleranceOfEverySample) {
    const std::vector<std::vector<PointF>> curves{
        sampled([](double x) { return 25 + 20 * std::sin(x / 7); }, 0, 100),
        sampled([](double x) { return 48 - 1e-3 * std::exp(x / 8); }, 0, 100),
        sampled([](double x) { return 25 + 40 * std::tanh((x - 50) / 3); }, -20, 120),
    };
    for (const std::vector<PointF>& curve : curves) {
        const std::vector<PointF> thinned = ThinnedCurve(curve, kPlot, kReach, kTolerance);
        EXPECT_EQ(thinned.front(), curve.front());
        EXPECT_EQ(thinned.back(), curve.back());
        for (const PointF& p : curve) {
            if (visible(p)) {
                EXPECT_LE(distanceToPolyline(p, thinned), kTolerance + 1e-12)
                    << "sample at " << p.x << ", " << p.y;
            }
        }
        for (const PointF& p : thinned) {
            EXPECT_NE(std::find(curve.begin(), curve.end(), p), curve.end())
                << "a kept point is a sample";
        }
    }
}
