#include "exploreframes.h"
#include "explorepictures.h"

#include "i18n/language.h"
#include "model/materials.h"

#include <algorithm>
#include <cmath>

// The band diagram after contact: the metal's filled states left of the
// interface, the semiconductor's bands through the layer into the bulk.

namespace {

using namespace explore;
using draw::PointF;

// The carriers drawn crossing while the contact forms, and how far behind
// each other they set off (a share of the formation).
constexpr int kCrossing = 4;
constexpr double kStagger = 0.2;
// The accumulated layer shaded on an ohmic contact, in Debye lengths.
constexpr double kAccumulationDepths = 3;

struct Scene {
    const ExplorePictureInput& in;
    const ContactProfile& profile;
    const DepthChart& frame;
    draw::Recorder& r;
    TextPlacer& placer;

    const ChartTransform& chart() const { return frame.chart; }
    const Sizes& sizes() const { return frame.sizes; }
    bool nType() const { return in.figures->settings.type == DopingType::N; }
    bool rectifying() const { return in.figures->verdict == Verdict::Rectifying; }
    double interfaceX() const { return chart().toPixelX(0); }
    double yOf(double energy) const { return chart().toPixelY(energy); }

    std::vector<PointF> curve(double DepthPoint::*pick) const {
        std::vector<PointF> pixels;
        pixels.reserve(profile.points.size());
        for (const DepthPoint& p : profile.points) {
            pixels.push_back(chart().toPixel(p.depth, p.*pick));
        }
        return pixels;
    }

