/*
 * Turns a picture's size and the contact's data into pixel frames: margins, ticks and the
 * transforms from values to pixels. BandChart and CarrierChart each choose a value range and pass
 * it to the shared depthChart; CharacteristicCharts lays out two stacked plots itself. The layout
 * runs in one direction, from font sizes through vertical margins, y ticks and left margin to the
 * plot and its x ticks, because each step needs the earlier ones. ShownProfile supplies the
 * profile that DepthCurve, ShadeLayer and AtDepth then read, and no state is kept between calls.
 */
#include "exploreframes.h"

#include "i18n/language.h"
#include "model/materials.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace explore {

namespace {

// The metal's strip left of the interface, as a share of the span.
constexpr double kMetalShare = 0.2;
// Room above and below the highest and lowest level, as a share of the range.
constexpr double kEnergyPad = 0.06;
// The most decades the log axis of the current shows.
constexpr double kCurrentDecades = 20;
// The share of the characteristic's plots' height the linear plot takes.
constexpr double kLinearShare = 0.55;

// These two voltages bound the characteristic's axis and also fix the energy range of the band
// diagram, so changing one alters both pictures.
constexpr double kReverseEnd = -2.0;
constexpr double kForwardEnd = 0.6;

double lineHeight(const TextFont& font) {
    return TextAscent(font) + TextDescent(font);
}

// How wide a label of this axis is, at most, as NiceTicks writes one.
double labelWidth(const TextFont& font, double value, int decimals) {
    return BoxAt(draw::MarkedText(FormatNumber(value, decimals)), {font, kInk}, {0, 0}).width;
}

// The margins of a chart whose y ticks are not chosen yet: above, half a
// label stands over the top tick; right, half a label beyond the last tick.
struct Vertical {
    double top;
    double bottom;
};

Vertical verticalMargins(const Sizes& sizes, bool xLabels) {
    const double half = std::ceil(lineHeight(sizes.tick) / 2) + 1;
    return {half, xLabels ? BottomMargin(sizes) : half};
}

// The small tolerance keeps a tick meant to be 0 that rounding has left slightly negative.
std::vector<Tick> ticksAbove(std::vector<Tick> ticks, double least) {
    std::erase_if(ticks, [&](const Tick& t) { return t.value < least - 1e-12; });
    return ticks;
}

// Reads the span from in.profile, which must be set even while the contact is forming. The y ticks
// are chosen first, as the width of their labels decides the left margin and so the room for the x
// ticks.
DepthChart depthChart(const ExplorePictureInput& in, int width, int height, const AxisRange& y,
                      bool names) {
    const double span = in.profile->span;
    // The transform is a placeholder until the plot rectangle is known; it is replaced before the
    // return.
    DepthChart c{SizesFor(width, height), ChartTransform({}, {0, 1}, {0, 1}), {}, {}};
    const Vertical v = verticalMargins(c.sizes, true);
    const double tickHeight = lineHeight(c.sizes.tick);
    const double plotHeight = std::max(0.0, height - v.top - v.bottom);
    c.yTicks = NiceTicks(y, TicksFor(plotHeight, 2.2 * tickHeight));
    const double left = LeftMargin(c.sizes, c.yTicks);
    double right = std::ceil(labelWidth(c.sizes.tick, span, 2) / 2) + c.sizes.gap;
    if (names) {
        right = std::max(right, NameMargin(BandMarginNames(), c.sizes));
    }
    const draw::RectF plot = PlotArea(width, height, {left, v.top, right, v.bottom});
    // The plot covers 1.2 spans, so of 600 pixels the semiconductor gets 500 and the metal 100.
    // The x ticks are spaced for the 500.
    const double semiconductorWidth = plot.width / (1 + kMetalShare);
    c.xTicks = ticksAbove(
        NiceTicks({0, span}, TicksFor(semiconductorWidth,
                                      1.6 * labelWidth(c.sizes.tick, span, 3) + c.sizes.gap)),
        0);
    c.chart = ChartTransform(plot, {-kMetalShare * span, span}, y);
    return c;
}

// Rounds down to a power of ten: 3·10⁵ gives 10⁵. The value must be above 0, since its logarithm
// is taken.
double lowestPower(double v) {
    return std::pow(10.0, std::floor(std::log10(v)));
}

double highestPower(double v) {
    return std::pow(10.0, std::ceil(std::log10(v)));
}

} // namespace

