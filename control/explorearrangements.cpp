#include "exploresession.h"

#include "i18n/language.h"

namespace {

using Part = ExplorePart;

struct Placed {
    Part part;
    Rect rect;
};

ExploreArrangementView arrangement(std::string name, int width, int height, bool touch, int fold,
                                   std::initializer_list<Placed> parts, Rect captions = {}) {
    ExploreArrangementView a;
    a.name = std::move(name);
    a.width = width;
    a.height = height;
    a.forTouch = touch;
    a.fold = fold;
    a.captions = captions;
    for (const Placed& p : parts) {
        a.parts[static_cast<std::size_t>(p.part)] = p.rect;
    }
    return a;
}

} // namespace

// The arrangements, in the units the shell scales uniformly. A mouse's
// screen shows the controls and read-outs in a column on the left and the
// four pictures in two rows beside them, the energies before contact above
// the carriers so that a learner reads the contact from its materials. A
// phone's shows the band diagram, the read-outs and the voltage control in
// its first screen (`fold`) and the other pictures below, where it scrolls.
ExploreFixedView MakeExploreFixedView() {
    ExploreFixedView v;
    // Translators: the name of the second screen, where any metal meets any semiconductor.
    v.name = Tr("Prozkoumat");
    v.arrangements.push_back(arrangement("desktop", 1280, 800, false, 800,
                                         {{Part::Controls, {0, 0, 320, 420}},
                                          {Part::ReadOuts, {0, 420, 320, 380}},
                                          {Part::Before, {320, 0, 480, 400}},
                                          {Part::Bands, {800, 0, 480, 400}},
                                          {Part::Carriers, {320, 400, 480, 400}},
                                          {Part::Characteristic, {800, 400, 480, 400}}}));
    v.arrangements.push_back(arrangement("tablet", 1024, 768, true, 768,
                                         {{Part::Controls, {0, 0, 300, 420}},
                                          {Part::ReadOuts, {0, 420, 300, 348}},
                                          {Part::Bands, {300, 0, 362, 384}},
                                          {Part::Before, {662, 0, 362, 384}},
                                          {Part::Characteristic, {300, 384, 362, 384}},
                                          {Part::Carriers, {662, 384, 362, 384}}}));
    v.arrangements.push_back(arrangement("phoneUpright", 390, 1560, true, 780,
                                         {{Part::Bands, {0, 0, 390, 300}},
                                          {Part::ReadOuts, {0, 300, 390, 160}},
                                          {Part::Controls, {0, 460, 390, 320}},
                                          {Part::Before, {0, 780, 390, 260}},
                                          {Part::Carriers, {0, 1040, 390, 260}},
                                          {Part::Characteristic, {0, 1300, 390, 260}}}));
    v.arrangements.push_back(arrangement("phoneSideways", 844, 780, true, 390,
                                         {{Part::Bands, {0, 0, 422, 390}},
                                          {Part::Controls, {422, 0, 422, 230}},
                                          {Part::ReadOuts, {422, 230, 422, 160}},
                                          {Part::Before, {0, 390, 281, 390}},
                                          {Part::Carriers, {281, 390, 281, 390}},
                                          {Part::Characteristic, {562, 390, 282, 390}}}));
    // A touch screen gets the arrangement nearest its shape (width ÷ height:
    // an upright phone about 0.46, a tablet 1.33, a phone sideways 2.16),
    // each bound where the ratios to both neighbours are equal.
    v.choice.mouse = 0;
    v.choice.touch = {{0.78, 2}, {1.70, 1}, {0, 3}};
    return v;
}
