/*
 * Checks the pictures of a metal-semiconductor contact without rendering them, by reading the
 * commands in the draw lists. A test takes contact settings, mostly from one shared table,
 * computes the figures, profile and characteristic once, and hands pointers to them to the drawing
 * functions. It then picks commands out of the list by type and colour and turns their pixels back
 * into energies, depths, densities or currents through the same chart the picture is laid out on.
 * Those values are compared with the model's, or with formulas written out here a second time.
 * Other tests look only at layout: texts inside the picture and apart, clips balanced, coordinates
 * finite, and axes that stay still.
 */
#include "paint/explorepictures.h"

#include "i18n/language.h"
#include "model/materials.h"
#include "paint/exploreaxes.h"
#include "paint/exploreframes.h"
#include "paint/thinning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

// The Explore screen's pictures read as lists: which commands they hold and
// where, for a table of contacts that covers the four cases of n- or p-type
// with the metal's work function above or below, at the ends of the doping
// range and over the voltage range, at a phone's and a laptop's sizes.

namespace {

using draw::PointF;
using draw::RectF;

struct Size {
    int width;
    int height;
};

constexpr Size kPhone{360, 240};
constexpr Size kLaptop{600, 400};

// A contact with everything its pictures are drawn from.
struct Contact {
    // Must stay declared before the other two members. Members are initialised in the order of
    // their declaration, and both the profile and the characteristic are computed from the
    // finished figures.
    ContactFigures figures;
    ContactProfile profile;
    Characteristic characteristic;

    explicit Contact(const ContactSettings& s)
        : figures(ComputeContact(s)), profile(ComputeProfile(figures)),
          characteristic(ComputeCharacteristic(figures)) {}

    // The result points into this contact, so the contact has to outlive it; the tests therefore
    // keep a named Contact while they draw. The defaults show a fully formed contact with its
    // labels on.
    ExplorePictureInput input(double formation = 1, bool labels = true) const {
        return {&figures, &profile, &characteristic, formation, labels};
    }

