/*
 * Lays out and records the parts around a chart's plot: grid, ticks, frame, titles and names in
 * the margin, with font sizes and margins that follow the picture's size. Every text goes through
 * a TextPlacer, which keeps the boxes of the texts set so far and the curves and marks to avoid,
 * and records a text only where it fits. Texts set first therefore keep their place and later ones
 * yield or are left out, so the order of the calls decides what survives in a crowded picture. The
 * margins add up the same tick length, text heights and gaps that the drawing functions use, so a
 * change to one needs the same change in the other.
 */
#include "exploreaxes.h"

#include "i18n/language.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace explore {

namespace {

// The tick font's em against the picture's height: 10 px on a phone's
// 240 px, 15 px on a laptop's 400 px, 18 px from 480 px up (a projector's
// picture, seen from the back of the room).
constexpr int kSmallestFont = 10;
constexpr int kLargestFont = 18;

// Shared by the tick marks, the offset of their labels and both margins, so the room reserved
// follows the length drawn.
constexpr double kTickLength = 4;

// Boxes that only share an edge do not overlap: one ending at 10 and one starting at 10 may both
// be set.
bool overlaps(const draw::RectF& a, const draw::RectF& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

} // namespace

Sizes SizesFor(int width, int height) {
    // The width counts too, so a narrow, tall picture gets small text: 360 × 400 measures 240,
    // which gives an em of 2 + 8 = 10 rather than the 15 its height alone would give.
    const int measure = std::min(height, width * 2 / 3);
    const int em = std::clamp(2 + measure / 30, kSmallestFont, kLargestFont);
    Sizes s;
    s.tick = {Face::MsSansSerif, em, false, false};
    s.title = {Face::MsSansSerif, em, true, false};
    s.symbol = {Face::MsSansSerif, em + 2, true, false};
    s.gap = std::max(2.0, em / 4.0);
    s.band = em >= 13 ? 2.5 : 2;
    s.head = std::round(em * 0.6);
    return s;
}

TextPlacer::TextPlacer(int width, int height) : width(width), height(height) {}

// Heeded only by later place calls that ask to be clear of curves; a text already set is not
// moved.
void TextPlacer::avoid(const std::vector<draw::PointF>& polyline) {
    curves.push_back(polyline);
}

void TextPlacer::avoid(const draw::RectF& rect) {
    marks.push_back(rect);
}

// Whether any part of the segment lies in the rectangle; touching its edge counts, and so does
// lying wholly inside. From (0, 5) to (10, 5) against x 4…6, y 0…10, the left edge raises t0 to
// 0.4 and the right edge lowers t1 to 0.6, so a stretch remains and the answer is true.
bool SegmentCrosses(draw::PointF a, draw::PointF b, const draw::RectF& r) {
    // Liang–Barsky: the part of the segment within each slab of the rectangle.
    double t0 = 0;
    double t1 = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.left, r.right() - a.x, a.y - r.top, r.bottom() - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge, the segment is on one side of it for its whole length, so the
        // sign of q decides and the division by zero is avoided. A segment of no length comes here
        // four times and is tested as a point.
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters across this edge, so it can only move the start of
        // the inside stretch later; a positive one means it leaves, which can only bring the end
        // forward.
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    return true;
}

// The picture's edges and the texts already set are binding for every text; marks and curves count
// only when clearOfCurves is set.
bool TextPlacer::fits(const draw::RectF& box, bool clearOfCurves) const {
    if (box.left < 0 || box.top < 0 || box.right() > width || box.bottom() > height) {
        return false;
    }
    for (const draw::RectF& t : texts) {
        if (overlaps(box, t)) {
            return false;
        }
    }
    if (!clearOfCurves) {
        return true;
    }
    for (const draw::RectF& m : marks) {
        if (overlaps(box, m)) {
            return false;
        }
    }
    // A band edge's pen reaches a pixel or two beyond its centre line.
    const draw::RectF wide{box.left - 1.5, box.top - 1.5, box.width + 3, box.height + 3};
    for (const std::vector<draw::PointF>& c : curves) {
        // Written as i + 1 < size because size − 1 would wrap round for an empty curve. A curve of
        // a single point has no segment and so blocks nothing.
        for (std::size_t i = 0; i + 1 < c.size(); ++i) {
            if (SegmentCrosses(c[i], c[i + 1], wide)) {
                return false;
            }
        }
    }
    return true;
}

// Measures exactly the text that Recorder::text records for the same runs, style and anchor, so
// the box tested is the box drawn.
draw::RectF BoxAt(const std::vector<draw::TextRun>& runs, const draw::TextStyle& style,
                  draw::PointF anchor) {
    return draw::Bounds(draw::Text{runs, anchor, style});
}

// Tries the anchors in the order given and takes the first that fits, so callers list the
// preferred place first. When none fits, nothing is recorded or remembered and the result is
// false.
bool TextPlacer::place(draw::Recorder& recorder, const std::vector<draw::TextRun>& runs,
                       const draw::TextStyle& style, const std::vector<draw::PointF>& anchors,
                       bool clearOfCurves) {
    for (const draw::PointF& anchor : anchors) {
        const draw::RectF box = BoxAt(runs, style, anchor);
        if (fits(box, clearOfCurves)) {
            texts.push_back(box);
            recorder.text(anchor, runs, style);
            return true;
        }
    }
    return false;
}

double WidestLabel(const std::vector<Tick>& ticks, const TextFont& font) {
    double widest = 0;
    for (const Tick& t : ticks) {
        // Only the width is used, so the anchor and the colour passed here have no influence.
        widest = std::max(widest, BoxAt(t.label, {font, kInk}, {0, 0}).width);
    }
    return widest;
}

// How many ticks the length has room for, from 2 to 8: 300 pixels at 50 a label give 6. A label
// space below 1 counts as 1, which keeps the division away from zero.
int TicksFor(double pixels, double labelSpace) {
    return std::clamp(static_cast<int>(pixels / std::max(labelSpace, 1.0)), 2, 8);
}

// From the picture's left edge: a gap, the turned title, a gap, the widest label, the tick and the
// one pixel DrawAxes leaves between tick and label. Rounded up, so the sum is never cut short.
double LeftMargin(const Sizes& sizes, const std::vector<Tick>& yTicks) {
    const double titleHeight = TextAscent(sizes.title) + TextDescent(sizes.title);
    return std::ceil(sizes.gap + titleHeight + sizes.gap + WidestLabel(yTicks, sizes.tick) +
                     kTickLength + 1);
}

double BottomMargin(const Sizes& sizes) {
    const double tick = TextAscent(sizes.tick) + TextDescent(sizes.tick);
    const double title = TextAscent(sizes.title) + TextDescent(sizes.title);
    return std::ceil(kTickLength + 1 + tick + sizes.gap + title + sizes.gap);
}

// Call it before the title functions, so that the titles give way to the tick labels. A label
// without room is dropped while its grid line and tick stay, and since the x labels are set first,
// a y label that would overlap one is the one left out.
void DrawAxes(draw::Recorder& recorder, TextPlacer& placer, const ChartTransform& chart,
              const std::vector<Tick>& xTicks, const std::vector<Tick>& yTicks, bool xLabels,
              const Sizes& sizes) {
    const draw::RectF& p = chart.plot();
    const draw::Pen grid{kGrid, 1, draw::LineStyle::Solid, false};
    const draw::Pen axis{kInk, 1, draw::LineStyle::Solid, false};
    const draw::TextStyle below{sizes.tick, kInk, draw::HAlign::Centre, draw::VAlign::Top};
    const draw::TextStyle left{sizes.tick, kInk, draw::HAlign::Right, draw::VAlign::Middle};
    for (const Tick& t : xTicks) {
        const double x = chart.toPixelX(t.value);
        // Half a pixel of tolerance keeps a tick at the very end of the axis when its computed
        // position lands just outside the plot.
        if (x < p.left - 0.5 || x > p.right() + 0.5) {
            continue;
        }
        recorder.line({x, p.top}, {x, p.bottom()}, grid);
        recorder.line({x, p.bottom()}, {x, p.bottom() + kTickLength}, axis);
        if (xLabels) {
            placer.place(recorder, t.label, below, {{x, p.bottom() + kTickLength + 1}}, false);
        }
    }
    for (const Tick& t : yTicks) {
        const double y = chart.toPixelY(t.value);
        if (y < p.top - 0.5 || y > p.bottom() + 0.5) {
            continue;
        }
        recorder.line({p.left, y}, {p.right(), y}, grid);
        recorder.line({p.left - kTickLength, y}, {p.left, y}, axis);
        placer.place(recorder, t.label, left, {{p.left - kTickLength - 1, y}}, false);
    }
}

// Recorded after DrawAxes, the frame covers the grid lines that fall on the plot's edges. The
// first corner is repeated because a polyline does not close itself.
void DrawFrame(draw::Recorder& recorder, const ChartTransform& chart) {
    const draw::RectF& p = chart.plot();
    recorder.polyline({{p.left, p.top},
                       {p.right(), p.top},
                       {p.right(), p.bottom()},
                       {p.left, p.bottom()},
                       {p.left, p.top}},
                      draw::Pen{kInk, 1, draw::LineStyle::Solid, false});
}

// Given as an outline rather than as a rectangle: a rectangle would be a mark and keep such texts
// out of the whole plot, while the outline only keeps them off its four lines.
void AvoidFrame(TextPlacer& placer, const ChartTransform& chart) {
    const draw::RectF& p = chart.plot();
    placer.avoid(std::vector<draw::PointF>{{p.left, p.top},
                                           {p.right(), p.top},
                                           {p.right(), p.bottom()},
                                           {p.left, p.bottom()},
                                           {p.left, p.top}});
}

void DrawXTitle(draw::Recorder& recorder, TextPlacer& placer, const ChartTransform& chart,
                const std::vector<draw::TextRun>& title, const Sizes& sizes) {
    const draw::RectF& p = chart.plot();
    const double tick = TextAscent(sizes.tick) + TextDescent(sizes.tick);
    const double top = p.bottom() + kTickLength + 1 + tick + sizes.gap / 2;
    const draw::TextStyle style{sizes.title, kInk, draw::HAlign::Centre, draw::VAlign::Top};
    const draw::TextStyle right{sizes.title, kInk, draw::HAlign::Right, draw::VAlign::Top};
    // The right-aligned place is tried only when the centred one is refused; if that fails as
    // well, the picture has no x title.
    placer.place(recorder, title, style, {{p.left + p.width / 2, top}}, false) ||
        placer.place(recorder, title, right, {{p.right(), top}}, false);
}

void DrawYTitle(draw::Recorder& recorder, TextPlacer& placer, const ChartTransform& chart,
                const std::vector<draw::TextRun>& title, const Sizes& sizes) {
    const draw::RectF& p = chart.plot();
    // Turned a quarter, the text's top faces left: anchored at its top, it
    // keeps `gap` from the picture's left edge.
    const draw::TextStyle style{sizes.title, kInk, draw::HAlign::Centre, draw::VAlign::Top,
                                draw::Rotation::QuarterTurn};
    placer.place(recorder, title, style, {{sizes.gap, p.top + p.height / 2}}, false);
}

double NameMargin(const std::vector<std::vector<draw::TextRun>>& names, const Sizes& sizes) {
    double widest = 0;
    for (const std::vector<draw::TextRun>& n : names) {
        widest = std::max(widest, BoxAt(n, {sizes.symbol, kLabelInk}, {0, 0}).width);
    }
    return std::ceil(widest + 2 * sizes.gap);
}

// Takes the names by value because it sorts them. Names that need more height than top to bottom
// offers end up above top, since the upward pass has the last word, and place then drops those
// that would leave the picture.
void DrawMarginNames(draw::Recorder& recorder, TextPlacer& placer, std::vector<MarginName> names,
                     double x, double top, double bottom, const Sizes& sizes) {
    const draw::TextStyle style{sizes.symbol, kLabelInk, draw::HAlign::Left, draw::VAlign::Middle};
    std::stable_sort(names.begin(), names.end(),
                     [](const MarginName& a, const MarginName& b) { return a.y < b.y; });
    // Each name's box is centred on its row; where two would touch, the lower
    // goes down, and where the last would leave the picture, all go up.
    std::vector<double> rows;
    std::vector<draw::RectF> boxes;
    for (const MarginName& n : names) {
        // Measured with the anchor at row 0, so box.top is how far the box lies from its anchor;
        // the shift below relies on that.
        boxes.push_back(BoxAt(n.runs, style, {x, 0}));
        rows.push_back(std::clamp(n.y, top, bottom));
    }
    const auto half = [&](std::size_t i) { return boxes[i].height / 2; };
    // Downward pass: with boxes 10 high and bottom at 100, names at 98 and 99 go to 98 and 108.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = std::max(rows[i], top + half(i));
        if (i > 0) {
            rows[i] = std::max(rows[i], rows[i - 1] + half(i - 1) + half(i));
        }
    }
    // Upward pass: the last is pulled back to 95, half a box above the bottom, and the one before
    // it to 85.
    for (std::size_t i = rows.size(); i-- > 0;) {
        rows[i] = std::min(rows[i], bottom - half(i));
        if (i + 1 < rows.size()) {
            rows[i] = std::min(rows[i], rows[i + 1] - half(i + 1) - half(i));
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The box's middle, not the anchor's row, is what the rows keep apart.
        const double shift = boxes[i].top + boxes[i].height / 2;
        placer.place(recorder, names[i].runs, style, {{x, rows[i] - shift}}, false);
    }
}

// Gives the number in the marks MarkedText reads, such as 2.5·10^{16}. Zero, negative numbers,
// infinity and NaN all give "0"; the negated comparison is what catches NaN.
std::string PowerOfTen(double value) {
    if (!(value > 0) || !std::isfinite(value)) {
        return "0";
    }
    int exponent = static_cast<int>(std::floor(std::log10(value)));
    double mantissa = value / std::pow(10.0, exponent);
    mantissa = std::round(mantissa * 100) / 100;
    // Rounding to hundredths can reach 10: 9.996e15 has the mantissa 9.996, which becomes 10 and
    // is carried to 1 with exponent 16.
    if (mantissa >= 10) {
        mantissa /= 10;
        ++exponent;
    }
    std::string power = "10^{" + FormatNumber(exponent, 0) + "}";
    if (std::abs(mantissa - 1) < 0.005) {
        return power;
    }
    int decimals = 2;
    // As few decimals as the rounded mantissa needs: 3 takes none, 2.5 one, 2.25 two. The
    // tolerance is there because a product such as 2.3 · 10 need not be exact in binary.
    if (std::abs(mantissa * 10 - std::round(mantissa * 10)) < 1e-9) {
        decimals = std::abs(mantissa - std::round(mantissa)) < 1e-9 ? 0 : 1;
    }
    return FormatNumber(mantissa, decimals) + "·" + power;
}

// Rows from the middle outwards, an order that suits place, which takes the first that fits: 100
// to 160 in steps of 20 gives 130, 110, 150. A step of zero or less gives the middle alone instead
// of looping forever.
std::vector<double> RowsAlong(double y1, double y2, double step) {
    const double mid = (y1 + y2) / 2;
    const double reach = std::abs(y2 - y1) / 2;
    std::vector<double> rows{mid};
    for (double d = step; step > 0 && d <= reach; d += step) {
        rows.push_back(mid - d);
        rows.push_back(mid + d);
    }
    return rows;
}

// One normal run with the text as it stands: "_" and "^" are not read as marks here.
std::vector<draw::TextRun> Words(std::string_view text) {
    return {draw::TextRun{std::string(text), draw::Script::Normal}};
}

draw::Pen InkPen(double width, draw::Colour colour, draw::LineStyle style) {
    return draw::Pen{colour, width, style, true};
}

// A regular polygon of 16 corners stands in for the circle, there being no such command; at radius
// 5 its sides stay within 0.1 pixel of the true circle. The first corner is not repeated, as a
// polygon closes itself.
std::vector<draw::PointF> Disc(draw::PointF centre, double radius) {
    constexpr int kCorners = 16;
    std::vector<draw::PointF> points;
    points.reserve(kCorners);
    for (int i = 0; i < kCorners; ++i) {
        const double a = 2 * std::numbers::pi * i / kCorners;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

} // namespace explore