    // The majority carriers' band edge at the interface and in the bulk.
    double edge(double depth) const {
        return AtDepth(profile, depth, nType() ? &DepthPoint::conduction : &DepthPoint::valence);
    }
};

void shadeLayer(const Scene& s) {
    const draw::RectF& p = s.chart().plot();
    const double x0 = s.interfaceX();
    if (s.rectifying()) {
        const double xw = s.chart().toPixelX(s.profile.depletionWidth);
        if (xw > x0) {
            s.r.fillRect({x0, p.top, xw - x0, p.height}, kDepletion);
        }
    } else if (s.in.figures->builtIn < 0) {
        const double xa = s.chart().toPixelX(kAccumulationDepths * s.in.figures->debyeLength);
        s.r.fillRect({x0, p.top, xa - x0, p.height}, kAccumulation);
    }
    // The metal's states are filled up to its Fermi level.
    const double yf = s.yOf(s.profile.metalFermi);
    s.r.fillRect({p.left, yf, x0 - p.left, p.bottom() - yf}, kMetal);
}

void drawLevels(Scene& s) {
    const draw::RectF& p = s.chart().plot();
    const double x0 = s.interfaceX();
    const double band = s.sizes().band;
    const std::vector<PointF> vacuum = s.curve(&DepthPoint::vacuum);
    const std::vector<PointF> conduction = s.curve(&DepthPoint::conduction);
    const std::vector<PointF> valence = s.curve(&DepthPoint::valence);
    const std::vector<PointF> fermi = s.curve(&DepthPoint::quasiFermi);
    const std::vector<PointF> metalFermi{{p.left, s.yOf(s.profile.metalFermi)},
                                         {x0, s.yOf(s.profile.metalFermi)}};
    const std::vector<PointF> metalVacuum{{p.left, s.yOf(s.profile.metalVacuum)},
                                          {x0, s.yOf(s.profile.metalVacuum)}};
    const std::vector<PointF> interface {
        {x0, p.top}, { x0, p.bottom() }
    };
    s.r.line(interface.front(), interface.back(),
             draw::Pen{kInk, 2, draw::LineStyle::Solid, false});
    s.r.polyline(vacuum, InkPen(1));
    s.r.polyline(metalVacuum, InkPen(1));
    s.r.polyline(conduction, InkPen(band));
    s.r.polyline(valence, InkPen(band));
    s.r.polyline(metalFermi, InkPen(band));
    s.r.polyline(fermi, InkPen(1.5, kInk, draw::LineStyle::Dashed));
    for (const auto* c :
         {&vacuum, &metalVacuum, &conduction, &valence, &metalFermi, &fermi, &interface}) {
        s.placer.avoid(*c);
    }
}

// The majority carriers that cross while the contact forms: on a rectifying
// contact they leave the layer for the metal, on an ohmic one the metal's
// gather in the semiconductor.
void drawCrossing(Scene& s) {
    const double t = s.in.formation;
    if (!(t > 0 && t < 1)) {
        return;
    }
    const ContactFigures& f = *s.in.figures;
    const double span = s.profile.span;
    const double deep = s.rectifying() ? DepletionWidthAt(ComputeContact([&] {
                                                              ContactSettings c = f.settings;
                                                              c.voltageStep = 0;
                                                              return c;
                                                          }()),
                                                          0)
                                       : 2 * f.debyeLength;
    const double radius = std::max(2.5, s.sizes().tick.pixelHeight * 0.3);
    const draw::Colour colour = s.nType() ? kElectron : kHole;
    for (int k = 0; k < kCrossing; ++k) {
        const double share =
            std::clamp(t * (1 + kStagger * (kCrossing - 1)) - kStagger * k, 0.0, 1.0);
        const double inSemiconductor = deep * (0.25 + 0.2 * k);
        const double inMetal = -span * 0.2 * (0.2 + 0.2 * k);
        const double from = s.rectifying() ? inSemiconductor : inMetal;
        const double to = s.rectifying() ? inMetal : inSemiconductor;
        const double depth = from + share * (to - from);
        const double energy = depth > 0 ? s.edge(depth) : s.profile.metalFermi;
        // Electrons just above their level, holes just below theirs.
        const double y = s.yOf(energy) + (s.nType() ? -1 : 1) * (radius + 1);
        s.r.polygon(Disc({s.chart().toPixelX(depth), y}, radius), colour);
    }
}

void drawMarks(Scene& s) {
    const ContactFigures& f = *s.in.figures;
    const draw::RectF& p = s.chart().plot();
    const Sizes& z = s.sizes();
    const double x0 = s.interfaceX();
    const draw::Pen mark = InkPen(1.5, kLabelInk);
    const draw::Pen guide{kLabelInk, 1, draw::LineStyle::Dashed, true};
    const draw::TextStyle symbolLeft{z.symbol, kLabelInk, draw::HAlign::Right,
                                     draw::VAlign::Middle};
    const draw::TextStyle symbolRight{z.symbol, kLabelInk, draw::HAlign::Left,
                                      draw::VAlign::Middle};
    const double head = z.head;
    const double edgeAtInterface = s.yOf(s.edge(0));

    // φ_B: from the metal's Fermi level to the majority carriers' band edge at the interface.
    if (s.rectifying()) {
        const double xb = x0 - (x0 - p.left) * 0.35;
        const double yf = s.yOf(s.profile.metalFermi);
        s.r.line({xb, edgeAtInterface}, {x0, edgeAtInterface}, guide);
        s.r.arrow({xb, yf}, {xb, edgeAtInterface}, mark, draw::ArrowHeads::AtBothEnds, head,
                  head * 0.8);
        s.placer.avoid(std::vector<PointF>{{xb, yf}, {xb, edgeAtInterface}});
        s.placer.avoid(std::vector<PointF>{{xb, edgeAtInterface}, {x0, edgeAtInterface}});
        const double mid = (yf + edgeAtInterface) / 2;
        const std::vector<draw::TextRun> phi = draw::MarkedText("φ_B");
        s.placer.place(s.r, phi, symbolLeft, {{xb - z.gap, mid}}) ||
            s.placer.place(s.r, phi, symbolRight, {{xb + z.gap, mid}});
    }

    // The bending: the majority carriers' edge in the bulk against the interface.
    const double w = s.profile.depletionWidth;
    const double reach = s.rectifying() ? w : 5 * f.debyeLength;
    double xa = s.chart().toPixelX(reach) + 0.08 * p.width;
    if (xa > p.right() - 2 * z.gap) {
        xa = p.right() - 2 * z.gap;
    }
    const double yBulk = s.yOf(s.edge(s.chart().toModelX(xa)));
    if (std::abs(yBulk - edgeAtInterface) > 2 * head) {
        s.r.line({x0, edgeAtInterface}, {xa, edgeAtInterface}, guide);
        s.r.arrow({xa, yBulk}, {xa, edgeAtInterface}, mark, draw::ArrowHeads::AtBothEnds, head,
                  head * 0.8);
        s.placer.avoid(std::vector<PointF>{{xa, yBulk}, {xa, edgeAtInterface}});
        s.placer.avoid(std::vector<PointF>{{x0, edgeAtInterface}, {xa, edgeAtInterface}});
        const double junction = f.operatingPoint.junctionVoltage;
        const bool biased = s.in.formation >= 1 && s.rectifying() && junction != 0;
        const std::vector<draw::TextRun> bending =
            draw::MarkedText(biased ? "e·(U_D − U_j)" : "e·U_D");
        const double mid = (yBulk + edgeAtInterface) / 2;
        s.placer.place(s.r, bending, symbolRight, {{xa + z.gap, mid}}) ||
            s.placer.place(s.r, bending, symbolLeft, {{xa - z.gap, mid}});
    }

    // W: across the layer, between the conduction band and the vacuum level,
    // where neither curve passes.
    if (s.rectifying() && w > 0) {
        const double xw = s.chart().toPixelX(w);
        const double conductionTop = std::max(AtDepth(s.profile, 0, &DepthPoint::conduction),
                                              AtDepth(s.profile, w, &DepthPoint::conduction));
        const double vacuumLow = std::min(AtDepth(s.profile, 0, &DepthPoint::vacuum),
                                          AtDepth(s.profile, w, &DepthPoint::vacuum));
        const double y = s.yOf((conductionTop + vacuumLow) / 2);
        s.r.arrow({x0, y}, {xw, y}, mark, draw::ArrowHeads::AtBothEnds, head, head * 0.8);
        s.placer.avoid(std::vector<PointF>{{x0, y}, {xw, y}});
        const std::vector<draw::TextRun> name = draw::MarkedText("W");
        const double xm = (x0 + xw) / 2;
        const draw::TextStyle above{z.symbol, kLabelInk, draw::HAlign::Centre,
                                    draw::VAlign::Bottom};
        const draw::TextStyle below{z.symbol, kLabelInk, draw::HAlign::Centre, draw::VAlign::Top};
        const draw::TextStyle beside{z.symbol, kLabelInk, draw::HAlign::Left, draw::VAlign::Middle};
        s.placer.place(s.r, name, above, {{xm, y - z.gap}}) ||
            s.placer.place(s.r, name, below, {{xm, y + z.gap}}) ||
            s.placer.place(s.r, name, beside, {{xw + z.gap, y}});
    }
}

// The names of the lines at the right end of each, above it or below.
void nameLines(Scene& s) {
    const draw::RectF& p = s.chart().plot();
    const Sizes& z = s.sizes();
    const DepthPoint& bulk = s.profile.points.back();
    const double right = p.right() - z.gap;
    const auto name = [&](const char* marked, double energy, double x, draw::HAlign h) {
        const double y = s.yOf(energy);
        const std::vector<draw::TextRun> runs = draw::MarkedText(marked);
        const draw::TextStyle above{z.symbol, kLabelInk, h, draw::VAlign::Bottom};
        const draw::TextStyle below{z.symbol, kLabelInk, h, draw::VAlign::Top};
        s.placer.place(s.r, runs, above, {{x, y - z.gap}}) ||
            s.placer.place(s.r, runs, below, {{x, y + z.gap}});
    };
    name("E_{vac}", bulk.vacuum, right, draw::HAlign::Right);
    name("E_C", bulk.conduction, right, draw::HAlign::Right);
    name("E_V", bulk.valence, right, draw::HAlign::Right);
    name("E_{F,S}", bulk.quasiFermi, right, draw::HAlign::Right);
    name("E_{F,M}", s.profile.metalFermi, p.left + z.gap, draw::HAlign::Left);
    if (s.profile.semiconductorFermi != s.profile.metalFermi && s.rectifying()) {
        const double xm = s.chart().toPixelX(s.profile.depletionWidth / 2);
        name(s.nType() ? "E_{Fn}" : "E_{Fp}", s.profile.semiconductorFermi, xm,
             draw::HAlign::Centre);
    }

    // The layer's name, on its shading under the bands.
    const draw::TextStyle layer{z.tick, kLabelInk, draw::HAlign::Left, draw::VAlign::Bottom};
    const double x0 = s.interfaceX() + z.gap;
    const std::vector<PointF> spots{{x0, p.bottom() - z.gap}, {x0, p.top + 3 * z.tick.pixelHeight}};
    if (s.rectifying()) {
        s.placer.place(s.r, draw::MarkedText(std::string(Tr("ochuzená vrstva"))), layer, spots) ||
            s.placer.place(s.r, draw::MarkedText(std::string(Tr("OV"))), layer, spots);
    } else if (s.in.figures->builtIn < 0) {
        // Translators: on the Explore screen's band diagram, over the shaded
        // place where an ohmic contact gathers majority carriers at the interface.
        s.placer.place(s.r, draw::MarkedText(std::string(Tr("akumulace"))), layer, spots);
    }
    const draw::TextStyle metal{z.tick, kInk, draw::HAlign::Left, draw::VAlign::Bottom};
    s.placer.place(s.r, draw::MarkedText(std::string(Tr("kov"))), metal,
                   {{p.left + z.gap, p.bottom() - z.gap}});
}

} // namespace

