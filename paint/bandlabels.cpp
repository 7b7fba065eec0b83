#include "bandlabels.h"

#include "bandlines.h"
#include "model/bands.h"
#include "model/carriers.h"
#include "model/simulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// Bold sans-serif like the panel's own labels; 0.79 em per symbol character
// holds the widest capital a symbol or short name uses (O, D, Z, П at 0.72 to
// 0.78 em), 0.64 em a lower-case letter (e), 0.43 em the narrow signs of
// e·(U_D − U), and 0.55 em per name
// character the lower-case letters of the legend's words on average.
constexpr LabelStyle kStyle{
    .symbolFont = {Face::MsSansSerif, 14, true},
    .subscriptFont = {Face::MsSansSerif, 10, true},
    .nameFont = {Face::MsSansSerif, 11, false},
    .symbolAdvance = 11,
    .narrowAdvance = 6,
    .lowerCaseAdvance = 9,
    .subscriptAdvance = 8,
    .nameAdvance = 6,
    .padding = 1,
    .symbolHeight = 17,
    .nameHeight = 14,
    .symbolBaseline = 12,
    .subscriptBaseline = 14,
    .nameBaseline = 10,
    .pictureRowHeight = 18,
    .colour = 0x000080,
    .background = 0xFFFFFF,
    .frameColour = 0x808080,
};

// The legends' inner margin, and the gap between a symbol and its name.
constexpr int kLegendMargin = 2;
constexpr int kNameGap = 4;
// The legend of the lines, in the panel's bottom-left corner: in the paint
// box, under the metal's level and left of the junction, where no carrier
// goes, and right of the controls panel, which covers the panel's
// bottom-left corner. Its bottom-left corner:
constexpr int kLinesLegendLeft = 152;
constexpr int kLinesLegendBottom = 288; // first row below the legend
// The legend of the pictures, under the metal's name and above the metal's
// electrons (their sprites start at row 164). Its top-left corner:
constexpr int kPicturesLegendLeft = 16;
constexpr int kPicturesLegendTop = 76;

// The vacuum level before contact, a row of the paint box: below the panel's
// own names ("kov", "P", which end at row 53 of the panel) and above E_C.
constexpr int kVacuumRow = 60;

// Blank rows between a line's last pixel and a label beside it.
constexpr int kGap = 2;
// A label stands where its line rises or falls at most this much across the
// label, so it reads as beside the line all along.
constexpr int kMaxRise = 4;
// How far apart the places tried for a label are.
constexpr int kStride = 4;
// An arrow's head: rows of 1, 3, 5 and 7 pixels from its tip.
constexpr int kHeadRows = 4;
constexpr int kHeadHalf = kHeadRows - 1;
// The shortest arrow drawn: two heads and a pixel of shaft between them.
constexpr int kShortestArrow = 2 * kHeadRows + 1;
// The shaft outside each head of an arrow that points in.
constexpr int kInwardShaft = 4;
// Between an arrow's shaft and its symbol.
constexpr int kArrowGap = 3;
// A dotted guide: dots of this many pixels with as many blank between.
constexpr int kDot = 2;

bool isNarrow(char32_t c) {
    return c == U'·' || c == U'(' || c == U')' || c == U'|' || c == U',';
}

std::u32string codePoints(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

int symbolWidth(std::string_view utf8) {
    int width = 0;
    for (char32_t c : codePoints(utf8)) {
        width += isNarrow(c)                ? kStyle.narrowAdvance
                 : (c >= U'a' && c <= U'z') ? kStyle.lowerCaseAdvance
                                            : kStyle.symbolAdvance;
    }
    return width;
}

int characters(std::string_view utf8) {
    return static_cast<int>(codePoints(utf8).size());
}

int right(const Rect& r) {
    return r.left + r.width;
}

int bottom(const Rect& r) {
    return r.top + r.height;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.left < right(b) && b.left < right(a) && a.top < bottom(b) && b.top < bottom(a);
}

// A line of the diagram in panel pixels, its points left to right, drawn with
// a pen `pen` pixels wide.
struct Line {
    std::vector<TPoint> points;
    int pen = 3;
};

// The rows a line covers over columns first … last, or none where it does not
// reach them. A segment covers every row between its ends, so the line's
// height is taken one column beyond each side and at the corners between.
std::optional<std::pair<int, int>> coveredRows(const Line& line, int first, int last) {
    const std::vector<TPoint>& p = line.points;
    if (p.empty() || last < p.front().x || first > p.back().x) {
        return std::nullopt;
    }
    const double from = std::max(first - 1, p.front().x);
    const double to = std::min(last + 1, p.back().x);
    double low = 1e9;
    double high = -1e9;
    auto take = [&](double y) {
        low = std::min(low, y);
        high = std::max(high, y);
    };
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const TPoint a = p[i];
        const TPoint b = p[i + 1];
        if (b.x < from || a.x > to) {
            continue;
        }
        if (a.x == b.x) {
            take(a.y);
            take(b.y);
            continue;
        }
        const auto yAt = [&](double x) { return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x); };
        take(yAt(std::max<double>(a.x, from)));
        take(yAt(std::min<double>(b.x, to)));
    }
    if (p.size() == 1) {
        take(p.front().y);
    }
    const int half = line.pen / 2;
    return std::pair{static_cast<int>(std::floor(low)) - half,
                     static_cast<int>(std::ceil(high)) - half + line.pen - 1};
}