    // Goes into traces and failure messages, so that a failure inside the table's nested loops
    // tells which row it came from.
    std::string name() const {
        const ContactSettings& s = figures.settings;
        return std::string(NameOf(s.metal)) + " on " + std::string(NameOf(s.type)) + "-" +
               std::string(NameOf(s.semiconductor)) + " " + ContactDopingText(s.dopingIndex) +
               " at " + ContactVoltageText(s.voltageStep) + " V";
    }
};

// The lowest and the highest work function and two between make every case
// on every semiconductor and type at one of the dopings; −2 V, 0 V, +0.5 V.
std::vector<ContactSettings> table() {
    // Each metal, semiconductor and type gets six rows, two dopings times three voltages. Tests
    // that need one row per material and doping keep only those with voltage step 0, so that step
    // has to stay in the list.
    std::vector<ContactSettings> rows;
    for (const Metal m : {Metal::Ag, Metal::Ti, Metal::Au, Metal::Pt}) {
        for (const Semiconductor s : kSemiconductors) {
            for (const DopingType t : kDopingTypes) {
                for (const std::int32_t doping : {kDopingIndexMin, kDopingIndexMax}) {
                    // Voltages are counted in steps: 25 of them make the +0.5 V named above, so a
                    // step is 0.02 V, and the −75 used in later tests is −1.5 V.
                    for (const std::int32_t volts : {kVoltageStepMin, 0, 25}) {
                        rows.push_back({m, s, t, doping, volts});
                    }
                }
            }
        }
    }
    return rows;
}

// Copies out the commands of one type and keeps the order in which they were drawn. Callers rely
// on that order when they index the result, as with the operating points of the characteristic.
template <typename T> std::vector<T> all(const draw::List& list) {
    std::vector<T> found;
    for (const draw::Command& c : list.commands) {
        if (const T* t = std::get_if<T>(&c)) {
            found.push_back(*t);
        }
    }
    return found;
}

// Projects p on the line through a and b and clamps the foot to the segment, so beyond an end the
// distance is to that end. With a (0, 0), b (4, 0) and p (5, 3), t is 20 / 16 = 1.25, clamped to
// 1, and the result is hypot(1, 3), about 3.16.
double distanceToSegment(PointF p, PointF a, PointF b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    // A segment whose ends coincide has length 0, and dividing by it would give NaN; t = 0
    // measures the distance to the point a instead. Note that length holds the squared length,
    // which is what the projection divides by.
    const double t =
        length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// How near the point comes to any line or polyline of the list.
double nearestStroke(const draw::List& list, PointF p) {
    // A list without strokes returns this huge start value, so a check for a small distance fails
    // instead of passing for want of lines. Arrows are not counted, so the tip of an arrow cannot
    // be accepted for lying on its own shaft.
    double nearest = 1e9;
    for (const draw::Polyline& l : all<draw::Polyline>(list)) {
        // Written as i + 1 < size() because size() is unsigned: size() - 1 would wrap round to a
        // huge number for an empty polyline. A polyline of one point has no segment and adds
        // nothing.
        for (std::size_t i = 0; i + 1 < l.points.size(); ++i) {
            nearest = std::min(nearest, distanceToSegment(p, l.points[i], l.points[i + 1]));
        }
    }
    for (const draw::Line& l : all<draw::Line>(list)) {
        nearest = std::min(nearest, distanceToSegment(p, l.from, l.to));
    }
    return nearest;
}

// The comparisons are strict, so boxes that only share an edge do not overlap: one from 0 to 10
// and one from 10 to 20 may stand side by side.
bool overlap(const RectF& a, const RectF& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

// What every picture keeps to: its clips balanced, every text inside it, set
// in faces that have its characters, and clear of every other text.
void expectWellFormed(const draw::List& list, const std::string& what) {
    // Adds the picture's name to each failure reported below, since the checks themselves print
    // only the text concerned.
    SCOPED_TRACE(what);
    int clips = 0;
    for (const draw::Command& c : list.commands) {
        if (std::holds_alternative<draw::PushClip>(c)) {
            ++clips;
        } else if (std::holds_alternative<draw::PopClip>(c)) {
            --clips;
            // A final count of zero would not reveal a pop that comes before its push, so the
            // depth is checked at each pop. The assertion leaves only this function; the calling
            // test goes on to its next picture.
            ASSERT_GE(clips, 0) << "a clip popped that was never pushed";
        }
    }
    EXPECT_EQ(clips, 0);
    const std::vector<draw::Text> texts = all<draw::Text>(list);
    // A picture without texts would pass all the checks below unexamined. This also means that the
    // function suits only sizes at which texts are expected, not the tiny ones tested further
    // down.
    EXPECT_FALSE(texts.empty());
    std::vector<RectF> boxes;
    for (const draw::Text& t : texts) {
        const std::string plain = draw::PlainText(t.runs);
        const RectF b = draw::Bounds(t);
        EXPECT_GE(b.left, 0) << plain;
        EXPECT_GE(b.top, 0) << plain;
        EXPECT_LE(b.right(), list.width) << plain;
        EXPECT_LE(b.bottom(), list.height) << plain;
        for (const draw::TextRun& run : t.runs) {
            // Checked run by run against the font of the whole text, so a failure prints just the
            // run whose characters the font lacks.
            EXPECT_TRUE(TextCovered(t.style.font, run.text)) << run.text;
        }
        // Compares with the earlier texts only, which meets each pair once. One box is pushed for
        // each text in turn, so boxes[i] belongs to texts[i] in the message.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_FALSE(overlap(b, boxes[i]))
                << plain << " over " << draw::PlainText(texts[i].runs);
        }
        boxes.push_back(b);
    }
}

// The order of the four pictures is matched by the array of names in the test that labels them by
// index; the two have to change together.
std::vector<draw::List> pictures(const ExplorePictureInput& in, Size size) {
    return {DrawEnergiesBeforeContact(in, size.width, size.height),
            DrawBandDiagram(in, size.width, size.height),
            DrawCarrierConcentrations(in, size.width, size.height),
            DrawCharacteristic(in, size.width, size.height)};
}

// Switches the language for as long as the object lives, so it needs a named variable: an unnamed
// temporary would be destroyed at the end of its statement, before anything is drawn. The end of
// the scope sets Czech, whichever language was being tested.
struct LanguageScope {
    explicit LanguageScope(Language language) { SetLanguage(language); }
    ~LanguageScope() { SetLanguage(Language::Czech); }
};

// Guards the table rather than the pictures. The other tests loop over its rows and claim to cover
// the four cases, and a change to the metals or dopings that lost one would otherwise go
// unnoticed.
TEST(ExplorePicturesTable, CoversTheFourCases) {
    std::set<ContactCase> cases;
    for (const ContactSettings& s : table()) {
        cases.insert(ComputeContact(s).contactCase);
    }
    EXPECT_EQ(cases.size(), 4u);
}

TEST(ExplorePicturesText, StaysInsideApartAndCoveredAtEverySize) {
    const char* names[] = {"before contact", "band diagram", "carriers", "characteristic"};
    for (const ContactSettings& s : table()) {
        const Contact c(s);
        for (const Size size : {kPhone, kLaptop}) {
            // The labels are switched both ways because they change which texts compete for room.
            for (const bool labels : {false, true}) {
                const std::vector<draw::List> lists = pictures(c.input(1, labels), size);
                for (std::size_t i = 0; i < lists.size(); ++i) {
                    expectWellFormed(lists[i], c.name() + ", " + names[i] + " at " +
                                                   std::to_string(size.width));
                }
            }
        }
    }
}

TEST(ExplorePicturesText, LongWordsOfEveryLanguageKeepApart) {
    for (const Language language : kLanguages) {
        const LanguageScope scope(language);
        // The element type is spelled out because a range-based for cannot deduce the type of a
        // list of bare braces. The two rows take one contact of each type, one at −1.5 V and one
        // at 0 V, in place of the whole table for each language.
        for (const ContactSettings& s :
             {ContactSettings{Metal::Au, Semiconductor::Si, DopingType::N, 20, -75},
              ContactSettings{Metal::Pt, Semiconductor::Ge, DopingType::P, 40, 0}}) {
            const Contact c(s);
            for (const Size size : {kPhone, kLaptop}) {
                for (const draw::List& list : pictures(c.input(), size)) {
                    expectWellFormed(list, c.name() + " in " + std::string(LanguageTag(language)));
                }
            }
        }
    }
}

TEST(ExplorePicturesText, PicturesTooSmallForTheirTextsLeaveThemOut) {
    const Contact c({Metal::Au, Semiconductor::Si, DopingType::N, 20, -75});
    // At 0 × 0 the plots have no extent at all, the size most likely to bring a division by zero
    // into the scales; the finiteness check below would show it as an infinity or NaN in a
    // polyline.
    for (const Size size : {Size{0, 0}, Size{40, 30}, Size{120, 80}}) {
        for (const double formation : {0.5, 1.0}) {
            for (const draw::List& list : pictures(c.input(formation), size)) {
                // An empty list of texts passes here, unlike in expectWellFormed: leaving a text
                // out is allowed, letting it stick out of the picture is not.
                for (const draw::Text& t : all<draw::Text>(list)) {
                    const RectF b = draw::Bounds(t);
                    EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right() <= size.width &&
                                b.bottom() <= size.height)
                        << draw::PlainText(t.runs) << " in " << size.width << " × " << size.height;
                }
                for (const draw::Polyline& p : all<draw::Polyline>(list)) {
                    for (const PointF& q : p.points) {
                        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
                    }
                }
            }
        }
    }
}

// E_C(x) and E_V(x) as PHYSICS.md writes them, independently of the profile.
double conductionAt(const ContactFigures& f, double depth) {
    const SemiconductorData& d = DataOf(f.settings.semiconductor);
    const double uj = f.operatingPoint.junctionVoltage;
    // The bending of the bands at this depth, in eV, counted as positive on both types. The return
    // gives it its sign, upwards on n-type and downwards on p-type.
    double psi = 0;
    if (f.verdict == Verdict::Ohmic) {
        psi = f.builtIn * std::exp(-depth / f.debyeLength);
    } else if (depth < f.depletionWidth) {
        // With a built-in 0.8 and a junction voltage of −1 the bending is 1.8 at the interface,
        // 1.8 × (2/3)² = 0.8 at a third of the width, and 0 at its end. The condition on the depth
        // matters, since the square would grow again beyond the layer; it also keeps a width of
        // zero from being divided by.
        psi = (f.builtIn - uj) * std::pow(1 - depth / f.depletionWidth, 2);
    }
    // Energies count from the metal's Fermi level. On n-type uj cancels at the interface of a
    // depleted contact, uj + fermiDepth + builtIn − uj, so the band edge there stays put under
    // voltage. On p-type the negative terms give the valence edge, and the gap is added to reach
    // the conduction edge.
    return f.settings.type == DopingType::N ? uj + f.fermiDepth + psi
                                            : -uj - f.fermiDepth - psi + d.bandGap;
}

TEST(ExplorePicturesBands, EdgesLieWhereTheChartPutsTheirEnergies) {
    for (const ContactSettings& s : table()) {
        const Contact c(s);
        SCOPED_TRACE(c.name());
        const ExplorePictureInput in = c.input();
        const draw::List list = DrawBandDiagram(in, kLaptop.width, kLaptop.height);
        const explore::DepthChart frame = explore::BandChart(in, kLaptop.width, kLaptop.height);
        const double gap = DataOf(s.semiconductor).bandGap;
        const double w = c.figures.depletionWidth;
        // Takes the interface, a point inside the layer, the layer's end, where the two branches
        // of the formula meet, and a point near the far end of the drawn span.
        for (const double depth : {0.0, w / 3, w, c.profile.span * 0.9}) {
            const ExplorePicturePoints at = PicturePoints(in, depth, kLaptop.width, kLaptop.height,
                                                          kLaptop.width, kLaptop.height);
            EXPECT_NEAR(frame.chart.toModelY(at.conductionAtDepth.y),
                        conductionAt(c.figures, depth), 1e-3)
                << "at " << depth << " µm";
            EXPECT_NEAR(frame.chart.toModelY(at.valenceAtDepth.y),
                        conductionAt(c.figures, depth) - gap, 1e-3);
            EXPECT_NEAR(frame.chart.toModelX(at.conductionAtDepth.x), depth, 1e-9);
            // The checks above show that the reported points have the right energies; this one
            // shows that the picture has a stroke there too, within half a pixel. Either could go
            // wrong without the other.
            EXPECT_LE(nearestStroke(list, at.conductionAtDepth), 0.5) << "E_C drawn at " << depth;
            EXPECT_LE(nearestStroke(list, at.valenceAtDepth), 0.5) << "E_V drawn at " << depth;
        }
    }
}

TEST(ExplorePicturesBands, TheShadedLayerEndsAtW) {
    for (const ContactSettings& s : table()) {
        const Contact c(s);
        SCOPED_TRACE(c.name());
        const ExplorePictureInput in = c.input();
        const ExplorePicturePoints at =
            PicturePoints(in, 0, kPhone.width, kPhone.height, kPhone.width, kPhone.height);
        const explore::DepthChart bands = explore::BandChart(in, kPhone.width, kPhone.height);
        const explore::DepthChart carriers = explore::CarrierChart(in, kPhone.width, kPhone.height);
        EXPECT_NEAR(bands.chart.toModelX(at.depletionEdgeX), c.figures.depletionWidth, 1e-9);
        // Finds the layer by its fill colour alone, so another rectangle filled with the same
        // colour would be counted as a layer and break the counts below.
        const auto layers = [](const draw::List& list) {
            std::vector<RectF> found;
            for (const draw::FilledRect& r : all<draw::FilledRect>(list)) {
                if (r.colour == explore::kDepletion) {
                    found.push_back(r.rect);
                }
            }
            return found;
        };
        const std::vector<RectF> inBands = layers(DrawBandDiagram(in, kPhone.width, kPhone.height));
        const std::vector<RectF> inCarriers =
            layers(DrawCarrierConcentrations(in, kPhone.width, kPhone.height));
        // An ohmic contact has no depletion layer to shade, and it must leave the loop here
        // because the assertions below demand exactly one rectangle in each picture.
        if (c.figures.verdict == Verdict::Ohmic) {
            EXPECT_TRUE(inBands.empty());
            EXPECT_TRUE(inCarriers.empty());
            continue;
        }
        ASSERT_EQ(inBands.size(), 1u);
        ASSERT_EQ(inCarriers.size(), 1u);
        // The edge's pixel has been read back as W above, so agreeing with it ties the drawn
        // rectangle to the model. The carriers' rectangle is read through its own chart.
        EXPECT_NEAR(inBands[0].right(), at.depletionEdgeX, 1e-9);
        EXPECT_NEAR(inBands[0].left, bands.chart.toPixelX(0), 1e-9);
        EXPECT_NEAR(carriers.chart.toModelX(inCarriers[0].right()), c.figures.depletionWidth, 1e-9);
    }
}

// Every arrow's tips stand on a level line: in the energies before contact,
// on the level's own line, and the four arrows measure φ_M, χ, φ_S and E_g
// in one scale.
TEST(ExplorePicturesBefore, ArrowsMeasureTheEnergiesBetweenTheirLevels) {
    for (const ContactSettings& s : table()) {
        if (s.voltageStep != 0) {
            continue; // the materials apart know no voltage
        }
        const Contact c(s);
        SCOPED_TRACE(c.name());
        for (const Size size : {kPhone, kLaptop}) {
            const draw::List list = DrawEnergiesBeforeContact(c.input(), size.width, size.height);
            std::vector<draw::Arrow> arrows = all<draw::Arrow>(list);
            ASSERT_EQ(arrows.size(), 4u);
            // Sorted from left to right so that index i meets energies[i] below, whatever the
            // order of drawing. The count of four is asserted first, because the indexing depends
            // on it.
            std::sort(arrows.begin(), arrows.end(), [](const draw::Arrow& a, const draw::Arrow& b) {
                return a.from.x < b.from.x;
            });
            const std::vector<draw::Line> lines = all<draw::Line>(list);
            for (const draw::Arrow& a : arrows) {
                for (const PointF tip : {a.from, a.to}) {
                    // A tip counts only if it lies within the ends of a horizontal line as well as
                    // within a pixel of its height; being level with a line elsewhere in the
                    // picture is not enough. The min and max allow for lines drawn from right to
                    // left.
                    const bool onLevel =
                        std::any_of(lines.begin(), lines.end(), [&](const draw::Line& l) {
                            return l.from.y == l.to.y && std::abs(l.from.y - tip.y) <= 1 &&
                                   tip.x >= std::min(l.from.x, l.to.x) &&
                                   tip.x <= std::max(l.from.x, l.to.x);
                        });
                    EXPECT_TRUE(onLevel) << "a tip at (" << tip.x << ", " << tip.y << ")";
                }
            }
            const SemiconductorData& d = DataOf(s.semiconductor);
            const double energies[] = {c.figures.metalWorkFunction, d.affinity,
                                       c.figures.semiconductorWorkFunction, d.bandGap};
            // The scale is taken from the arrow for χ, and the others are held to it. If χ were 4
            // eV and its arrow 100 pixels, the scale would be 25 pixels per eV, and a φ_M of 5 eV
            // would need 125 pixels, give or take one.
            const double perEv = std::abs(arrows[1].to.y - arrows[1].from.y) / d.affinity;
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(std::abs(arrows[i].to.y - arrows[i].from.y), energies[i] * perEv, 1)
                    << "arrow " << i;
            }
        }
    }
}

