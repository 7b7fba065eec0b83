#include "exploreframes.h"
#include "explorepictures.h"

#include "i18n/language.h"
#include "model/materials.h"

#include <algorithm>
#include <array>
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
        return DepthCurve(chart(), profile, pick);
    }

    // The majority carriers' band edge at the interface and in the bulk.
    double edge(double depth) const {
        return AtDepth(profile, depth, nType() ? &DepthPoint::conduction : &DepthPoint::valence);
    }
};

void shadeLayer(const Scene& s) {
    const draw::RectF& p = s.chart().plot();
    const double x0 = s.interfaceX();
    ShadeLayer(s.r, s.chart(), *s.in.figures, s.profile);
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
    const std::vector<PointF> junction{{x0, p.top}, {x0, p.bottom()}};
    s.r.line(junction.front(), junction.back(), draw::Pen{kInk, 2, draw::LineStyle::Solid, false});
    s.r.polyline(vacuum, InkPen(1));
    s.r.polyline(metalVacuum, InkPen(1));
    s.r.polyline(conduction, InkPen(band));
    s.r.polyline(valence, InkPen(band));
    s.r.polyline(metalFermi, InkPen(band));
    s.r.polyline(fermi, InkPen(1.5, kInk, draw::LineStyle::Dashed));
    for (const auto* c :
         {&vacuum, &metalVacuum, &conduction, &valence, &metalFermi, &fermi, &junction}) {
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
    // Where they start or end in the semiconductor: within the layer at 0 V,
    // or the first Debye lengths where an ohmic contact gathers them.
    const double deep = s.rectifying() ? DepletionWidthAt(f, 0) : 2 * f.debyeLength;
    const double metalEnd = s.chart().xRange().from;
    const double radius = std::max(2.5, s.sizes().tick.pixelHeight * 0.3);
    const draw::Colour colour = s.nType() ? kElectron : kHole;
    for (int k = 0; k < kCrossing; ++k) {
        const double share =
            std::clamp(t * (1 + kStagger * (kCrossing - 1)) - kStagger * k, 0.0, 1.0);
        const double inSemiconductor = deep * (0.25 + 0.2 * k);
        const double inMetal = metalEnd * (0.2 + 0.2 * k);
        const double from = s.rectifying() ? inSemiconductor : inMetal;
        const double to = s.rectifying() ? inMetal : inSemiconductor;
        const double depth = from + share * (to - from);
        const double energy = depth > 0 ? s.edge(depth) : s.profile.metalFermi;
        // Electrons just above their level, holes just below theirs.
        const double y = s.yOf(energy) + (s.nType() ? -1 : 1) * (radius + 1);
        const PointF centre{s.chart().toPixelX(depth), y};
        s.r.polygon(Disc(centre, radius), colour);
        s.placer.avoid(draw::RectF{centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
    }
}

// An energy's symbol beside its vertical arrow between rows y1 and y2: at
// the arrow's middle on the side asked first, then on the other, then beyond
// either tip where the arrow is too short to hold it. Whether it found room.
bool nameArrow(TextPlacer& placer, draw::Recorder& r, const Sizes& z,
               const std::vector<draw::TextRun>& name, double x, double y1, double y2,
               bool rightFirst) {
    const double top = std::min(y1, y2);
    const double bottom = std::max(y1, y2);
    for (const bool right : {rightFirst, !rightFirst}) {
        const draw::HAlign h = right ? draw::HAlign::Left : draw::HAlign::Right;
        const double at = x + (right ? z.gap : -z.gap);
        std::vector<PointF> anchors;
        for (const double row : RowsAlong(y1, y2, z.gap)) {
            anchors.push_back({at, row});
        }
        if (placer.place(r, name, {z.symbol, kLabelInk, h, draw::VAlign::Middle}, anchors)) {
            return true;
        }
    }
    for (const bool right : {rightFirst, !rightFirst}) {
        const draw::HAlign h = right ? draw::HAlign::Left : draw::HAlign::Right;
        const double at = x + (right ? z.gap : -z.gap);
        if (placer.place(r, name, {z.symbol, kLabelInk, h, draw::VAlign::Bottom},
                         {{at, top - z.gap}}) ||
            placer.place(r, name, {z.symbol, kLabelInk, h, draw::VAlign::Top},
                         {{at, bottom + z.gap}})) {
            return true;
        }
    }
    return false;
}

void nameArrow(Scene& s, const std::vector<draw::TextRun>& name, double x, double y1, double y2,
               bool rightFirst) {
    nameArrow(s.placer, s.r, s.sizes(), name, x, y1, y2, rightFirst);
}

// How the marks are drawn: an arrow in the labels' ink, a dashed guide that
// carries a level to an arrow.
struct Marks {
    draw::Pen arrow;
    draw::Pen guide;
    double head;
};

Marks marksOf(const Scene& s) {
    return {InkPen(1.5, kLabelInk), draw::Pen{kLabelInk, 1, draw::LineStyle::Dashed, true},
            s.sizes().head};
}

// A vertical double arrow at column x from row y1 to y2, kept clear of
// labels; its heads no longer than `head`.
void markEnergy(Scene& s, double x, double y1, double y2, double head) {
    const Marks m = marksOf(s);
    s.r.arrow({x, y1}, {x, y2}, m.arrow, draw::ArrowHeads::AtBothEnds, head, head * 0.8);
    s.placer.avoid(std::vector<PointF>{{x, y1}, {x, y2}});
}

void markEnergy(Scene& s, double x, double y1, double y2) {
    markEnergy(s, x, y1, y2, marksOf(s).head);
}

// A level carried along a row from x1 to x2 for an arrow to end on.
void guide(Scene& s, double y, double x1, double x2) {
    s.r.line({x1, y}, {x2, y}, marksOf(s).guide);
    s.placer.avoid(std::vector<PointF>{{x1, y}, {x2, y}});
}

// φ_B in the metal: from its Fermi level to the majority carriers' band edge
// at the interface, carried to the arrow.
void markBarrier(Scene& s) {
    const draw::RectF& p = s.chart().plot();
    const double x0 = s.interfaceX();
    const double xb = x0 - (x0 - p.left) * 0.35;
    const double yf = s.yOf(s.profile.metalFermi);
    const double yEdge = s.yOf(s.edge(0));
    guide(s, yEdge, xb, x0);
    markEnergy(s, xb, yf, yEdge);
    nameArrow(s, draw::MarkedText("φ_B"), xb, yf, yEdge, false);
}

// The bending: the majority carriers' band edge in the bulk, just beyond the
// layer, against its height at the interface, carried to the arrow.
void markBending(Scene& s) {
    const ContactFigures& f = *s.in.figures;
    const draw::RectF& p = s.chart().plot();
    const double reach = s.rectifying() ? s.profile.depletionWidth : 5 * f.debyeLength;
    const double xa =
        std::min(s.chart().toPixelX(reach) + 0.08 * p.width, p.right() - 2 * s.sizes().gap);
    const double yBulk = s.yOf(s.edge(s.chart().toModelX(xa)));
    const double yEdge = s.yOf(s.edge(0));
    // A rectifying contact's bending is what its picture is about: marked
    // however small; an ohmic one's only where it shows.
    const double least = s.rectifying() ? 3 : 2 * marksOf(s).head;
    if (std::abs(yBulk - yEdge) <= least) {
        return;
    }
    guide(s, yEdge, s.interfaceX(), xa);
    markEnergy(s, xa, yBulk, yEdge);
    // While the contact forms, the bending is only on its way to e·U_D.
    if (s.in.formation >= 1) {
        const bool biased = s.rectifying() && f.operatingPoint.junctionVoltage != 0;
        nameArrow(s, draw::MarkedText(biased ? "e·(U_D − U_j)" : "e·U_D"), xa, yBulk, yEdge, true);
    }
}

// e·|U_j|: under a voltage the semiconductor's Fermi level lies that far from
// the metal's, as it does far from the interface, where it is the bulk's own
// level: an arrow near the plot's end, right of the bending's, its heads
// shortened to meet on a short one, from the dashed level to a piece of the
// metal's carried there. The metal's level is the energies' zero, whose grid
// line carries it across the plot; a guide all the way from the interface
// would take the room the quasi-Fermi level's name needs in the layer. None
// at 0 V, while the contact forms (the levels are then coming level, not
// held apart), where the two lie too near to show apart, or where its name
// finds no room between the band edges close above and below (a mark
// without its name would tell a learner nothing). Marked and named before
// the bending is, whose name then keeps off it.
void markSplitting(Scene& s) {
    const draw::RectF& p = s.chart().plot();
    const double yMetal = s.yOf(s.profile.metalFermi);
    const double yBulk = s.yOf(s.profile.semiconductorFermi);
    const double apart = std::abs(yBulk - yMetal);
    if (s.in.formation < 1 || apart < 4) {
        return;
    }
    const double gap = s.sizes().gap;
    const double x = p.right() - std::max(3 * gap, 0.05 * p.width);
    const std::vector<PointF> stub{{x - 4 * gap, yMetal},
                                   {std::min(x + 2 * gap, p.right()), yMetal}};
    const std::vector<PointF> shaft{{x, yMetal}, {x, yBulk}};
    const std::vector<draw::TextRun> name = draw::MarkedText("e·|U_j|");
    TextPlacer trial = s.placer;
    draw::Recorder scratch(s.r.list().width, s.r.list().height);
    trial.avoid(stub);
    trial.avoid(shaft);
    if (!nameArrow(trial, scratch, s.sizes(), name, x, yMetal, yBulk, false)) {
        return;
    }
    guide(s, yMetal, stub.front().x, stub.back().x);
    markEnergy(s, x, yMetal, yBulk, std::min(marksOf(s).head, apart / 2));
    nameArrow(s, name, x, yMetal, yBulk, false);
}

// W across the layer, between the conduction band and the vacuum level,
// where neither curve passes, ending on the layer's edge.
void markWidth(Scene& s) {
    const draw::RectF& p = s.chart().plot();
    const Sizes& z = s.sizes();
    const Marks m = marksOf(s);
    const double w = s.profile.depletionWidth;
    const double x0 = s.interfaceX();
    const double xw = s.chart().toPixelX(w);
    const double conductionTop = std::max(AtDepth(s.profile, 0, &DepthPoint::conduction),
                                          AtDepth(s.profile, w, &DepthPoint::conduction));
    const double vacuumLow = std::min(AtDepth(s.profile, 0, &DepthPoint::vacuum),
                                      AtDepth(s.profile, w, &DepthPoint::vacuum));
    const double y = s.yOf((conductionTop + vacuumLow) / 2);
    s.r.line({xw, p.top}, {xw, p.bottom()}, m.guide);
    s.placer.avoid(std::vector<PointF>{{xw, p.top}, {xw, p.bottom()}});
    s.r.arrow({x0, y}, {xw, y}, m.arrow, draw::ArrowHeads::AtBothEnds, m.head, m.head * 0.8);
    s.placer.avoid(std::vector<PointF>{{x0, y}, {xw, y}});
    const std::vector<draw::TextRun> name = draw::MarkedText("W");
    const double xm = (x0 + xw) / 2;
    const draw::TextStyle above{z.symbol, kLabelInk, draw::HAlign::Centre, draw::VAlign::Bottom};
    const draw::TextStyle below{z.symbol, kLabelInk, draw::HAlign::Centre, draw::VAlign::Top};
    const draw::TextStyle beside{z.symbol, kLabelInk, draw::HAlign::Left, draw::VAlign::Middle};
    s.placer.place(s.r, name, above, {{xm, y - z.gap}}) ||
        s.placer.place(s.r, name, below, {{xm, y + z.gap}}) ||
        s.placer.place(s.r, name, beside, {{xw + z.gap, y}});
}

void drawMarks(Scene& s) {
    if (s.rectifying()) {
        markBarrier(s);
    }
    markSplitting(s);
    markBending(s);
    if (s.rectifying() && s.profile.depletionWidth > 0) {
        markWidth(s);
    }
}

// The band edges' and Fermi levels' names in the margin beside their bulk
// ends, first of all texts: their places are theirs whatever else is shown.
void nameMargin(Scene& s) {
    const draw::RectF& p = s.chart().plot();
    const Sizes& z = s.sizes();
    const DepthPoint& bulk = s.profile.points.back();
    const std::vector<std::vector<draw::TextRun>> margin = BandMarginNames();
    const std::array energies{bulk.vacuum, bulk.conduction, bulk.quasiFermi, bulk.valence};
    std::vector<MarginName> names;
    for (std::size_t i = 0; i < margin.size(); ++i) {
        names.push_back({margin[i], s.yOf(energies[i])});
    }
    DrawMarginNames(s.r, s.placer, names, p.right() + z.gap, p.top, p.bottom(), z);
}

// The other lines' names, above or below them, and the layer's and the metal's.
void nameLines(Scene& s) {
    const draw::RectF& p = s.chart().plot();
    const Sizes& z = s.sizes();
    const auto name = [&](const char* marked, double energy, double x, draw::HAlign h,
                          bool belowFirst = false) {
        const double y = s.yOf(energy);
        const std::vector<draw::TextRun> runs = draw::MarkedText(marked);
        const draw::TextStyle above{z.symbol, kLabelInk, h, draw::VAlign::Bottom};
        const draw::TextStyle below{z.symbol, kLabelInk, h, draw::VAlign::Top};
        // Further along the line, away from its end, where a neighbour's name took the end.
        const double along =
            (h == draw::HAlign::Left ? 1 : -1) * 1.5 * BoxAt(runs, above, {}).width;
        for (const double shift : {0.0, along}) {
            const PointF over{x + shift, y - z.gap};
            const PointF under{x + shift, y + z.gap};
            if (belowFirst ? s.placer.place(s.r, runs, below, {under}) ||
                                 s.placer.place(s.r, runs, above, {over})
                           : s.placer.place(s.r, runs, above, {over}) ||
                                 s.placer.place(s.r, runs, below, {under})) {
                return;
            }
        }
    };
    // Under the metal's level where φ_B rises above it (n-type), over it where φ_B falls below.
    name("E_{F,M}", s.profile.metalFermi, p.left + z.gap, draw::HAlign::Left, s.nType());
    if (s.in.formation >= 1 && s.profile.semiconductorFermi != s.profile.metalFermi &&
        s.rectifying()) {
        const double xm = s.chart().toPixelX(s.profile.depletionWidth / 2);
        name(s.nType() ? "E_{Fn}" : "E_{Fp}", s.profile.semiconductorFermi, xm,
             draw::HAlign::Centre);
    }

    // The layer's name, on its shading under the bands.
    const draw::TextStyle layer{z.tick, kLabelInk, draw::HAlign::Left, draw::VAlign::Bottom};
    const double x0 = s.interfaceX() + z.gap;
    // Under the bands, above them, or in the empty room between E_C and E_vac.
    const DepthPoint& bulk = s.profile.points.back();
    const double h = TextAscent(z.tick) + TextDescent(z.tick);
    const std::vector<PointF> spots{{x0, p.bottom() - z.gap},
                                    {x0, p.top + 3 * z.tick.pixelHeight},
                                    {x0, s.yOf((bulk.conduction + bulk.vacuum) / 2) + h / 2},
                                    {x0, s.yOf((bulk.conduction + bulk.vacuum) / 2) + 2 * h}};
    if (s.rectifying() && s.profile.depletionWidth > 0) {
        s.placer.place(s.r, Words(Tr("ochuzená vrstva")), layer, spots) ||
            s.placer.place(s.r, Words(Tr("OV")), layer, spots);
    } else if (s.in.figures->builtIn < 0) {
        // Translators: on the Explore screen's band diagram, over the shaded
        // place where an ohmic contact gathers majority carriers at the interface.
        s.placer.place(s.r, Words(Tr("akumulace")), layer, spots);
    }
    if (!s.rectifying()) {
        // Beside the majority carriers' band edge where it meets the metal.
        const double y = s.yOf(s.edge(0));
        const double x = s.interfaceX() + z.gap;
        // Translators: on the Explore screen's band diagram of an ohmic contact,
        // beside the band edge at the interface: the majority carriers meet no
        // barrier between the metal and the semiconductor.
        const std::vector<draw::TextRun> none = Words(Tr("bez bariéry"));
        const draw::TextStyle over{z.tick, kLabelInk, draw::HAlign::Left, draw::VAlign::Bottom};
        const draw::TextStyle under{z.tick, kLabelInk, draw::HAlign::Left, draw::VAlign::Top};
        // Away from the gap (above E_C, below E_V), further from the edge where it rises.
        const double away = s.nType() ? -1 : 1;
        s.placer.place(s.r, none, s.nType() ? over : under,
                       {{x, y + away * z.gap},
                        {x, y + away * (z.gap + h / 2)},
                        {x, y + away * (z.gap + h)},
                        {x, y + away * (z.gap + 2 * h)}}) ||
            s.placer.place(s.r, none, s.nType() ? under : over,
                           {{x, y - away * z.gap}, {x, y - away * (z.gap + h / 2)}});
    }
    const draw::TextStyle metal{z.tick, kInk, draw::HAlign::Left, draw::VAlign::Bottom};
    s.placer.place(s.r, Words(Tr("kov")), metal, {{p.left + z.gap, p.bottom() - z.gap}});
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
    AvoidFrame(placer, frame.chart);
    DrawXTitle(r, placer, frame.chart, draw::MarkedText("x (" + std::string(Tr("µm")) + ")"),
               frame.sizes);
    DrawYTitle(r, placer, frame.chart, draw::MarkedText("E (" + std::string(Tr("eV")) + ")"),
               frame.sizes);
    r.pushClip(p);
    drawLevels(s);
    drawCrossing(s);
    r.popClip();
    if (in.labels) {
        nameMargin(s);
    }
    // The marks lie on the plot; their symbols may stand beside it.
    drawMarks(s);
    if (in.labels) {
        nameLines(s);
    }
    DrawFrame(r, frame.chart);
    return r.take();
}
