#include "paint/rastercanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

// Read as a rectangle in failure messages.
void PrintTo(const FillRect& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ", #"
         << std::hex << r.rgb << std::dec << "}";
}

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0xC0DCC0;

FillRect black(int left, int top, int width, int height) {
    return {left, top, width, height, static_cast<std::int32_t>(kBlack)};
}

using Pixel = std::pair<int, int>;

std::set<Pixel> covered(const RasterCanvas& canvas) {
    std::set<Pixel> pixels;
    for (const FillRect& r : canvas.rects()) {
        for (int y = r.top; y < r.top + r.height; ++y) {
            for (int x = r.left; x < r.left + r.width; ++x) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

TEST(RasterCanvasStraight, CoversStartAndStopsBeforeEnd) {
    struct Case {
        const char* name;
        int width;
        TPoint from;
        TPoint to;
        FillRect expected;
    };
    const std::array<Case, 8> cases{{
        {"width 3 leftwards", 3, {8, 5}, {2, 5}, black(3, 4, 6, 3)},
        {"width 3 rightwards", 3, {2, 5}, {8, 5}, black(2, 4, 6, 3)},
        {"width 3 downwards, same columns around x", 3, {5, 2}, {5, 8}, black(4, 2, 3, 6)},
        {"width 2 downwards lands right of x", 2, {4, 2}, {4, 9}, black(3, 2, 2, 7)},
        {"width 2 upwards", 2, {4, 9}, {4, 2}, black(3, 3, 2, 7)},
        {"width 2 horizontal lands below", 2, {0, 10}, {5, 10}, black(0, 9, 5, 2)},
        {"width 1 up from the axis row", 1, {141, 104}, {141, 99}, black(141, 100, 1, 5)},
        {"width 1 leftwards to the point", 1, {141, 115}, {80, 115}, black(81, 115, 61, 1)},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RasterCanvas canvas;
        canvas.setPen(kBlack, c.width);
        canvas.lineExcludingEnd(c.from, c.to);
        EXPECT_EQ(canvas.rects(), std::vector<FillRect>{c.expected});
    }
}

TEST(RasterCanvasStraight, NothingOfZeroSize) {
    RasterCanvas canvas;
    for (int width : {1, 2, 3}) {
        canvas.setPen(kBlack, width);
        canvas.lineExcludingEnd({7, 7}, {7, 7});
        const std::array<TPoint, 3> samePoint{{{4, 4}, {4, 4}, {4, 4}}};
        canvas.polyline(samePoint);
        canvas.polyline(std::span(samePoint).first(1));
    }
    canvas.fillRect(3, 3, 0, 5, kGreen);
    canvas.fillRect(3, 3, 5, 0, kGreen);
    canvas.fillRect(3, 3, -2, 5, kGreen);
    EXPECT_TRUE(canvas.rects().empty());
}

TEST(RasterCanvasStraight, FillCoversExactlyItsRectangle) {
    RasterCanvas canvas;
    canvas.fillRect(415, 2, 109, 316, kGreen);
    const FillRect green{415, 2, 109, 316, static_cast<std::int32_t>(kGreen)};
    EXPECT_EQ(canvas.rects(), std::vector<FillRect>{green});
}

// Spans that together make one rectangle of one colour become that rectangle;
// anything else keeps its own, in drawing order.
TEST(RasterCanvasMerge, AdjacentEqualSpansOnly) {
    struct Case {
        const char* name;
        void (*draw)(RasterCanvas&);
        std::vector<FillRect> expected;
    };
    const std::array<Case, 7> cases{{
        {"polyline along a row",
         [](RasterCanvas& c) {
             const std::array<TPoint, 3> points{{{0, 5}, {4, 5}, {9, 5}}};
             c.polyline(points);
         },
         {black(0, 4, 9, 3)}},
        {"dashes end to end",
         [](RasterCanvas& c) {
             c.lineExcludingEnd({0, 5}, {4, 5});
             c.lineExcludingEnd({4, 5}, {9, 5});
         },
         {black(0, 4, 9, 3)}},
        {"second dash to the left of the first",
         [](RasterCanvas& c) {
             c.lineExcludingEnd({5, 5}, {9, 5});
             c.lineExcludingEnd({4, 5}, {0, 5});
         },
         {black(1, 4, 8, 3)}},
        {"vertical run from two lines",
         [](RasterCanvas& c) {
             c.lineExcludingEnd({3, 0}, {3, 4});
             c.lineExcludingEnd({3, 4}, {3, 9});
         },
         {black(2, 0, 3, 9)}},
        {"a gap stays a gap",
         [](RasterCanvas& c) {
             c.lineExcludingEnd({0, 5}, {4, 5});
             c.lineExcludingEnd({5, 5}, {9, 5});
         },
         {black(0, 4, 4, 3), black(5, 4, 4, 3)}},
        {"different colours stay apart",
         [](RasterCanvas& c) {
             c.lineExcludingEnd({0, 5}, {4, 5});
             c.setPen(kRed, 3);
             c.lineExcludingEnd({4, 5}, {9, 5});
         },
         {black(0, 4, 4, 3), {4, 4, 5, 3, static_cast<std::int32_t>(kRed)}}},
        {"a line drawn between two fills keeps them apart",
         [](RasterCanvas& c) {
             c.fillRect(0, 0, 2, 10, kGreen);
             c.lineExcludingEnd({0, 5}, {9, 5});
             c.fillRect(2, 0, 2, 10, kGreen);
         },
         {{0, 0, 2, 10, static_cast<std::int32_t>(kGreen)},
          black(0, 4, 9, 3),
          {2, 0, 2, 10, static_cast<std::int32_t>(kGreen)}}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RasterCanvas canvas;
        canvas.setPen(kBlack, 3);
        c.draw(canvas);
        EXPECT_EQ(canvas.rects(), c.expected);
    }
}

// Where a point lies against the flat-capped rectangle of width w around the
// segment from a to b: along from 0 to the length, across from the centre line.
struct Placement {
    double along;
    double across;
};

Placement place(TPoint a, TPoint b, double x, double y) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    return {((x - a.x) * dx + (y - a.y) * dy) / length, ((x - a.x) * dy - (y - a.y) * dx) / length};
}

// A sloped line covers the pixels whose centres lie in its rectangle, where
// pixel (x, y) has its centre at (x + 0.5, y + 0.5). Centres closer than
// 0.01 to the rectangle's edge may go either way.
TEST(RasterCanvasSloped, CoversThePixelCentresInItsRectangle) {
    struct Case {
        const char* name;
        int width;
        std::vector<TPoint> points;
    };
    const std::array<Case, 9> cases{{
        {"shallow, down to the right, width 3", 3, {{10, 20}, {30, 24}}},
        {"shallow, up to the left, width 3", 3, {{30, 24}, {10, 20}}},
        {"steep, down, width 3", 3, {{10, 20}, {17, 40}}},
        {"steep, up, width 2", 2, {{17, 40}, {10, 20}}},
        {"diagonal, width 2", 2, {{5, 5}, {25, 25}}},
        {"shallow, width 1", 1, {{10, 20}, {30, 24}}},
        {"band edge rising from the junction", 3, {{4, 57}, {12, 10}, {21, 19}, {29, 2}}},
        {"bend from steep to shallow", 3, {{6, 60}, {15, 49}, {23, 42}}},
        {"flat then down", 3, {{0, 10}, {10, 10}, {20, 30}}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RasterCanvas canvas;
        canvas.setPen(kBlack, c.width);
        if (c.points.size() == 2) {
            canvas.lineExcludingEnd(c.points[0], c.points[1]);
        } else {
            canvas.polyline(c.points);
        }
        const std::set<Pixel> pixels = covered(canvas);
        const double half = c.width / 2.0;
        constexpr double margin = 0.01;
        for (int y = -10; y < 80; ++y) {
            for (int x = -10; x < 50; ++x) {
                bool inside = false;
                bool nearEdge = false;
                for (std::size_t i = 1; i < c.points.size(); ++i) {
                    const TPoint a = c.points[i - 1];
                    const TPoint b = c.points[i];
                    const Placement p = place(a, b, x + 0.5, y + 0.5);
                    const double length = std::hypot(b.x - a.x, b.y - a.y);
                    const double fromEdge =
                        std::min({p.along, length - p.along, half - std::abs(p.across)});
                    inside = inside || fromEdge > margin;
                    nearEdge = nearEdge || std::abs(fromEdge) <= margin;
                }
                if (!nearEdge) {
                    EXPECT_EQ(pixels.contains({x, y}), inside) << "pixel " << x << ", " << y;
                }
            }
        }
    }
}

// Each column of a shallow line (row of a steep one) is one span, and the
// spans of neighbouring columns join where they match, so a band diagram's
// edges come to a few hundred rectangles, not thousands: a line that rises 4
// rows over 100 columns changes its rows about 4 times.
TEST(RasterCanvasSloped, JoinsColumnsOfEqualRowsWithoutOverlap) {
    RasterCanvas canvas;
    canvas.setPen(kBlack, 3);
    canvas.lineExcludingEnd({0, 0}, {100, 4});
    const std::vector<FillRect>& rects = canvas.rects();
    EXPECT_LE(rects.size(), 10U);
    std::set<Pixel> seen;
    for (const FillRect& r : rects) {
        for (int y = r.top; y < r.top + r.height; ++y) {
            for (int x = r.left; x < r.left + r.width; ++x) {
                EXPECT_TRUE(seen.insert({x, y}).second) << "pixel " << x << ", " << y << " twice";
            }
        }
    }
}

} // namespace
