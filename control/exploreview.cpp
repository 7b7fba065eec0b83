#include "exploreview.h"

#include "exploreparts.h"
#include "exploresession.h"
#include "i18n/language.h"

double FormationFraction(const ExploreState& state) {
    if (state.formed) {
        return 1.0;
    }
    if (!state.forming) {
        return 0.0;
    }
    return static_cast<double>(state.formationTick) / kExploreFormationTicks;
}

ExploreContact ComputeExploreContact(const ContactSettings& settings) {
    ExploreContact c;
    c.figures = ComputeContact(settings);
    c.profile = ComputeProfile(c.figures);
    c.characteristic = ComputeCharacteristic(c.figures);
    return c;
}

namespace {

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
    if (now.formed && !before.formed) {
        return FillIn(Tr("Kontakt vznikl. %s"), now.verdict);
    }
    if (now.forming && !before.forming && !before.formed) {
        return std::string(Tr("Vzniká kontakt."));
    }
    if (!now.formed && !now.forming && (before.formed || before.forming)) {
        return std::string(Tr("Kov a polovodič jsou opět od sebe."));
    }
    if (now.verdict != before.verdict) {
        return now.verdict;
    }
    if (now.formed && now.settings.voltageStep != before.settings.voltageStep) {
        if (const ExploreReadOut* current = readOut(now, "current")) {
            return current->accessibleText;
        }
    }
    return {};
}

} // namespace

ExploreView MakeExploreView(const ExploreState& state, const ExploreContact& contact,
                            const ExploreFixedView& fixed, const ExploreView* before) {
    ExploreView v;
    v.settings = state.settings;
    v.formed = state.formed;
    v.forming = state.forming;
    v.controls = ExploreControls(state);
    v.verdict = VerdictText(contact.figures);
    v.readOuts = ExploreReadOuts(state, contact.figures);
    v.pictures = DescribedPictures(state, contact);
    if (state.switches.explanations) {
        v.captions = ExploreCaptions(state, contact.figures);
    }
    v.timer = {kExploreTickInterval * state.pace.slowdown, state.forming && !state.pace.paused};
    v.pace = state.pace;
    v.switches = state.switches;
    v.arrangement = state.arrangement;
    (void)fixed;
    v.link = ExploreLink(state);
    v.tools = LessonToolStates({state.pace.paused, state.pace.slowdown, state.pace.canStepBack,
                                state.pace.canStepForward, state.switches.labels,
                                state.switches.explanations, state.switches.largeCaptions,
                                state.switches.fullScreen, true});
    if (before != nullptr) {
        v.announcement = announcement(v, *before);
    }
    return v;
}