// The band diagram's arrows (φ_B, the bending, W) end on what they measure.
TEST(ExplorePicturesBands, ArrowTipsStandOnTheirLevels) {
    for (const ContactSettings& s : table()) {
        const Contact c(s);
        SCOPED_TRACE(c.name());
        for (const Size size : {kPhone, kLaptop}) {
            const ExplorePictureInput in = c.input();
            const draw::List list = DrawBandDiagram(in, size.width, size.height);
            const explore::DepthChart frame = explore::BandChart(in, size.width, size.height);
            const std::vector<draw::Arrow> arrows = all<draw::Arrow>(list);
            const bool rectifying = c.figures.verdict == Verdict::Rectifying;
            // A rectifying contact must show at least the barrier and one more arrow. For an ohmic
            // one the bound of zero demands nothing; its tips are still checked if it has arrows.
            EXPECT_GE(arrows.size(), rectifying ? 2u : 0u);
            bool barrier = false;
            for (const draw::Arrow& a : arrows) {
                for (const PointF tip : {a.from, a.to}) {
                    EXPECT_LE(nearestStroke(list, tip), 1)
                        << "a tip at (" << tip.x << ", " << tip.y << ")";
                }
                // The arrow for φ_B is known by its place, being the vertical one left of the
                // interface. A different vertical arrow drawn in the metal would be taken for it
                // and fail the height check.
                if (a.from.x == a.to.x && a.from.x < frame.chart.toPixelX(0)) {
                    // φ_B, in the metal: from its Fermi level to the band edge at the interface.
                    barrier = true;
                    const double height =
                        frame.chart.toModelY(a.to.y) - frame.chart.toModelY(a.from.y);
                    EXPECT_NEAR(std::abs(height), c.figures.barrier, 1e-9);
                    // Fixes the arrow's direction as well: it starts at the metal's Fermi level,
                    // which is the zero of the energy axis, and points to the band edge.
                    EXPECT_NEAR(frame.chart.toModelY(a.from.y), 0, 1e-9);
                }
                if (a.from.y == a.to.y) {
                    // W, across the layer.
                    EXPECT_NEAR(frame.chart.toModelX(a.from.x), 0, 1e-9);
                    EXPECT_NEAR(frame.chart.toModelX(a.to.x), c.figures.depletionWidth, 1e-9);
                }
            }
            // Works both ways: a rectifying contact without the arrow fails, and so does an ohmic
            // contact with one.
            EXPECT_EQ(barrier, rectifying);
        }
    }
}

