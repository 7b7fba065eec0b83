/*
 * Builds the picture of the two materials' energies before they touch, with one vacuum level
 * running across both. frameOf turns the levels into an energy axis, margins and a chart; Scene
 * then draws through that chart into one recorder and reports lines and arrows to one placer.
 * Order matters throughout: fills go under levels, levels and arrows are known to the placer
 * before the symbols beside them are placed, and earlier texts take room from later ones.
 */
#include "exploreaxes.h"
#include "exploreframes.h"
#include "explorepictures.h"

#include "i18n/language.h"
#include "model/materials.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

// The energies of the two materials apart, on their common vacuum level: the
// metal on the left, the semiconductor on the right, each energy a learner
// compares as an arrow between the two levels it spans.

namespace {

using namespace explore;
using draw::PointF;

// Across the plot, 0 … 1: the metal's block, the semiconductor's, and the
// columns of the arrows.
constexpr double kMetalFrom = 0.03;
constexpr double kMetalTo = 0.36;
constexpr double kSemiconductorFrom = 0.46;
constexpr double kSemiconductorTo = 0.97;
// The metal's arrow stands within the metal's block and the other three within the
// semiconductor's, so that each column crosses the levels it is to span.
constexpr double kMetalArrow = 0.14;
constexpr double kAffinityArrow = 0.52;
constexpr double kWorkFunctionArrow = 0.68;
constexpr double kGapArrow = 0.85;
// Room above the vacuum level and below the lowest level, as a share of the
// energies shown.
constexpr double kPadAbove = 0.12;
// This strip keeps some filled states in view under the lowest level, where the materials' names
// stand.
constexpr double kPadBelow = 0.1;

struct Frame {
    Sizes sizes;
    ChartTransform chart;
    std::vector<Tick> yTicks;
};

// The steps follow what each needs: the energy range and plot height give the ticks, the ticks'
// widest label gives the left margin, and only then can the plot's area be set.
Frame frameOf(const LevelsBeforeContact& levels, int width, int height, bool names) {
    // The chart here only fills the member; the real one replaces it once the margins are known.
    Frame f{SizesFor(width, height), ChartTransform({}, {0, 1}, {0, 1}), {}};
    // The metal's Fermi level may lie below the valence band's edge when its work function is
    // large, so the lower of the two bounds the picture.
    const double low = std::min(levels.metalFermi, levels.valence);
    const double range = levels.vacuum - low;
    // With the vacuum at 0 eV and the lowest level at −5 eV the range is 5, and the axis runs from
    // −5.5 to 0.6 eV.
    const AxisRange y{low - kPadBelow * range, levels.vacuum + kPadAbove * range};
    const double tickHeight = TextAscent(f.sizes.tick) + TextDescent(f.sizes.tick);
    // Half a label's height, as a tick at the very end of the axis has its label centred on the
    // plot's edge. The same margin serves below, since the x axis has neither labels nor title: a
    // 15 px label gives 8 + 1 = 9 px at each end.
    const double top = std::ceil(tickHeight / 2) + 1;
    // A picture lower than its two margins gets a plot height of zero, not a negative one.
    const double plotHeight = std::max(0.0, height - 2 * top);
    f.yTicks = NiceTicks(y, TicksFor(plotHeight, 2.2 * tickHeight));
    const double left = LeftMargin(f.sizes, f.yTicks);
    const double right = names ? NameMargin(BandMarginNames(), f.sizes) : f.sizes.gap;
    f.chart = ChartTransform(PlotArea(width, height, {left, top, right, top}), {0, 1}, y);
    return f;
}

// Holds references only, so the frame, recorder and placer must outlive it.
struct Scene {
    const Frame& frame;
    draw::Recorder& r;
    TextPlacer& placer;

    PointF at(double x, double energy) const { return frame.chart.toPixel(x, energy); }

    // Drawing a level and telling the placer of it belong together: a level drawn without the
    // second could be crossed by a later text.
    void level(double from, double to, double energy, const draw::Pen& pen) {
        const std::vector<PointF> line{at(from, energy), at(to, energy)};
        r.line(line.front(), line.back(), pen);
        placer.avoid(line);
    }

