/*
 * Records the carrier picture as one drawing list: background, metal and layer shading, axes, the
 * two density curves, their names and the doping note. CarrierChart supplies the frame and
 * ShownProfile the densities, so shading and curves follow the formation, while the doping line
 * comes straight from the figures. Shapes are recorded from back to front, and the text comes
 * after the lines and curves have been handed to the TextPlacer, since labels are placed around
 * what it already knows.
 */
#include "exploreframes.h"
#include "explorepictures.h"

#include "i18n/language.h"
#include "model/materials.h"
#include "paint/thinning.h"

#include <algorithm>
#include <cmath>
#include <string>

// The electrons and holes against depth on a log axis, the layer shaded as
// in the band diagram so that the two pictures read together.

namespace {

using namespace explore;
using draw::PointF;

// The doping as the note writes it, in cm⁻³ and in the m⁻³ of the lesson's graph.
std::string dopingNote(const ContactFigures& f, bool inMetres) {
    const char* symbol = f.settings.type == DopingType::N ? "N_D" : "N_A";
    // Translators: the centimetre and the metre, as units (cm⁻³, m⁻³).
    std::string note =
        std::string(symbol) + " = " + PowerOfTen(f.doping) + " " + std::string(Tr("cm")) + "^{−3}";
    // A cubic metre holds 10⁶ cubic centimetres, so a doping of 10¹⁶ cm⁻³ is also written as 10²²
    // m⁻³.
    if (inMetres) {
        note += " = " + PowerOfTen(f.doping * 1e6) + " " + std::string(Tr("m")) + "^{−3}";
    }
    return note;
}

} // namespace

draw::List DrawCarrierConcentrations(const ExplorePictureInput& in, int width, int height) {
    const ContactFigures& f = *in.figures;
    const DepthChart frame = CarrierChart(in, width, height);
    const ContactProfile profile = ShownProfile(in);
    const ChartTransform& chart = frame.chart;
    const Sizes& z = frame.sizes;
    const draw::RectF& p = chart.plot();
    const bool n = f.settings.type == DopingType::N;
    draw::Recorder r(width, height);
    TextPlacer placer(width, height);
    r.fillRect({0, 0, double(width), double(height)}, kBackground);

    // The axis starts at a negative depth, so the interface lies inside the plot and the strip to
    // its left is the metal.
    const double x0 = chart.toPixelX(0);
    r.pushClip(p);
    r.fillRect({p.left, p.top, x0 - p.left, p.height}, kMetal);
    ShadeLayer(r, chart, f, profile);
    r.popClip();
    DrawAxes(r, placer, chart, frame.xTicks, frame.yTicks, true, z);
    AvoidFrame(placer, chart);
    DrawXTitle(r, placer, chart, draw::MarkedText("x (" + std::string(Tr("µm")) + ")"), z);
    DrawYTitle(r, placer, chart, draw::MarkedText("n, p (" + std::string(Tr("cm")) + "^{−3})"), z);

    // Thinning happens after the conversion to pixels, because its tolerance and the reach of the
    // pen are measured there.
    const auto curve = [&](double DepthPoint::*pick) {
        return ThinnedCurve(DepthCurve(chart, profile, pick), p, CurveReach(z.band),
                            kCurveTolerance);
    };
    const std::vector<PointF> majority = curve(&DepthPoint::majority);
    const std::vector<PointF> minority = curve(&DepthPoint::minority);
    // The profile stores majority and minority carriers; which of them are electrons depends on
    // the doping type. These are references, so the two vectors above must outlive them.
    const std::vector<PointF>& electrons = n ? majority : minority;
    const std::vector<PointF>& holes = n ? minority : majority;
    const double yDoping = chart.toPixelY(f.doping);
    r.pushClip(p);
    r.line({x0, p.top}, {x0, p.bottom()}, draw::Pen{kInk, 2, draw::LineStyle::Solid, false});
    r.line({x0, yDoping}, {p.right(), yDoping}, InkPen(1, kLabelInk, draw::LineStyle::Dashed));
    r.polyline(electrons, InkPen(z.band, kElectron));
    r.polyline(holes, InkPen(z.band, kHole));
    r.popClip();
    placer.avoid(std::vector<PointF>{{x0, yDoping}, {p.right(), yDoping}});
    placer.avoid(std::vector<PointF>{{x0, p.top}, {x0, p.bottom()}});
    placer.avoid(electrons);
    placer.avoid(holes);

    // Each curve named at its bulk end, above or below it.
    const auto name = [&](const char* marked, const std::vector<PointF>& curve, draw::Colour c) {
        // The window is cut from below at kCarrierDecades, so a minority curve can end under the
        // plot; the clamp keeps its name at the frame.
        const double y = std::clamp(curve.back().y, p.top, p.bottom());
        const std::vector<draw::TextRun> runs = draw::MarkedText(marked);
        const double x = p.right() - z.gap;
        placer.place(r, runs, {z.symbol, c, draw::HAlign::Right, draw::VAlign::Bottom},
                     {{x, y - z.gap}}) ||
            placer.place(r, runs, {z.symbol, c, draw::HAlign::Right, draw::VAlign::Top},
                         {{x, y + z.gap}});
    };
    name("n", electrons, kElectron);
    name("p", holes, kHole);

    // The doping under its line, in both units where they fit.
    const draw::TextStyle note{z.tick, kLabelInk, draw::HAlign::Right, draw::VAlign::Top};
    const draw::TextStyle noteAbove{z.tick, kLabelInk, draw::HAlign::Right, draw::VAlign::Bottom};
    // Shifted left by two symbol heights, because the curve names stand at the right edge and the
    // majority curve runs near the doping line there.
    const double xr = p.right() - z.gap - 2 * z.symbol.pixelHeight;
    const std::vector<PointF> spots{{xr, yDoping + z.gap}, {xr, yDoping - z.gap}};
    // The longer note is tried below and then above the line before the short one; if neither
    // fits, the picture goes without it.
    for (const bool metres : {true, false}) {
        const std::vector<draw::TextRun> runs = draw::MarkedText(dopingNote(f, metres));
        if (placer.place(r, runs, note, {spots.front()}) ||
            placer.place(r, runs, noteAbove, {spots.back()})) {
            break;
        }
    }
    DrawFrame(r, chart);
    return r.take();
}