// The arrows between the metal's Fermi level and the semiconductor's beyond
// the layer, as the chart reads their tips.
std::vector<draw::Arrow> splittings(const draw::List& list, const explore::DepthChart& frame,
                                    const ContactProfile& profile) {
    std::vector<draw::Arrow> found;
    // Only arrows deeper than the layer count, which keeps out the barrier's arrow in the metal.
    // The profile passed in has to be the one shown, since the depletion width and the levels
    // differ while the contact forms.
    const double beyond = frame.chart.toPixelX(profile.depletionWidth);
    for (const draw::Arrow& a : all<draw::Arrow>(list)) {
        const double from = frame.chart.toModelY(a.from.y);
        const double to = frame.chart.toModelY(a.to.y);
        const auto near = [](double e, double level) { return std::abs(e - level) < 1e-9; };
        // Both directions are accepted because which level is the higher depends on the sign of
        // the voltage and on the type.
        if (a.from.x == a.to.x && a.from.x > beyond &&
            ((near(from, profile.metalFermi) && near(to, profile.semiconductorFermi)) ||
             (near(to, profile.metalFermi) && near(from, profile.semiconductorFermi)))) {
            found.push_back(a);
        }
    }
    return found;
}

// Under a voltage the Fermi levels lie e·|U_j| apart far from the interface,
// marked there with its name beside it, with the labels on or off; at 0 V,
// while the contact forms and on an ohmic contact, whose junction takes no
// share of the voltage, they lie level and nothing is marked. A reverse
// voltage leaves room for the mark on every picture; a forward one, where
// the levels lie close between the band edges, marks it only where its name
// finds room.
TEST(ExplorePicturesBands, TheFermiLevelsLieApartByTheJunctionVoltage) {
    for (const ContactSettings& s : table()) {
        const Contact c(s);
        SCOPED_TRACE(c.name());
        const double uj = c.figures.operatingPoint.junctionVoltage;
        for (const Size size : {kPhone, kLaptop}) {
            for (const double formation : {0.5, 1.0}) {
                for (const bool labels : {false, true}) {
                    const ExplorePictureInput in = c.input(formation, labels);
                    const draw::List list = DrawBandDiagram(in, size.width, size.height);
                    const explore::DepthChart frame =
                        explore::BandChart(in, size.width, size.height);
                    const std::vector<draw::Arrow> marked =
                        splittings(list, frame, explore::ShownProfile(in));
                    const std::vector<draw::Text> texts = all<draw::Text>(list);
                    // The name is compared as plain text, so the check does not depend on how the
                    // text is split into runs for the subscript.
                    const auto named = std::count_if(texts.begin(), texts.end(), [](const auto& t) {
                        return draw::PlainText(t.runs) == "e·|Uj|";
                    });
                    // Stands before the early continue, so the cases that must have no mark are
                    // also checked for a stray name. std::ssize gives a signed count to compare
                    // with the signed result of count_if.
                    EXPECT_EQ(named, std::ssize(marked)) << "each mark named, none else";
                    if (formation < 1 || s.voltageStep == 0 ||
                        c.figures.verdict == Verdict::Ohmic) {
                        EXPECT_TRUE(marked.empty());
                        continue;
                    }
                    // A mark is demanded only for a reverse voltage with more than 0.5 V on the
                    // junction. In the other cases the number of marks is left open, but any mark
                    // found still has to measure |uj| and lie left of the plot's right edge.
                    if (s.voltageStep < 0 && std::abs(uj) > 0.5) {
                        EXPECT_EQ(marked.size(), 1u) << "at " << size.width;
                    }
                    for (const draw::Arrow& a : marked) {
                        EXPECT_NEAR(
                            std::abs(frame.chart.toModelY(a.to.y) - frame.chart.toModelY(a.from.y)),
                            std::abs(uj), 1e-9);
                        EXPECT_LT(a.from.x, frame.chart.plot().right());
                    }
                }
            }
        }
    }
}