    // An energy between two levels: a double arrow whose tips stand on them.
    void arrow(double x, double lower, double upper) {
        const Sizes& z = frame.sizes;
        const PointF from = at(x, lower);
        const PointF to = at(x, upper);
        r.arrow(from, to, InkPen(1.5, kLabelInk), draw::ArrowHeads::AtBothEnds, z.head,
                z.head * 0.8);
        placer.avoid(std::vector<PointF>{from, to});
    }

    // Its symbol beside the arrow's middle and its value under the symbol,
    // on whichever side holds both, else the symbol alone.
    void nameArrow(double x, double lower, double upper, const char* symbol, double value) {
        const Sizes& z = frame.sizes;
        const PointF from = at(x, lower);
        const std::vector<double> rows = RowsAlong(from.y, at(x, upper).y, z.gap);
        const std::vector<draw::TextRun> name = draw::MarkedText(symbol);
        const std::vector<draw::TextRun> amount =
            draw::MarkedText(FormatNumber(value, 2) + " " + std::string(Tr("eV")));
        // The loops' order is the order of preference: symbol with value on the right, then on the
        // left, each from the middle row outwards, and only then the symbol alone. If nothing
        // fits, the arrow stays unnamed.
        for (const bool withValue : {true, false}) {
            for (const double side : {1.0, -1.0}) {
                for (const double row : rows) {
                    const draw::HAlign h = side > 0 ? draw::HAlign::Left : draw::HAlign::Right;
                    const PointF nameAt{from.x + side * z.gap, row};
                    const draw::TextStyle nameStyle{z.symbol, kLabelInk, h, draw::VAlign::Middle};
                    const draw::TextStyle amountStyle{z.tick, kLabelInk, h, draw::VAlign::Top};
                    const draw::RectF nameBox = BoxAt(name, nameStyle, nameAt);
                    // The value hangs from the bottom of the symbol's box, so the two stack
                    // without overlapping whatever their fonts' heights.
                    const PointF amountAt{nameAt.x, nameBox.bottom()};
                    const draw::RectF amountBox = BoxAt(amount, amountStyle, amountAt);
                    // Both boxes are tested before either text is recorded, because a symbol once
                    // placed could not be taken back if its value then found no room.
                    if (placer.fits(nameBox, true) &&
                        (!withValue || placer.fits(amountBox, true))) {
                        placer.place(r, name, nameStyle, {nameAt});
                        if (withValue) {
                            placer.place(r, amount, amountStyle, {amountAt});
                        }
                        return;
                    }
                }
            }
        }
    }

    // Above the level first, below it only if that fails; with neither free the name is left out.
    void name(const char* marked, double x, double energy, draw::HAlign h) {
        const Sizes& z = frame.sizes;
        const double y = frame.chart.toPixelY(energy);
        const double px = frame.chart.toPixelX(x);
        const std::vector<draw::TextRun> runs = draw::MarkedText(marked);
        placer.place(r, runs, {z.symbol, kLabelInk, h, draw::VAlign::Bottom}, {{px, y - z.gap}}) ||
            placer.place(r, runs, {z.symbol, kLabelInk, h, draw::VAlign::Top}, {{px, y + z.gap}});
    }
};

} // namespace