// The line's height at column x, rounded; x within the line.
int rowAt(const Line& line, int x) {
    const std::vector<TPoint>& p = line.points;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        if (x >= p[i].x && x <= p[i + 1].x && p[i + 1].x > p[i].x) {
            const double y = p[i].y + static_cast<double>(p[i + 1].y - p[i].y) * (x - p[i].x) /
                                          (p[i + 1].x - p[i].x);
            return static_cast<int>(std::lround(y));
        }
    }
    return x < p.front().x ? p.front().y : p.back().y;
}

bool reaches(const Line& line, int x) {
    return !line.points.empty() && x >= line.points.front().x && x <= line.points.back().x;
}

// What a label must keep clear of: the lines drawn, the full-height lines of
// the surfaces and the junction, the sprites and signs shown, and the labels,
// arrows and legends already placed. A label must also stay inside the paint
// box.
struct Scene {
    Rect area;
    std::vector<Line> lines;
    std::vector<int> columns; // vertical lines of pen 2, covering x − 1 and x
    std::vector<Rect> taken;

    bool crossesColumn(const Rect& box) const {
        return std::any_of(columns.begin(), columns.end(),
                           [&](int x) { return x >= box.left && x - 1 < right(box); });
    }

    bool crossesLine(const Rect& box, const Line* except = nullptr) const {
        for (const Line& line : lines) {
            if (except != nullptr && line.points == except->points) {
                continue;
            }
            const auto rows = coveredRows(line, box.left, right(box) - 1);
            if (rows && rows->first < bottom(box) && box.top <= rows->second) {
                return true;
            }
        }
        return false;
    }

    bool inside(const Rect& box) const {
        return box.left >= area.left && box.top >= area.top && right(box) <= right(area) &&
               bottom(box) <= bottom(area);
    }

    bool clearOfTaken(const Rect& box) const {
        return std::none_of(taken.begin(), taken.end(),
                            [&](const Rect& r) { return overlap(r, box); });
    }

    bool free(const Rect& box) const {
        return inside(box) && !crossesColumn(box) && !crossesLine(box) && clearOfTaken(box);
    }
};

Rect framed(const ControlSpec& row) {
    return {row.left, row.top, row.width, row.height};
}

Line panelLine(const BandStroke& stroke, TPoint origin) {
    Line line{{}, stroke.pen};
    for (TPoint p : stroke.points) {
        line.points.push_back({p.x + origin.x, p.y + origin.y});
    }
    // A line drawn with its end left out stops a pixel before it.
    if (!stroke.joined && line.points.size() == 2 && line.points[1].x > line.points[0].x) {
        --line.points[1].x;
    }
    return line;
}

// The features' lines as the painter draws them, in panel pixels; the
// dashes read as one line through their ends.
struct Lines {
    Line conduction, valence, semiconductorFermi, metalFermi, vacuumMetal, vacuumSemiconductor;
    std::vector<int> columns;
};

Lines linesOf(const BandDiagramLines& drawn, TPoint origin) {
    Lines l;
    l.conduction = panelLine(drawn.conduction, origin);
    l.valence = panelLine(drawn.valence, origin);
    l.metalFermi = panelLine(drawn.metalLevel, origin);
    l.semiconductorFermi.pen = 2;
    for (const BandStroke& dash : drawn.dashes) {
        for (TPoint p : dash.points) {
            l.semiconductorFermi.points.push_back({p.x + origin.x, p.y + origin.y});
        }
    }
    for (int x : drawn.columns) {
        l.columns.push_back(x + origin.x);
    }
    return l;
}

// The bands have not bent yet: apart, or joined in the formation's first
// ticks, before the electron reaches the interface.
bool beforeContact(const Simulation& sim) {
    return sim.Running == 0 || (sim.timer2.enabled && sim.BiasStep >= 3);
}

bool forming(const Simulation& sim) {
    return sim.Running == 1 && sim.timer2.enabled;
}