// The semiconductor's Fermi level, read from the band diagram's dashed line at
// its bulk end, against the metal's.
double fermiApart(const draw::List& list, const explore::DepthChart& frame) {
    // Picks the first polyline that is both dashed and in the ink colour, so a second such line
    // drawn earlier would be read by mistake. The last point is the bulk end, and its energy is
    // already the distance from the metal's level, which is zero on this axis.
    for (const draw::Polyline& p : all<draw::Polyline>(list)) {
        if (p.pen.style == draw::LineStyle::Dashed && p.pen.colour == explore::kInk) {
            return frame.chart.toModelY(p.points.back().y);
        }
    }
    // FAIL() cannot be used in a function that returns a value, as it returns without one. The
    // failure has to be recorded, because the 0 returned next is also a legitimate answer for
    // levels that lie even.
    ADD_FAILURE() << "no dashed Fermi level";
    return 0;
}

TEST(ExplorePicturesFormation, FermiLevelsComeLevelFromUDApart) {
    for (const ContactSettings& s :
         {ContactSettings{Metal::Pt, Semiconductor::Si, DopingType::N, 20, -50},
          ContactSettings{Metal::Al, Semiconductor::Si, DopingType::P, 20, 10},
          ContactSettings{Metal::Ag, Semiconductor::Ge, DopingType::N, 0, 0},
          ContactSettings{Metal::Pt, Semiconductor::GaAs, DopingType::P, 40, -100}}) {
        const Contact c(s);
        SCOPED_TRACE(c.name());
        const double sign = s.type == DopingType::N ? 1 : -1;
        for (const double formation : {0.0, 0.5, 1.0}) {
            const ExplorePictureInput in = c.input(formation);
            const draw::List list = DrawBandDiagram(in, kLaptop.width, kLaptop.height);
            const explore::DepthChart frame = explore::BandChart(in, kLaptop.width, kLaptop.height);
            // While the contact forms, the distance shrinks in proportion and the voltage plays no
            // part: a built-in 0.6 on n-type gives 0.6 at formation 0 and 0.3 at 0.5. At 1 the
            // junction voltage takes over, so the value may jump there. On p-type the sign is
            // reversed.
            const double expected = formation < 1 ? sign * (1 - formation) * c.figures.builtIn
                                                  : sign * c.figures.operatingPoint.junctionVoltage;
            EXPECT_NEAR(fermiApart(list, frame), expected, 1e-9) << "formation " << formation;
            // Only polygons are counted, as the moving carriers are told apart by shape and
            // colour. They must be absent at both ends, 0 and 1, and present in between.
            const std::size_t dots = std::count_if(
                list.commands.begin(), list.commands.end(), [](const draw::Command& cmd) {
                    const auto* p = std::get_if<draw::Polygon>(&cmd);
                    return p && (p->colour == explore::kElectron || p->colour == explore::kHole);
                });
            EXPECT_EQ(dots > 0, formation == 0.5) << "carriers cross while the contact forms";
        }
        // Apart, the bands are flat and the vacuum levels meet at the interface.
        const ContactProfile apart = explore::ShownProfile(c.input(0));
        EXPECT_NEAR(apart.points.front().conduction, apart.points.back().conduction, 1e-12);
        // Holds because energies count from the metal's Fermi level: the metal's vacuum level then
        // lies at its work function.
        EXPECT_NEAR(apart.points.front().vacuum, c.figures.metalWorkFunction, 1e-12);
        // Formed at 0 V, the profile the model computes at 0 V.
        ContactSettings rest = s;
        rest.voltageStep = 0;
        const ContactProfile atRest = ComputeProfile(ComputeContact(rest));
        // Just below 1, since 1 itself would show the contact under its voltage. The remaining
        // 1e-9 of the way changes the profile by far less than the tolerance of 1e-6.
        const ContactProfile formed = explore::ShownProfile(c.input(0.999999999));
        EXPECT_NEAR(formed.points.front().valence, atRest.points.front().valence, 1e-6);
        EXPECT_NEAR(formed.depletionWidth, atRest.depletionWidth, 1e-6);
    }
}