draw::List DrawBandDiagram(const ExplorePictureInput& in, int width, int height) {
    const DepthChart frame = BandChart(in, width, height);
    const ContactProfile profile = ShownProfile(in);
    draw::Recorder r(width, height);
    TextPlacer placer(width, height);
    Scene s{in, profile, frame, r, placer};
    r.fillRect({0, 0, double(width), double(height)}, kBackground);
    const draw::RectF& p = frame.chart.plot();
    r.pushClip(p);
    shadeLayer(s);
    r.popClip();
    DrawAxes(r, placer, frame.chart, frame.xTicks, frame.yTicks, true, frame.sizes);
    DrawXTitle(r, placer, frame.chart, draw::MarkedText("x (µm)"), frame.sizes);
    DrawYTitle(r, placer, frame.chart, draw::MarkedText("E (eV)"), frame.sizes);
    r.pushClip(p);
    drawLevels(s);
    drawCrossing(s);
    drawMarks(s);
    r.popClip();
    if (in.labels) {
        nameLines(s);
    }
    const draw::Pen frameInk{kInk, 1, draw::LineStyle::Solid, false};
    r.polyline({{p.left, p.top},
                {p.right(), p.top},
                {p.right(), p.bottom()},
                {p.left, p.bottom()},
                {p.left, p.top}},
               frameInk);
    return r.take();
}