ContactProfile ShownProfile(const ExplorePictureInput& in) {
    if (in.formation >= 1) {
        return *in.profile;
    }
    // The figures are computed afresh at voltage step 0, so the voltage set has no influence until
    // the formation reaches 1.
    ContactSettings atRest = in.figures->settings;
    atRest.voltageStep = 0;
    ContactFigures f = ComputeContact(atRest);
    const double formed = std::max(0.0, in.formation);
    // With U_D = 0.8 V and a formation of 0.25, 0.6 V still holds the Fermi levels apart. This
    // must be taken before the ohmic branch scales builtIn down, or the formation would count
    // twice.
    const double apart = (1 - formed) * f.builtIn;
    if (f.verdict == Verdict::Ohmic) {
        // The screening's bending is in proportion to what has formed.
        f.builtIn *= formed;
    } else {
        f.depletionWidth = DepletionWidthAt(f, apart);
    }
    f.operatingPoint.junctionVoltage = apart;
    return ComputeProfile(f);
}

std::vector<std::vector<draw::TextRun>> BandMarginNames() {
    return {draw::MarkedText("E_{vac}"), draw::MarkedText("E_C"), draw::MarkedText("E_{F,S}"),
            draw::MarkedText("E_V")};
}

DepthChart BandChart(const ExplorePictureInput& in, int width, int height) {
    const ContactFigures& f = *in.figures;
    const SemiconductorData& s = DataOf(f.settings.semiconductor);
    const bool n = f.settings.type == DopingType::N;
    // Energies count from the metal's Fermi level at 0, so the starting range already holds that
    // level and the metal's vacuum level.
    double low = 0;
    double high = f.metalWorkFunction;
    // The bulk at a junction voltage u, and the interface, which no voltage moves.
    const auto take = [&](double conduction) {
        low = std::min(low, conduction - s.bandGap);
        high = std::max(high, conduction + s.affinity);
    };
    // The third value, the whole built-in voltage, is the flat-band state at formation 0. The
    // formation and the voltage set are not read here, which keeps the axis still while either
    // changes.
    const std::array shares{OperatingPointAt(f, kReverseEnd).junctionVoltage,
                            OperatingPointAt(f, kForwardEnd).junctionVoltage, f.builtIn};
    for (const double u : shares) {
        // For p-type the sum gives the valence edge, and the gap is added to reach the conduction
        // edge: u = 0.5, a Fermi depth of 0.2 and a gap of 1.1 give −0.7 and then 0.4 eV.
        take(n ? u + f.fermiDepth : -u - f.fermiDepth + s.bandGap);
    }
    take(n ? f.builtIn + f.fermiDepth : -f.builtIn - f.fermiDepth + s.bandGap);
    const double pad = kEnergyPad * (high - low);
    return depthChart(in, width, height, {low - pad, high + pad}, in.labels);
}

AxisRange CarrierWindow(const ExplorePictureInput& in) {
    const ContactFigures& f = *in.figures;
    const double minority = f.intrinsicDensity * f.intrinsicDensity / f.doping;
    double majority = f.doping;
    if (f.verdict == Verdict::Ohmic) {
        // Accumulated at the interface: U_D ≤ 0 raises the majority there.
        majority *= std::exp(-f.builtIn / kThermalVoltage);
    }
    // The factor 1.0001 pushes an exact power into the next decade: a majority of 10¹⁶ rounds up
    // to 10¹⁷, and the top becomes 10¹⁸.
    const double top = 10 * highestPower(majority * 1.0001);
    // With an intrinsic density of 10¹⁰ and a doping of 10¹⁶ the minority is 10⁴, so the axis
    // starts at 10¹. The second term takes over when that would span more than kCarrierDecades.
    const double bottom =
        std::max(lowestPower(minority) * 1e-3, top / std::pow(10.0, kCarrierDecades));
    return {bottom, top, AxisScale::Log10};
}

DepthChart CarrierChart(const ExplorePictureInput& in, int width, int height) {
    return depthChart(in, width, height, CarrierWindow(in), false);
}