// Points on the edge count as inside, and the slack takes up rounding in the conversion to pixels;
// a sample at the very end of an axis would otherwise fail at random.
bool inside(PointF p, const RectF& r, double slack = 1e-6) {
    return p.x >= r.left - slack && p.x <= r.right() + slack && p.y >= r.top - slack &&
           p.y <= r.bottom() + slack;
}

double distanceToPolyline(PointF p, const std::vector<PointF>& line) {
    // Fewer than two points leave the distance infinite, so a curve that was not drawn fails the
    // tolerance checks instead of passing them.
    double nearest = INFINITY;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const PointF a = line[i];
        const PointF b = line[i + 1];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        const double t =
            length2 == 0 ? 0
                         : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return nearest;
}

// The mean of the corners, which for a regular marker is its middle: a square from (0, 0) to (2,
// 2) adds a quarter of each corner and gives (1, 1). It is not the centre of area of an uneven
// polygon.
PointF centre(const std::vector<PointF>& polygon) {
    PointF sum;
    for (const PointF& p : polygon) {
        sum.x += p.x / polygon.size();
        sum.y += p.y / polygon.size();
    }
    return sum;
}

TEST(ExplorePicturesCharacteristic, CurvesAndOperatingPointsLieOnTheirPlots) {
    for (const ContactSettings& s : table()) {
        const Contact c(s);
        SCOPED_TRACE(c.name());
        for (const Size size : {kPhone, kLaptop}) {
            const ExplorePictureInput in = c.input();
            const draw::List list = DrawCharacteristic(in, size.width, size.height);
            const explore::CurrentCharts charts =
                explore::CharacteristicCharts(in, size.width, size.height);
            const ExplorePicturePoints at =
                PicturePoints(in, 0, size.width, size.height, size.width, size.height);
            const RectF& linear = charts.linear.plot();
            const RectF& log = charts.log.plot();

            // The operating points: on both plots, but on the log plot only off 0 A.
            std::vector<PointF> points;
            // The markers come in drawing order, the linear plot's first and the log plot's
            // second, and the checks below index them that way.
            for (const draw::Polygon& p : all<draw::Polygon>(list)) {
                if (p.colour == explore::kOperatingPoint) {
                    points.push_back(centre(p.points));
                }
            }
            const bool zero = c.figures.operatingPoint.current == 0;
            // The current is compared with exactly 0, so the model has to return a true zero at 0
            // V and not a tiny remainder, which would put a second marker on the log plot.
            EXPECT_EQ(zero, s.voltageStep == 0);
            ASSERT_EQ(points.size(), zero ? 1u : 2u);
            EXPECT_NEAR(points[0].x, at.operatingPointLinear.x, 1e-6);
            EXPECT_NEAR(points[0].y, at.operatingPointLinear.y, 1e-6);
            EXPECT_TRUE(inside(at.operatingPointLinear, linear));
            // The linear axis is labelled in a scaled unit, so its reading is multiplied back to
            // the model's current. The tolerance follows the axis range because currents differ by
            // many orders of magnitude between contacts, and no fixed one would suit them all.
            EXPECT_NEAR(charts.linear.toModelY(at.operatingPointLinear.y) * charts.unit,
                        c.figures.operatingPoint.current,
                        1e-9 * std::abs(charts.linear.yRange().to - charts.linear.yRange().from) *
                            charts.unit);
            if (zero) {
                EXPECT_GT(at.operatingPointLog.y, log.bottom()) << "0 A has no place on a log axis";
            } else {
                EXPECT_NEAR(points[1].y, at.operatingPointLog.y, 1e-6);
                EXPECT_TRUE(inside(at.operatingPointLog, log));
            }

            // The curves: every sample of the linear one on its plot; the log
            // one, every sample but 0 A, on its plot, in two pieces; each
            // drawn within a pen's tolerance of its samples.
            std::vector<PointF> linearSamples;
            std::vector<PointF> logSamples;
            for (const OperatingPoint& p : c.characteristic.points) {
                linearSamples.push_back(charts.linear.toPixel(p.voltage, p.current / charts.unit));
                // A logarithm has no value at 0 A, so that sample is left out. The others enter by
                // magnitude, which puts reverse and forward currents on the same axis.
                if (p.current != 0) {
                    logSamples.push_back(charts.log.toPixel(p.voltage, std::abs(p.current)));
                }
            }
            std::vector<std::vector<PointF>> logLines;
            std::vector<PointF> linearLine;
            int logPieces = 0;
            // Pixels count downwards, so the highest point has the smallest y. Both start at the
            // opposite edge of the plot; if no linear curve is found, the difference stays
            // negative and the check of the height fails.
            double highest = linear.bottom();
            double lowest = linear.top;
            for (const draw::Polyline& p : all<draw::Polyline>(list)) {
                if (!p.pen.antialiased) {
                    continue; // the plots' frames
                }
                // The first point decides which plot a curve belongs to, and each further point
                // must then stay on that plot. A curve that ran from one plot into the other would
                // fail here.
                const bool isLinear = inside(p.points.front(), linear);
                for (const PointF& q : p.points) {
                    EXPECT_TRUE(inside(q, isLinear ? linear : log));
                    if (isLinear) {
                        highest = std::min(highest, q.y);
                        lowest = std::max(lowest, q.y);
                    }
                }
                if (isLinear) {
                    // Keeps a single line, so a linear curve drawn in several pieces would leave
                    // only the last one, and the samples of the others would miss the tolerance
                    // below.
                    linearLine = p.points;
                } else {
                    logLines.push_back(p.points);
                }
                logPieces += isLinear ? 0 : 1;
            }
            for (const PointF& q : linearSamples) {
                EXPECT_TRUE(inside(q, linear));
                EXPECT_LE(distanceToPolyline(q, linearLine), kCurveTolerance + 1e-9);
            }
            for (const PointF& q : logSamples) {
                EXPECT_TRUE(inside(q, log));
                double nearest = INFINITY;
                // A sample belongs to one piece only, so the nearest of all pieces is what counts.
                for (const std::vector<PointF>& piece : logLines) {
                    nearest = std::min(nearest, distanceToPolyline(q, piece));
                }
                EXPECT_LE(nearest, kCurveTolerance + 1e-9);
            }
            // The curve breaks where the current passes through 0 A, leaving one piece for the
            // negative voltages and one for the positive. A single piece would mean a stroke drawn
            // across the gap.
            EXPECT_EQ(logPieces, 2);
            // The scale adapts: the curve spans most of its plot's height.
            EXPECT_GT(lowest - highest, 0.8 * linear.height);
        }
    }
}