enum class Side { Above, Below };

// The first place, from `anchor` outwards, where the label's box lies on
// `side` of its line, kGap rows off it, where the line is nearly level.
std::optional<Rect> besideLine(const Scene& scene, const Line& line, Side side, int width,
                               int height, int anchor) {
    const int first = line.points.front().x;
    const int last = line.points.back().x;
    for (int step = 0; step <= (last - first) / kStride + 1; ++step) {
        for (int sign : {1, -1}) {
            if (step == 0 && sign < 0) {
                continue;
            }
            const int left = anchor + sign * step * kStride;
            if (left < first || left + width - 1 > last) {
                continue;
            }
            const auto rows = coveredRows(line, left, left + width - 1);
            if (!rows || rows->second - rows->first > line.pen - 1 + kMaxRise) {
                continue;
            }
            const int top =
                side == Side::Below ? rows->second + 1 + kGap : rows->first - kGap - height;
            const Rect box{left, top, width, height};
            if (scene.free(box)) {
                return box;
            }
        }
    }
    return std::nullopt;
}

// The rectangles of a vertical arrow at column x with its tips on rows `top`
// and `bottom`: a head at each end and the shaft between; an inward one has
// its heads and a short shaft each outside the tips, pointing in.
void arrowMarks(const EnergyArrow& a, std::vector<Rect>& marks) {
    const int in = a.inward ? -1 : 1;
    for (int k = 0; k < kHeadRows; ++k) {
        marks.push_back({a.x - k, a.top + in * k, 2 * k + 1, 1});
        marks.push_back({a.x - k, a.bottom - in * k, 2 * k + 1, 1});
    }
    if (a.inward) {
        marks.push_back({a.x, a.top - kHeadRows - kInwardShaft + 1, 1, kInwardShaft});
        marks.push_back({a.x, a.bottom + kHeadRows, 1, kInwardShaft});
    } else {
        marks.push_back({a.x, a.top + kHeadRows, 1, a.bottom - a.top + 1 - 2 * kHeadRows});
    }
}

// A dotted horizontal guide on `row` over columns from … to (included).
void guideMarks(int row, int from, int to, std::vector<Rect>& marks) {
    for (int x = from; x <= to; x += 2 * kDot) {
        marks.push_back({x, row, std::min(kDot, to - x + 1), 1});
    }
}

// A guide that carries a level sideways to an arrow: it may meet the line
// whose level it carries at its end, and nothing else.
bool guideFree(const Scene& scene, int row, int from, int to, const Line* carried) {
    if (to < from) {
        return true;
    }
    const Rect box{from, row, to - from + 1, 1};
    return scene.inside(box) && !scene.crossesColumn(box) && !scene.crossesLine(box, carried) &&
           scene.clearOfTaken(box);
}

// The first columns a guide on `row` may run to from `from` rightwards
// before it meets `line` (within a pixel of the line's middle), or none.
std::optional<int> guideEnd(const Line& line, int row, int from) {
    if (line.points.empty()) {
        return std::nullopt;
    }
    for (int x = std::max(from, line.points.front().x); x <= line.points.back().x; ++x) {
        if (std::abs(rowAt(line, x) - row) <= 1) {
            return x - (line.pen + 1) / 2;
        }
    }
    return std::nullopt;
}

// One energy to place: an arrow between two levels, each the row of a line
// (or of a guide carrying the line's level) at the arrow's column.
struct EnergySpan {
    BandFeature feature;
    SymbolText symbol;
    // The rows of the two levels at column x, and the pens they are drawn
    // with; `level` gives none where the level does not reach x.
    std::function<std::optional<int>(int)> upper, lower;
    int upperPen, lowerPen;
    int from, to; // the columns tried, `from` first, towards `to`
};

// The rows just below and just above a level drawn with `pen` on row y,
// where an arrow's tip touches the line.
int rowBelow(int y, int pen) {
    return y - pen / 2 + pen;
}

int rowAbove(int y, int pen) {
    return y - pen / 2 - 1;
}

struct PlacedArrow {
    EnergyArrow arrow;
    BandLabel label;
    Rect area; // what the arrow covers, heads included
};

