/*
 * Builds the whole Explore view from the state, the computed contact and the fixed arrangements.
 * MakeExploreView fills in controls, verdict and read-outs, then has record draw and sort the
 * pictures the arrangement shows, and puts the explanations in the same order. The announcement
 * comes last, because it is found by comparing the finished view with the one before. Nothing is
 * kept between calls: what changed is known only from `before`.
 */
#include "exploreview.h"

#include "exploreparts.h"
#include "exploresession.h"
#include "i18n/language.h"
#include "paint/explorepictures.h"

#include <algorithm>
#include <utility>

double FormationFraction(const ExploreState& state) {
    if (state.formed) {
        return 1.0;
    }
    if (!state.forming) {
        return 0.0;
    }
    // The cast keeps the division from being a whole-number one: tick 3 of 12 gives 0.25, where
    // integers would give 0 until the end.
    return static_cast<double>(state.formationTick) / kExploreFormationTicks;
}

ExploreContact ComputeExploreContact(const ContactSettings& settings) {
    ExploreContact c;
    // The figures come first, because the profile and the characteristic are both computed from
    // them.
    c.figures = ComputeContact(settings);
    c.profile = ComputeProfile(c.figures);
    c.characteristic = ComputeCharacteristic(c.figures);
    return c;
}

namespace {

// The pointer leads into the view's own list, so it holds only as long as that view does. Null
// means that no read-out has this id.
const ExploreReadOut* readOut(const ExploreView& view, std::string_view id) {
    for (const ExploreReadOut& r : view.readOuts) {
        if (r.id == id) {
            return &r;
        }
    }
    return nullptr;
}

// What a screen reader should hear of the change from `before`: the contact
// coming or going, a verdict that turned, and under a new voltage the
// current, which the voltage control's own value does not say.
std::string announcement(const ExploreView& now, const ExploreView& before) {
    // The first test that fits decides, so a contact coming or going is told before any change of
    // settings made in the same call.
    if (now.formed && !before.formed) {
        return FillIn(Tr("Kontakt vznikl. %s"), now.verdict);
    }
    // `!before.formed` keeps a step back from the formed contact silent: it returns to forming,
    // but no new formation has started.
    if (now.forming && !before.forming && !before.formed) {
        return std::string(Tr("Vzniká kontakt."));
    }
    if (!now.formed && !now.forming && (before.formed || before.forming)) {
        return std::string(Tr("Kov a polovodič jsou opět od sebe."));
    }
    // A new material, type or doping: the verdict and the barrier it gives,
    // which the choice's own value does not say.
    if (now.settings.metal != before.settings.metal ||
        now.settings.semiconductor != before.settings.semiconductor ||
        now.settings.type != before.settings.type ||
        now.settings.dopingIndex != before.settings.dopingIndex) {
        const ExploreReadOut* barrier = readOut(now, "phiB");
        // This dash must stay the same as the one ExploreReadOuts writes for a missing value. On
        // an ohmic contact the barrier has none, and the verdict is read alone.
        return barrier != nullptr && barrier->value != "—"
                   ? now.verdict + ' ' + barrier->accessibleText
                   : now.verdict;
    }
    if (now.formed && now.settings.voltageStep != before.settings.voltageStep) {
        if (const ExploreReadOut* current = readOut(now, "current")) {
            return current->accessibleText;
        }
    }
    return {};
}

// Each picture the arrangement shows, drawn at its size there.
void record(std::vector<ExplorePicture>& pictures, const ExploreState& state,
            const ExploreContact& contact, const ExploreArrangementView& arrangement) {
    ExplorePictureInput in;
    in.figures = &contact.figures;
    in.profile = &contact.profile;
    in.characteristic = &contact.characteristic;
    in.formation = FormationFraction(state);
    in.labels = state.switches.labels;
    std::vector<ExplorePicture> shown;
    for (ExplorePicture& picture : pictures) {
        const Rect& r = arrangement.parts[static_cast<std::size_t>(picture.part)];
        // A part of zero size is not shown here, so its picture is neither drawn nor kept in the
        // view.
        if (r.width <= 0 || r.height <= 0) {
            continue;
        }
        switch (picture.part) {
        case ExplorePart::Before:
            picture.list = DrawEnergiesBeforeContact(in, r.width, r.height);
            break;
        case ExplorePart::Bands:
            picture.list = DrawBandDiagram(in, r.width, r.height);
            break;
        case ExplorePart::Carriers:
            picture.list = DrawCarrierConcentrations(in, r.width, r.height);
            break;
        // The characteristic is drawn by default, so a new picture part needs a case of its own
        // above or it would get this drawing.
        default:
            picture.list = DrawCharacteristic(in, r.width, r.height);
            break;
        }
        shown.push_back(std::move(picture));
    }
    // Read as the eye reads the screen: row by row, left to right.
    const auto place = [&](const ExplorePicture& p) {
        const Rect& r = arrangement.parts[static_cast<std::size_t>(p.part)];
        // Pairs compare the top first and the left only when the tops are equal: (0, 400) comes
        // before (300, 0). Pictures belong to one row only if their tops match exactly.
        return std::pair(r.top, r.left);
    };
    std::stable_sort(
        shown.begin(), shown.end(),
        [&](const ExplorePicture& a, const ExplorePicture& b) { return place(a) < place(b); });
    pictures = std::move(shown);
}

// The explanations in the order of the pictures shown.
std::vector<Caption> inPicturesOrder(std::vector<Caption> captions,
                                     const std::vector<ExplorePicture>& pictures) {
    std::vector<Caption> ordered;
    // A caption whose picture is not shown finds no match and is dropped, so no explanation refers
    // to something absent from the screen.
    for (const ExplorePicture& picture : pictures) {
        for (Caption& c : captions) {
            if (c.part == static_cast<int>(picture.part)) {
                ordered.push_back(std::move(c));
            }
        }
    }
    return ordered;
}

} // namespace