TEST(ExplorePicturesCarriers, TheWindowHoldsBothBulkDensities) {
    for (const ContactSettings& s : table()) {
        const Contact c(s);
        SCOPED_TRACE(c.name());
        const AxisRange window = explore::CarrierWindow(c.input());
        // The last point of the profile is the deepest, and stands for the semiconductor far from
        // the contact.
        const DepthPoint& bulk = c.profile.points.back();
        // Limits the window's width in decades, so that the curves are not squeezed flat. The
        // bounds below are strict, which keeps the bulk lines off the edges of the plot.
        EXPECT_LE(std::log10(window.to / window.from), explore::kCarrierDecades + 1e-9);
        for (const double density : {bulk.majority, bulk.minority, c.figures.doping}) {
            EXPECT_GT(density, window.from);
            EXPECT_LT(density, window.to);
        }
        const draw::List list = DrawCarrierConcentrations(c.input(), kPhone.width, kPhone.height);
        const explore::DepthChart frame =
            explore::CarrierChart(c.input(), kPhone.width, kPhone.height);
        // The curves' bulk ends read back as the bulk densities.
        int curves = 0;
        for (const draw::Polyline& p : all<draw::Polyline>(list)) {
            if (p.pen.colour == explore::kElectron || p.pen.colour == explore::kHole) {
                const bool electrons = p.pen.colour == explore::kElectron;
                // Electrons are the majority on n-type and holes on p-type. If both sides of this
                // comparison are false, holes on n-type's opposite, the equality still gives true,
                // as it should.
                const bool majority = electrons == (s.type == DopingType::N);
                const double expected = majority ? bulk.majority : bulk.minority;
                // Compared as logarithms, so that the tolerance means the same for the majority
                // and the minority density, which may lie many decades apart.
                EXPECT_NEAR(std::log10(frame.chart.toModelY(p.points.back().y)),
                            std::log10(expected), 1e-9);
                ++curves;
            }
        }
        // One polyline for each carrier is expected, so a curve split into pieces would raise the
        // count and fail.
        EXPECT_EQ(curves, 2);
    }
}