// The arrow between the span's levels at the first column from `from` to
// `to` where it and its symbol, beside the shaft on either side near its
// middle, are clear of everything placed so far. The shaft may cross the
// lines that lie between its levels: it measures across them.
// `columnFits` says whether what the arrow needs beside it (its guides) fits
// at a column.
std::optional<PlacedArrow> placeArrow(const Scene& scene, const EnergySpan& span,
                                      const std::function<bool(int)>& columnFits = {}) {
    const Rect size = SymbolBox(span.symbol, 0, 0);
    const int step = span.to >= span.from ? 1 : -1;
    for (int x = span.from; x != span.to + step; x += step) {
        const auto up = span.upper(x);
        const auto down = span.lower(x);
        if (!up || !down || (columnFits && !columnFits(x))) {
            continue;
        }
        // Levels too close for two heads between them are marked as a
        // drawing marks a small gap: by heads outside, pointing at them.
        const bool inward = *down - *up < kShortestArrow + 2;
        const int top = inward ? rowAbove(*up, span.upperPen) : rowBelow(*up, span.upperPen);
        const int bottomTip =
            inward ? rowBelow(*down, span.lowerPen) : rowAbove(*down, span.lowerPen);
        if (*down - *up < 2) {
            continue;
        }
        const int reach = inward ? kHeadRows + kInwardShaft : 0;
        const Rect area{x - kHeadHalf, top - reach, 2 * kHeadHalf + 1,
                        bottomTip - top + 1 + 2 * reach};
        if (!scene.inside(area) || scene.crossesColumn(area) || !scene.clearOfTaken(area)) {
            continue;
        }
        const int middle = (area.top + bottom(area) - 1) / 2;
        const auto placed = [&](const Rect& box) {
            return PlacedArrow{{span.feature, x, top, bottomTip, *up, *down, inward},
                               {span.feature, span.symbol, box, {x, middle}},
                               area};
        };
        for (int shift = 0; shift <= area.height / 2; shift += kStride) {
            for (int sign : {1, -1}) {
                const int labelTop = middle + sign * shift - size.height / 2;
                if (labelTop < area.top || labelTop + size.height > bottom(area)) {
                    continue;
                }
                for (int left :
                     {x + kHeadHalf + kArrowGap, x - kHeadHalf - kArrowGap - size.width}) {
                    const Rect box{left, labelTop, size.width, size.height};
                    if (scene.free(box) && !overlap(box, area)) {
                        return placed(box);
                    }
                }
            }
        }
        // Where the arrow has no room beside it: under its lower tip, or over
        // its upper one, starting at its column.
        for (const int labelTop : {bottom(area) + kArrowGap, area.top - kArrowGap - size.height}) {
            for (const int left : {x - kHeadHalf, x + kHeadHalf - size.width + 1}) {
                const Rect box{left, labelTop, size.width, size.height};
                if (scene.free(box)) {
                    return placed(box);
                }
            }
        }
    }
    return std::nullopt;
}

std::function<std::optional<int>(int)> rowOf(const Line& line) {
    return [&line](int x) -> std::optional<int> {
        if (!reaches(line, x)) {
            return std::nullopt;
        }
        return rowAt(line, x);
    };
}

std::function<std::optional<int>(int)> fixedRow(int row) {
    return [row](int) -> std::optional<int> { return row; };
}

struct LabelPlace {
    BandFeature feature;
    Side side;
    int anchor; // the box's preferred left edge in the panel
};

// Each band label stands inside the gap, on the side of its line away from
// the carriers that ride it (holes under the valence band, ions on the
// semiconductor's Fermi level, electrons on the metal's), and the preferred
// places are apart so that labels of neighbouring lines do not contend for
// one spot.
constexpr std::array<LabelPlace, 5> kPlacements{{
    {BandFeature::ConductionBand, Side::Below, 700},
    {BandFeature::ValenceBand, Side::Above, 760},
    {BandFeature::SemiconductorFermiLevel, Side::Below, 600},
    {BandFeature::MetalFermiLevel, Side::Below, 60},
    {BandFeature::VacuumLevel, Side::Below, 600},
}};

const Line& lineOf(const Lines& lines, BandFeature feature) {
    switch (feature) {
    case BandFeature::ConductionBand:
        return lines.conduction;
    case BandFeature::ValenceBand:
        return lines.valence;
    case BandFeature::SemiconductorFermiLevel:
        return lines.semiconductorFermi;
    case BandFeature::VacuumLevel:
        return lines.vacuumSemiconductor;
    default:
        return lines.metalFermi;
    }
}