draw::List DrawEnergiesBeforeContact(const ExplorePictureInput& in, int width, int height) {
    const ContactFigures& f = *in.figures;
    const SemiconductorData& data = DataOf(f.settings.semiconductor);
    const LevelsBeforeContact levels = ComputeLevelsBeforeContact(f);
    // The same flag reserves the right margin here and fills it at the end; the two must agree, or
    // the names would have no room.
    const Frame frame = frameOf(levels, width, height, in.labels);
    const Sizes& z = frame.sizes;
    draw::Recorder r(width, height);
    TextPlacer placer(width, height);
    Scene s{frame, r, placer};
    const draw::RectF& p = frame.chart.plot();
    r.fillRect({0, 0, double(width), double(height)}, kBackground);
    DrawAxes(r, placer, frame.chart, {}, frame.yTicks, false, z);
    DrawYTitle(r, placer, frame.chart, draw::MarkedText("E (" + std::string(Tr("eV")) + ")"), z);

    // The fills come after the grid, which they cover, and before the levels, which must stay
    // visible on them.
    r.pushClip(p);
    // The metal's states filled up to its Fermi level, the valence band full.
    const PointF metalTop = s.at(kMetalFrom, levels.metalFermi);
    // Only the x of the second point is used, so its energy of 0 has no meaning here.
    r.fillRect({metalTop.x, metalTop.y, s.at(kMetalTo, 0).x - metalTop.x, p.bottom() - metalTop.y},
               kMetal);
    const PointF valenceTop = s.at(kSemiconductorFrom, levels.valence);
    r.fillRect({valenceTop.x, valenceTop.y, s.at(kSemiconductorTo, 0).x - valenceTop.x,
                p.bottom() - valenceTop.y},
               kFilledBand);
    const draw::Pen band = InkPen(z.band);
    s.level(0, 1, levels.vacuum, InkPen(1.5));
    s.level(kMetalFrom, kMetalTo, levels.metalFermi, band);
    s.level(kSemiconductorFrom, kSemiconductorTo, levels.conduction, band);
    s.level(kSemiconductorFrom, kSemiconductorTo, levels.valence, band);
    s.level(kSemiconductorFrom, kSemiconductorTo, levels.semiconductorFermi,
            InkPen(1.5, kInk, draw::LineStyle::Dashed));
    r.popClip();

    // The value is carried apart from the two levels: the arrow's length comes from the levels,
    // the printed number from the material's data or the contact's figures.
    struct Energy {
        double x;
        double lower;
        double upper;
        const char* symbol;
        double value;
    };
    const std::array energies{
        Energy{kMetalArrow, levels.metalFermi, levels.vacuum, "φ_M", f.metalWorkFunction},
        Energy{kAffinityArrow, levels.conduction, levels.vacuum, "χ", data.affinity},
        Energy{kWorkFunctionArrow, levels.semiconductorFermi, levels.vacuum, "φ_S",
               f.semiconductorWorkFunction},
        Energy{kGapArrow, levels.valence, levels.conduction, "E_g", data.bandGap}};
    // Every arrow before any symbol, so that no symbol stands on a later arrow.
    for (const Energy& e : energies) {
        s.arrow(e.x, e.lower, e.upper);
    }
    // Symbols are placed from left to right, so where room is short an earlier arrow's symbol has
    // the first choice.
    for (const Energy& e : energies) {
        s.nameArrow(e.x, e.lower, e.upper, e.symbol, e.value);
    }

    // The materials by their names, on their filled states.
    const draw::TextStyle material{z.title, kInk, draw::HAlign::Centre, draw::VAlign::Bottom};
    placer.place(r, draw::MarkedText(std::string(NameOf(f.settings.metal))), material,
                 {{s.at((kMetalFrom + kMetalTo) / 2, 0).x, p.bottom() - z.gap}});
    const std::string semiconductor =
        std::string(NameOf(f.settings.type)) + "-" + std::string(NameOf(f.settings.semiconductor));
    placer.place(r, draw::MarkedText(semiconductor), material,
                 {{s.at((kSemiconductorFrom + kSemiconductorTo) / 2, 0).x, p.bottom() - z.gap}});

    if (in.labels) {
        // Right-aligned at the block's end, away from the metal's arrow, and placed after the
        // arrows' symbols, to which it gives way.
        s.name("E_{F,M}", kMetalTo, levels.metalFermi, draw::HAlign::Right);
        const std::vector<std::vector<draw::TextRun>> margin = BandMarginNames();
        // The order must match that of BandMarginNames, since names and energies are paired by
        // index, and there must be at least as many energies as names.
        const std::array energies{levels.vacuum, levels.conduction, levels.semiconductorFermi,
                                  levels.valence};
        std::vector<MarginName> names;
        for (std::size_t i = 0; i < margin.size(); ++i) {
            names.push_back({margin[i], frame.chart.toPixelY(energies[i])});
        }
        // The conduction band and the Fermi level can lie only a few pixels apart; the names are
        // then pushed apart, keeping their order.
        DrawMarginNames(r, placer, names, p.right() + z.gap, p.top, p.bottom(), z);
    }
    // Only the plot's left edge is ruled here, after the clip is lifted and over the fills and
    // levels.
    const draw::Pen frameInk{kInk, 1, draw::LineStyle::Solid, false};
    r.polyline({{p.left, p.top}, {p.left, p.bottom()}}, frameInk);
    return r.take();
}