ExploreView MakeExploreView(const ExploreState& state, const ExploreContact& contact,
                            const ExploreFixedView& fixed, const ExploreView* before) {
    ExploreView v;
    v.settings = state.settings;
    v.formed = state.formed;
    v.forming = state.forming;
    v.controls = ExploreControls(state);
    v.verdictRuns = VerdictRuns(contact.figures);
    v.verdict = draw::PlainText(v.verdictRuns);
    v.readOuts = ExploreReadOuts(state, contact.figures);
    v.pictures = DescribedPictures(state, contact);
    // This has to run before the captions are ordered, since it removes the hidden pictures and
    // sorts the rest.
    record(v.pictures, state, contact,
           fixed.arrangements[static_cast<std::size_t>(state.arrangement)]);
    if (state.switches.explanations) {
        v.captions = inPicturesOrder(ExploreCaptions(state, contact.figures), v.pictures);
    }
    // The slowdown stretches the interval: a factor of 4 makes 250 ms into 1000 ms. The timer runs
    // only while a formation is under way and not paused.
    v.timer = {kExploreTickInterval * state.pace.slowdown, state.forming && !state.pace.paused};
    v.pace = state.pace;
    v.switches = state.switches;
    v.arrangement = state.arrangement;
    v.link = ExploreLink(state);
    // These values are matched by position, so their order must follow the members of the
    // structure they fill.
    v.tools = LessonToolStates({state.pace.paused, state.pace.slowdown, state.pace.canStepBack,
                                state.pace.canStepForward, state.switches.labels,
                                state.switches.explanations, state.switches.largeCaptions,
                                state.switches.fullScreen, true});
    // The announcement reads the new verdict, settings and read-outs, so all of them must be in
    // place by now.
    if (before != nullptr) {
        v.announcement = announcement(v, *before);
    }
    return v;
}