// The legend's rows stacked in a frame whose corner is at (left, top), or
// whose bottom edge is `bottomEdge` when `top` is unset.
BandLegend stackLegend(std::vector<LegendRow> rows, int left, std::optional<int> top,
                       int bottomEdge) {
    BandLegend legend{{}, std::move(rows)};
    if (legend.rows.empty()) {
        return legend;
    }
    int symbolColumn = 0;
    int nameColumn = 0;
    int height = 2 * kLegendMargin;
    const auto rowHeight = [](const LegendRow& row) {
        return row.pictures.empty() ? std::max(kStyle.symbolHeight, kStyle.nameHeight)
                                    : kStyle.pictureRowHeight;
    };
    for (const LegendRow& row : legend.rows) {
        const int pictures = static_cast<int>(row.pictures.size());
        const int symbol =
            pictures > 0 ? pictures * kStyle.pictureRowHeight : SymbolBox(row.symbol, 0, 0).width;
        symbolColumn = std::max(symbolColumn, symbol);
        nameColumn = std::max(nameColumn, characters(row.name) * kStyle.nameAdvance);
        height += rowHeight(row);
    }
    const int boxTop = top ? *top : bottomEdge - height;
    legend.box = {left, boxTop, 2 * kLegendMargin + symbolColumn + kNameGap + nameColumn, height};
    int y = boxTop + kLegendMargin;
    for (LegendRow& row : legend.rows) {
        const int h = rowHeight(row);
        const int symbolLeft = left + kLegendMargin;
        row.symbolBox =
            row.pictures.empty()
                ? SymbolBox(row.symbol, symbolLeft, y + (h - kStyle.symbolHeight) / 2)
                : Rect{symbolLeft, y,
                       static_cast<int>(row.pictures.size()) * kStyle.pictureRowHeight, h};
        row.nameBox = {symbolLeft + symbolColumn + kNameGap, y + (h - kStyle.nameHeight) / 2,
                       nameColumn, kStyle.nameHeight};
        y += h;
    }
    return legend;
}

LegendRow legendRow(BandFeature feature, std::vector<int> pictures = {}) {
    return {feature,
            BandSymbol(feature),
            std::move(pictures),
            {},
            std::string(BandFeatureName(feature)),
            {}};
}

// The first shown sprite that shows `picture`, by layout index; -1 if none.
int shownSprite(const Simulation& sim, Picture picture) {
    for (Control c : kCarrierFrames) {
        if (sim.frame(c).visible && layoutRow(c).picture == picture) {
            return static_cast<int>(index(c));
        }
    }
    return -1;
}

// The two legends: the lines' (and the green area's) under the metal's
// level, the pictures' above it; each with the rows of what is shown now.
std::vector<BandLegend> makeLegends(const Simulation& sim) {
    std::vector<LegendRow> lines;
    if (beforeContact(sim)) {
        lines.push_back(legendRow(BandFeature::VacuumLevel));
    }
    for (BandFeature f : {BandFeature::ConductionBand, BandFeature::SemiconductorFermiLevel,
                          BandFeature::ValenceBand, BandFeature::MetalFermiLevel}) {
        lines.push_back(legendRow(f));
    }
    if (DepletionShown(sim)) {
        lines.push_back(legendRow(BandFeature::DepletionLayer));
    }
    std::vector<LegendRow> pictures;
    const std::array<std::pair<BandFeature, Picture>, 3> sprites{{
        {BandFeature::Electron, Picture::Electron},
        {BandFeature::Hole, Picture::Hole},
        {BandFeature::IonisedAcceptor, Picture::Ion},
    }};
    for (const auto& [feature, picture] : sprites) {
        if (const int shown = shownSprite(sim, picture); shown >= 0) {
            pictures.push_back(legendRow(feature, {shown}));
        }
    }
    std::vector<int> signs;
    for (Control c : {Control::Image1, Control::Image2}) {
        if (sim.frame(c).visible) {
            signs.push_back(static_cast<int>(index(c)));
        }
    }
    if (!signs.empty()) {
        pictures.push_back(legendRow(BandFeature::SpaceCharge, std::move(signs)));
    }
    std::vector<BandLegend> legends;
    legends.push_back(stackLegend(std::move(lines), kLinesLegendLeft, {}, kLinesLegendBottom));
    if (!pictures.empty()) {
        legends.push_back(
            stackLegend(std::move(pictures), kPicturesLegendLeft, kPicturesLegendTop, 0));
    }
    return legends;
}

// The energies before contact, on a common vacuum level: φ_M on the metal,
// χ, E_g and φ_S on the semiconductor.
std::vector<EnergySpan> energiesBeforeContact(const Lines& l, int vacuumRow) {
    const auto first = [](const Line& line) { return line.points.front().x; };
    const auto last = [](const Line& line) { return line.points.back().x; };
    return {
        {BandFeature::MetalWorkFunction, BandSymbol(BandFeature::MetalWorkFunction),
         fixedRow(vacuumRow), rowOf(l.metalFermi), 1, l.metalFermi.pen, last(l.metalFermi) - 24,
         first(l.metalFermi) + 4},
        {BandFeature::ElectronAffinity, BandSymbol(BandFeature::ElectronAffinity),
         fixedRow(vacuumRow), rowOf(l.conduction), 1, l.conduction.pen, first(l.conduction) + 12,
         last(l.conduction) - 4},
        {BandFeature::BandGap, BandSymbol(BandFeature::BandGap), rowOf(l.conduction),
         rowOf(l.valence), l.conduction.pen, l.valence.pen, first(l.conduction) + 56,
         last(l.conduction) - 4},
        {BandFeature::SemiconductorWorkFunction, BandSymbol(BandFeature::SemiconductorWorkFunction),
         fixedRow(vacuumRow), rowOf(l.semiconductorFermi), 1, l.semiconductorFermi.pen,
         last(l.semiconductorFermi) - 150, last(l.semiconductorFermi) - 4},
    };
}

