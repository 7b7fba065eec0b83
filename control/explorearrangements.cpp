#include "exploresession.h"

#include "i18n/language.h"

#include <algorithm>
#include <string_view>

namespace {

using Part = ExplorePart;
using Pointer = ExploreChoiceRow::Pointer;

struct Placed {
    Part part;
    Rect rect;
};

ExploreArrangementView arrangement(std::string name, int width, int height, bool touch, int fold,
                                   int textHeight, std::initializer_list<Placed> parts,
                                   Rect captions = {}) {
    ExploreArrangementView a;
    a.name = std::move(name);
    a.width = width;
    a.height = height;
    a.forTouch = touch;
    a.fold = fold;
    a.textHeight = textHeight;
    a.captions = captions;
    for (const Placed& p : parts) {
        a.parts[static_cast<std::size_t>(p.part)] = p.rect;
    }
    return a;
}

bool takes(const ExploreChoiceRow& row, int width, int height, bool touch) {
    const bool pointer = row.pointer == Pointer::Any || (row.pointer == Pointer::Touch) == touch;
    return pointer && width >= row.minWidth && height >= row.minHeight &&
           (row.below == 0 || static_cast<double>(width) < row.below * height);
}

} // namespace

// The arrangements, in the units the shell scales uniformly. A mouse's
// screen shows the controls and read-outs in a column on the left and the
// four pictures in two rows beside them, the energies before contact above
// the carriers so that a learner reads the contact from its materials; a
// narrow window gets the same in fewer units, so that its text stays
// readable, and a projector in fewer still, so that the back of a classroom
// reads it (twice a unit's size at 1920 × 1080, as large as the lesson's
// explanations there). A tablet shows every control and read-out beside the
// pictures, none scrolled away. A phone's shows the band diagram, the
// read-outs and the voltage control (the first of the controls) in its first
// screen (`fold`) and the rest below, where the screen scrolls.
ExploreFixedView MakeExploreFixedView() {
    ExploreFixedView v;
    // Translators: the name of the second screen, where any metal meets any semiconductor.
    v.name = Tr("Prozkoumat");
    v.arrangements.push_back(arrangement("desktop", 1280, 800, false, 800, 14,
                                         {{Part::Controls, {0, 0, 320, 420}},
                                          {Part::ReadOuts, {0, 420, 320, 380}},
                                          {Part::Before, {320, 0, 480, 400}},
                                          {Part::Bands, {800, 0, 480, 400}},
                                          {Part::Carriers, {320, 400, 480, 400}},
                                          {Part::Characteristic, {800, 400, 480, 400}}}));
    v.arrangements.push_back(arrangement("tablet", 1024, 708, true, 708, 14,
                                         {{Part::Controls, {0, 0, 300, 440}},
                                          {Part::ReadOuts, {0, 440, 300, 268}},
                                          {Part::Bands, {300, 0, 362, 354}},
                                          {Part::Before, {662, 0, 362, 354}},
                                          {Part::Characteristic, {300, 354, 362, 354}},
                                          {Part::Carriers, {662, 354, 362, 354}}}));
    // Upright, the controls reach beyond the fold: held at their smallest
    // text on the smallest phones, their last rows come with the scroll.
    v.arrangements.push_back(arrangement("phoneUpright", 390, 1618, true, 780, 14,
                                         {{Part::Bands, {0, 0, 390, 288}},
                                          {Part::ReadOuts, {0, 288, 390, 120}},
                                          {Part::Controls, {0, 408, 390, 430}},
                                          {Part::Before, {0, 838, 390, 260}},
                                          {Part::Carriers, {0, 1098, 390, 260}},
                                          {Part::Characteristic, {0, 1358, 390, 260}}}));
    v.arrangements.push_back(arrangement("phoneSideways", 844, 780, true, 390, 14,
                                         {{Part::Bands, {0, 0, 422, 390}},
                                          {Part::Controls, {422, 0, 422, 230}},
                                          {Part::ReadOuts, {422, 230, 422, 160}},
                                          {Part::Before, {0, 390, 281, 390}},
                                          {Part::Carriers, {281, 390, 281, 390}},
                                          {Part::Characteristic, {562, 390, 282, 390}}}));
    v.arrangements.push_back(arrangement("tabletUpright", 768, 964, true, 964, 14,
                                         {{Part::Bands, {0, 0, 768, 330}},
                                          {Part::Controls, {0, 330, 384, 394}},
                                          {Part::ReadOuts, {384, 330, 384, 140}},
                                          {Part::Before, {384, 470, 384, 254}},
                                          {Part::Carriers, {0, 724, 384, 240}},
                                          {Part::Characteristic, {384, 724, 384, 240}}}));
    v.arrangements.push_back(arrangement("compact", 800, 540, false, 540, 14,
                                         {{Part::Controls, {0, 0, 280, 390}},
                                          {Part::ReadOuts, {0, 390, 280, 150}},
                                          {Part::Before, {280, 0, 260, 270}},
                                          {Part::Bands, {540, 0, 260, 270}},
                                          {Part::Carriers, {280, 270, 260, 270}},
                                          {Part::Characteristic, {540, 270, 260, 270}}}));
    v.arrangements.push_back(arrangement("projector", 960, 510, false, 510, 13,
                                         {{Part::Controls, {0, 0, 250, 290}},
                                          {Part::ReadOuts, {0, 290, 250, 220}},
                                          {Part::Before, {250, 0, 300, 270}},
                                          {Part::Bands, {550, 0, 410, 270}},
                                          {Part::Carriers, {250, 270, 355, 240}},
                                          {Part::Characteristic, {605, 270, 355, 240}}}));
    // A room wide enough for a class (a projector, a touch board, a large
    // monitor, even with the explanations below) gets the projector's
    // whatever works it; a mouse's window the desktop's where it shows at
    // nearly its size, the compact one where it is smaller. A tablet gets its own held either way;
    // any other touch screen the arrangement nearest its shape (width ÷ height: an upright phone
    // about 0.46, a tablet 1.33, a phone sideways 2.16), each bound where the ratios to both
    // neighbours are equal.
    const auto row = [&](Pointer pointer, int minWidth, int minHeight, double below,
                         std::string_view name) {
        const auto named =
            std::find_if(v.arrangements.begin(), v.arrangements.end(),
                         [&](const ExploreArrangementView& a) { return a.name == name; });
        return ExploreChoiceRow{pointer, minWidth, minHeight, below,
                                static_cast<int>(named - v.arrangements.begin())};
    };
    v.choice = {row(Pointer::Any, 1500, 700, 0, "projector"),
                row(Pointer::Mouse, 1200, 720, 0, "desktop"),
                row(Pointer::Mouse, 0, 0, 0, "compact"),
                row(Pointer::Touch, 700, 900, 1.0, "tabletUpright"),
                row(Pointer::Touch, 900, 600, 0, "tablet"),
                row(Pointer::Touch, 0, 0, 0.78, "phoneUpright"),
                row(Pointer::Touch, 0, 0, 1.70, "tablet"),
                row(Pointer::Touch, 0, 0, 0, "phoneSideways")};
    return v;
}

int ChooseExploreArrangement(const ExploreFixedView& fixed, int width, int height, bool touch) {
    for (const ExploreChoiceRow& row : fixed.choice) {
        if (takes(row, width, height, touch)) {
            return row.arrangement;
        }
    }
    return 0;
}

double ExploreFitScale(const ExploreArrangementView& arrangement, int width, int height) {
    if (arrangement.width <= 0 || arrangement.fold <= 0) {
        return 1;
    }
    return std::min(static_cast<double>(width) / arrangement.width,
                    static_cast<double>(height) / arrangement.fold);
}