TEST(ExplorePicturesScales, StayPutWhileTheVoltageMovesAndTheContactForms) {
    // Only the materials and the doping set the depth and energy axes and the
    // carriers' window, so that a learner sees the layer widen and the bands move.
    for (const ContactSettings& s : table()) {
        // The table's rows at 0 V are enough, since the loop below sets its own voltages for each
        // of them.
        if (s.voltageStep != 0) {
            continue;
        }
        const Contact atRest(s);
        const explore::DepthChart bands = explore::BandChart(atRest.input(), 600, 400);
        const AxisRange window = explore::CarrierWindow(atRest.input());
        // Covers both ends of the voltage range, a forward value and −37 steps, which is −0.74 V.
        for (const std::int32_t step : {kVoltageStepMin, -37, 25, kVoltageStepMax}) {
            ContactSettings moved = s;
            moved.voltageStep = step;
            const Contact c(moved);
            SCOPED_TRACE(c.name());
            for (const double formation : {0.0, 0.4, 1.0}) {
                const explore::DepthChart other = explore::BandChart(c.input(formation), 600, 400);
                // Exact equality is meant, not closeness: the axes must not depend on the voltage
                // or the formation at all, and even a slight drift would make the picture shift
                // while a slider moves.
                EXPECT_EQ(other.chart.xRange(), bands.chart.xRange());
                EXPECT_EQ(other.chart.yRange(), bands.chart.yRange());
                EXPECT_EQ(other.chart.plot(), bands.chart.plot());
            }
            EXPECT_EQ(explore::CarrierWindow(c.input()), window);
        }
    }
}

TEST(ExplorePicturesBands, BandsStayApartAtEveryDopingAndVoltage) {
    // Readable on a phone: the narrowest gap (Ge, 0.66 eV) still a dozen pixels high.
    for (const ContactSettings& s : table()) {
        const Contact c(s);
        // Read at the far end of the span. Pixels count downwards, so the valence edge has the
        // larger y and the difference below is positive; 12 pixels for 0.66 eV come to about 18
        // pixels per eV.
        const ExplorePicturePoints at = PicturePoints(c.input(), c.profile.span, kPhone.width,
                                                      kPhone.height, kPhone.width, kPhone.height);
        EXPECT_GE(at.valenceAtDepth.y - at.conductionAtDepth.y, 12) << c.name();
    }
}

} // namespace