struct Placer {
    Scene scene;
    BandOverlay overlay;

    void take(const PlacedArrow& placed) {
        arrowMarks(placed.arrow, overlay.marks);
        scene.taken.push_back(placed.area);
        scene.taken.push_back(placed.label.box);
        overlay.arrows.push_back(placed.arrow);
        overlay.labels.push_back(placed.label);
    }

    // A guide on `row` from … to, kept clear of what is placed after it.
    // A guide keeps a blank row on each side, so that nothing placed later
    // seems to lie on it.
    void guide(int row, int from, int to) {
        if (to < from) {
            return;
        }
        guideMarks(row, from, to, overlay.marks);
        scene.taken.push_back({from, row - 1, to - from + 1, 3});
    }
};

// The barrier for holes at the interface: from the metal's Fermi level down
// to E_V where it meets the junction, on the metal's side of the junction,
// with a guide carrying E_V's level across to the arrow. A carrier crossing
// at the interface on that very level hides the guide's end behind it.
void placeBarrier(Placer& p, const Lines& l, int junction) {
    const int level = l.valence.points.front().y;
    const auto guideTo = [&](int x) -> std::optional<int> {
        for (int to = junction - 2; to >= x + kHeadHalf; --to) {
            if (guideFree(p.scene, level, x - kHeadHalf, to, nullptr)) {
                return to;
            }
        }
        return std::nullopt;
    };
    const EnergySpan span{BandFeature::Barrier, BandSymbol(BandFeature::Barrier),
                          rowOf(l.metalFermi),  fixedRow(level),
                          l.metalFermi.pen,     1,
                          junction - 5,         junction - 120};
    if (auto placed = placeArrow(p.scene, span, [&](int x) { return guideTo(x).has_value(); })) {
        const int to = *guideTo(placed->arrow.x);
        p.take(*placed);
        p.guide(level, placed->arrow.x - kHeadHalf, to);
        return;
    }
    // Where the metal's side has no room (its electrons crowd the junction
    // while the current flows), just right of the junction, with both levels
    // carried across to the arrow.
    const int metal = l.metalFermi.points.front().y;
    // The guides start a pixel clear of the junction's line, beside which a
    // crossing electron may stand.
    const int start = junction + 2;
    const auto acrossFits = [&](int x) {
        return guideFree(p.scene, metal, start, x + kHeadHalf, nullptr) &&
               guideFree(p.scene, level, start, x + kHeadHalf, &l.valence);
    };
    const EnergySpan across{BandFeature::Barrier,
                            BandSymbol(BandFeature::Barrier),
                            fixedRow(metal),
                            fixedRow(level),
                            1,
                            1,
                            junction + 6,
                            junction + 40};
    if (auto placed = placeArrow(p.scene, across, acrossFits)) {
        p.take(*placed);
        p.guide(metal, start, placed->arrow.x + kHeadHalf);
        p.guide(level, start, placed->arrow.x + kHeadHalf);
    }
}