CurrentCharts CharacteristicCharts(const ExplorePictureInput& in, int width, int height) {
    const std::vector<OperatingPoint>& points = in.characteristic->points;
    // Starting from 0 keeps the zero line inside the linear range even if the currents all have
    // one sign.
    double least = 0;
    double most = 0;
    double largest = 0;
    double smallest = 0;
    for (const OperatingPoint& p : points) {
        least = std::min(least, p.current);
        most = std::max(most, p.current);
        const double a = std::abs(p.current);
        largest = std::max(largest, a);
        // Zero currents are left out, having no place on a log axis; a smallest of 0 means that
        // none has been found yet.
        if (a > 0 && (smallest == 0 || a < smallest)) {
            smallest = a;
        }
    }
    CurrentCharts c{SizesFor(width, height),
                    ChartTransform({}, {0, 1}, {0, 1}),
                    ChartTransform({}, {0, 1}, {0, 1}),
                    1,
                    {},
                    {},
                    {},
                    {}};
    static constexpr std::array<const char*, 7> kUnits{N_("A"),  N_("mA"), N_("µA"), N_("nA"),
                                                       N_("pA"), N_("fA"), N_("aA")};
    c.unit = 1;
    std::size_t prefix = 0;
    // Steps down by thousands until the largest current is at least one unit: 2·10⁻⁴ A passes A
    // and mA and stops at µA, reading 200. Without any current it ends at the last prefix.
    while (prefix + 1 < kUnits.size() && largest < c.unit) {
        ++prefix;
        c.unit /= 1000;
    }
    c.unitName = draw::MarkedText(Tr(kUnits[prefix]));

    const double tickHeight = lineHeight(c.sizes.tick);
    const double top = std::ceil(tickHeight / 2) + 1;
    const double between = tickHeight + c.sizes.gap;
    const double bottom = BottomMargin(c.sizes);
    const double plots = std::max(0.0, height - top - between - bottom);
    const double linearHeight = std::round(plots * kLinearShare);
    const double logHeight = plots - linearHeight;

    const double spread = (most - least) / c.unit;
    // A characteristic with no spread still gets a range of nonzero height, one unit to each side.
    const double pad = spread > 0 ? 0.06 * spread : 1;
    const AxisRange linearRange{least / c.unit - pad, most / c.unit + pad};
    // The floors here and below keep the logarithms defined when no current differs from 0; the
    // axis then runs from 10⁻⁴⁹ to 10⁻²⁹ A.
    const double logTop = highestPower(std::max(largest, 1e-30) * 1.0001);
    const double logBottom =
        std::max(lowestPower(std::max(smallest, 1e-300)), logTop / std::pow(10.0, kCurrentDecades));
    const AxisRange logRange{logBottom, logTop, AxisScale::Log10};
    c.linearTicks = NiceTicks(linearRange, TicksFor(linearHeight, 2 * tickHeight));
    c.logTicks = NiceTicks(logRange, TicksFor(logHeight, 2 * tickHeight));
    // Both plots take the wider of the two margins, so that a voltage falls on the same x in each.
    const double left =
        std::max(LeftMargin(c.sizes, c.linearTicks), LeftMargin(c.sizes, c.logTicks));
    const double right = std::ceil(labelWidth(c.sizes.tick, 0.6, 1) / 2) + c.sizes.gap;
    const double plotWidth = std::max(0.0, width - left - right);
    const AxisRange volts{kReverseEnd, kForwardEnd};
    c.xTicks = NiceTicks(volts, TicksFor(plotWidth, 1.8 * labelWidth(c.sizes.tick, -1.5, 1)));
    c.linear = ChartTransform({left, top, plotWidth, linearHeight}, volts, linearRange);
    c.log =
        ChartTransform({left, top + linearHeight + between, plotWidth, logHeight}, volts, logRange);
    return c;
}

// Keeps the order and number of the profile's points and clips nothing, so callers thin and clip
// the result.
std::vector<draw::PointF> DepthCurve(const ChartTransform& chart, const ContactProfile& profile,
                                     double DepthPoint::*pick) {
    std::vector<draw::PointF> pixels;
    pixels.reserve(profile.points.size());
    for (const DepthPoint& p : profile.points) {
        pixels.push_back(chart.toPixel(p.depth, p.*pick));
    }
    return pixels;
}

// The depletion width comes from the profile and so grows during formation, whereas the
// accumulated layer takes its width from the figures. Neither is limited to the plot, so the
// caller sets the clip first.
void ShadeLayer(draw::Recorder& recorder, const ChartTransform& chart,
                const ContactFigures& figures, const ContactProfile& profile) {
    const draw::RectF& p = chart.plot();
    const double x0 = chart.toPixelX(0);
    if (figures.verdict == Verdict::Rectifying) {
        const double xw = chart.toPixelX(profile.depletionWidth);
        if (xw > x0) {
            recorder.fillRect({x0, p.top, xw - x0, p.height}, kDepletion);
        }
    } else if (figures.builtIn < 0) {
        const double xa = chart.toPixelX(kAccumulationDepths * figures.debyeLength);
        recorder.fillRect({x0, p.top, xa - x0, p.height}, kAccumulation);
    }
}

// Expects points in ascending depth. Depths outside them take the nearest end's value, and an
// empty profile gives 0.
double AtDepth(const ContactProfile& profile, double depth, double DepthPoint::*pick) {
    const std::vector<DepthPoint>& p = profile.points;
    if (p.empty()) {
        return 0;
    }
    if (depth <= p.front().depth) {
        return p.front().*pick;
    }
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const DepthPoint& a = p[i];
        const DepthPoint& b = p[i + 1];
        if (depth <= b.depth) {
            if (b.depth == a.depth) {
                return b.*pick;
            }
            // Between points at 0.1 and 0.3, a depth of 0.15 gives t = 0.25, a quarter of the way
            // from a to b.
            const double t = (depth - a.depth) / (b.depth - a.depth);
            return a.*pick + t * (b.*pick - a.*pick);
        }
    }
    return p.back().*pick;
}

} // namespace explore