// How far the bands bend: E_V in the bulk above E_V at the interface, both
// levels carried to the arrow by guides. Near the junction where E_V's bulk
// level can be carried over the bending band without crossing another line;
// else at the far end of the bands, with E_V's level at the interface
// carried along the bottom.
void placeBending(Placer& p, const Lines& l, int junction, bool biased) {
    const int bulk = l.valence.points.back().y;
    const int atJunction = l.valence.points.front().y;
    if (atJunction - bulk < kShortestArrow + 2) {
        return;
    }
    const SymbolText symbol = biased ? BiasedBendingSymbol() : BandSymbol(BandFeature::BandBending);
    const auto bulkGuideEnd = [&](int x) { return guideEnd(l.valence, bulk, x + kHeadHalf + 1); };
    const auto nearFits = [&](int x) {
        const auto end = bulkGuideEnd(x);
        return end && guideFree(p.scene, bulk, x - kHeadHalf, *end, &l.valence) &&
               guideFree(p.scene, atJunction, junction + 1, x + kHeadHalf, &l.valence);
    };
    const EnergySpan nearSpan{BandFeature::BandBending,
                              symbol,
                              fixedRow(bulk),
                              fixedRow(atJunction),
                              1,
                              1,
                              junction + 8,
                              junction + 40};
    if (auto placed = placeArrow(p.scene, nearSpan, nearFits)) {
        const int x = placed->arrow.x;
        p.take(*placed);
        p.guide(bulk, x - kHeadHalf, *bulkGuideEnd(x));
        p.guide(atJunction, junction + 1, x + kHeadHalf);
        return;
    }
    const auto farFits = [&](int x) {
        return guideFree(p.scene, atJunction, junction + 1, x + kHeadHalf, &l.valence);
    };
    const int last = l.valence.points.back().x;
    const EnergySpan farSpan{BandFeature::BandBending,
                             symbol,
                             fixedRow(bulk),
                             fixedRow(atJunction),
                             l.valence.pen,
                             1,
                             last - 16,
                             last - 200};
    if (auto placed = placeArrow(p.scene, farSpan, farFits)) {
        p.take(*placed);
        p.guide(atJunction, junction + 1, placed->arrow.x + kHeadHalf);
    }
}

// Far from the junction the semiconductor's Fermi level lies e·|U| from the
// metal's, whose level a short guide carries over to the arrow.
void placeAppliedVoltage(Placer& p, const Lines& l) {
    const int metal = l.metalFermi.points.front().y;
    const Line& fermi = l.semiconductorFermi;
    const int last = fermi.points.back().x;
    const int far = fermi.points.back().y;
    const bool above = far < metal;
    constexpr int kStub = 24;
    const auto fits = [&](int x) {
        return guideFree(p.scene, metal, x - kStub, x + kHeadHalf, nullptr);
    };
    const EnergySpan span{BandFeature::AppliedVoltage,
                          BandSymbol(BandFeature::AppliedVoltage),
                          fixedRow(above ? far : metal),
                          fixedRow(above ? metal : far),
                          above ? fermi.pen : 1,
                          above ? 1 : fermi.pen,
                          last - 8,
                          last - 240};
    if (auto placed = placeArrow(p.scene, span, fits)) {
        p.take(*placed);
        p.guide(metal, placed->arrow.x - kStub, placed->arrow.x + kHeadHalf);
    }
}

// The depletion layer's short name: on the green area, near its bottom,
// where the area is wide enough; else just right of it with a leader from
// inside the area to the name.
void placeDepletionLabel(Placer& p, int areaLeft, int areaRight) {
    BandLabel label{BandFeature::DepletionLayer, BandSymbol(BandFeature::DepletionLayer), {}, {}};
    const Rect size = SymbolBox(label.text, 0, 0);
    const Scene& scene = p.scene;
    const int lowest = bottom(scene.area) - 3 - size.height;
    if (areaRight - areaLeft >= size.width + 2) {
        const int left = areaLeft + (areaRight - areaLeft - size.width) / 2;
        for (int top = lowest; top >= scene.area.top; top -= kStride) {
            const Rect box{left, top, size.width, size.height};
            if (scene.free(box)) {
                label.box = box;
                label.at = {left + size.width / 2, top + size.height / 2};
                p.scene.taken.push_back(box);
                p.overlay.labels.push_back(std::move(label));
                return;
            }
        }
    }
    constexpr int kLeader = 10;
    for (int top = lowest; top >= scene.area.top; top -= kStride) {
        const Rect box{areaRight + kLeader, top, size.width, size.height};
        const int row = top + size.height / 2;
        const int from = areaLeft + 1;
        if (scene.free(box) && guideFree(scene, row, from, box.left - 2, nullptr)) {
            p.overlay.marks.push_back({from, row, box.left - 1 - from, 1});
            label.box = box;
            label.at = {from, row};
            p.scene.taken.push_back(box);
            p.overlay.labels.push_back(std::move(label));
            return;
        }
    }
}

} // namespace

const LabelStyle& bandLabelStyle() {
    return kStyle;
}

std::vector<Rect> CoveringPanel2() {
    const ControlSpec& panel = layoutRow(Control::Panel2);
    std::vector<Rect> covers;
    for (std::size_t i = index(Control::Panel2) + 1; i < kControlCount; ++i) {
        const ControlSpec& row = controlLayout()[i];
        if (row.parent != Parent::Form) {
            continue;
        }
        const int left = std::max(row.left, panel.left);
        const int top = std::max(row.top, panel.top);
        const int right = std::min(row.left + row.width, panel.left + panel.width);
        const int bottom = std::min(row.top + row.height, panel.top + panel.height);
        if (left < right && top < bottom) {
            covers.push_back({left - panel.left, top - panel.top, right - left, bottom - top});
        }
    }
    return covers;
}

Rect SymbolBox(const SymbolText& text, int left, int top) {
    const int width = 2 * kStyle.padding + symbolWidth(text.base) +
                      characters(text.subscript) * kStyle.subscriptAdvance + symbolWidth(text.tail);
    return {left, top, width, kStyle.symbolHeight};
}

SymbolText MakeSymbol(std::string base, std::string subscript, std::string tail) {
    SymbolText symbol{std::move(base), std::move(subscript), std::move(tail), 0, 0};
    symbol.subscriptAt = kStyle.padding + symbolWidth(symbol.base);
    symbol.tailAt = symbol.subscriptAt + characters(symbol.subscript) * kStyle.subscriptAdvance;
    return symbol;
}

BandOverlay MakeBandOverlay(const Simulation& sim) {
    const ControlSpec& box = layoutRow(Control::PaintBox1);
    const TPoint origin{box.left, box.top};
    Lines lines = linesOf(DiagramLines(sim), origin);
    if (lines.conduction.points.empty()) {
        return {};
    }
    const bool apart = beforeContact(sim);
    const int vacuumRow = kVacuumRow + origin.y;
    if (apart) {
        lines.vacuumMetal = {{{lines.metalFermi.points.front().x, vacuumRow},
                              {lines.metalFermi.points.back().x, vacuumRow}},
                             1};
        lines.vacuumSemiconductor = {{{lines.conduction.points.front().x, vacuumRow},
                                      {lines.conduction.points.back().x, vacuumRow}},
                                     1};
    }

    Placer p;
    Scene& scene = p.scene;
    scene.area = framed(box);
    scene.lines = {lines.conduction, lines.valence, lines.semiconductorFermi, lines.metalFermi};
    if (apart) {
        scene.lines.push_back(lines.vacuumMetal);
        scene.lines.push_back(lines.vacuumSemiconductor);
        for (const Line* vacuum : {&lines.vacuumMetal, &lines.vacuumSemiconductor}) {
            const TPoint a = vacuum->points.front();
            p.overlay.marks.push_back({a.x, a.y, vacuum->points.back().x - a.x + 1, 1});
        }
    }
    scene.columns = lines.columns;
    for (Control c : kCarrierFrames) {
        const FrameState& f = sim.frame(c);
        if (f.visible) {
            scene.taken.push_back({f.left, f.top, layoutRow(c).width, layoutRow(c).height});
        }
    }
    for (Control c : {Control::Label2, Control::Label3, Control::Image1, Control::Image2}) {
        if (sim.frame(c).visible) {
            scene.taken.push_back(framed(layoutRow(c)));
        }
    }
    p.overlay.legends = makeLegends(sim);
    for (const BandLegend& legend : p.overlay.legends) {
        scene.taken.push_back(legend.box);
    }
    for (const Rect& above : CoveringPanel2()) {
        scene.taken.push_back(above);
    }

    // The arrows first: each has fewer places than a label beside a line.
    if (apart) {
        for (const EnergySpan& span : energiesBeforeContact(lines, vacuumRow)) {
            if (auto placed = placeArrow(scene, span)) {
                p.take(*placed);
            }
        }
    } else {
        const int junction = origin.x + sim.JunctionOrigin.x;
        placeBarrier(p, lines, junction);
        if (!forming(sim)) {
            const int u = sim.scrollBar.position;
            if (u != 0) {
                placeAppliedVoltage(p, lines);
            }
            if (u < 3) {
                placeBending(p, lines, junction, u != 0);
            }
        }
    }

    for (const LabelPlace& place : kPlacements) {
        if (place.feature == BandFeature::VacuumLevel && !apart) {
            continue;
        }
        BandLabel label{place.feature, BandSymbol(place.feature), {}, {}};
        const Rect size = SymbolBox(label.text, 0, 0);
        const Line& line = lineOf(lines, place.feature);
        if (const auto placed =
                besideLine(scene, line, place.side, size.width, size.height, place.anchor)) {
            label.box = *placed;
            const int middle = placed->left + placed->width / 2;
            label.at = {middle, rowAt(line, middle)};
            scene.taken.push_back(label.box);
            p.overlay.labels.push_back(std::move(label));
        }
    }
    if (DepletionShown(sim)) {
        // The junction's line covers the column left of JunctionOrigin.x too.
        const int areaLeft = origin.x + sim.JunctionOrigin.x + 1;
        const int areaRight = origin.x + DepletionEdge(sim.JunctionOrigin.x, sim.BiasStep);
        placeDepletionLabel(p, areaLeft, areaRight);
    }
    return p.overlay;
}
