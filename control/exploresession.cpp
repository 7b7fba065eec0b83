/*
 * Holds the Explore screen's state and turns each input into a new view. The contact is apart,
 * forming or formed: pressStart begins or undoes the formation, and ticks or steps carry it on. A
 * change of settings goes through settle, which stores them and recomputes the contact, then
 * startTicksHere, which ends what a step back may undo, and last refresh. That order matters,
 * because refresh builds the view from the state, the computed contact and the tick count as they
 * stand. The free functions at the end reduce the state to what a link carries.
 */
#include "exploresession.h"

#include <algorithm>

namespace {

// The item is compared only after both range tests have passed, so an index outside the array is
// never read. Picking the item already held counts as no change.
template <typename Item, std::size_t N>
bool chooseFrom(const std::array<Item, N>& items, std::int32_t index, Item& into) {
    if (index < 0 || static_cast<std::size_t>(index) >= N || items[index] == into) {
        return false;
    }
    into = items[static_cast<std::size_t>(index)];
    return true;
}

} // namespace

ExploreSession::ExploreSession() : fixed(MakeExploreFixedView()) {
    // The settings are compared with themselves here, but the characteristic has no points yet, so
    // settle still computes everything.
    settle(state.settings);
    refresh(true);
}

bool ExploreSession::choose(std::string_view controlId, std::int32_t value) {
    // The choice is tried on a copy, so a refused value or an unknown id leaves the state
    // untouched.
    ContactSettings next = state.settings;
    bool changed = false;
    if (controlId == "metal") {
        changed = chooseFrom(kMetals, value, next.metal);
    } else if (controlId == "semiconductor") {
        changed = chooseFrom(kSemiconductors, value, next.semiconductor);
    } else if (controlId == "type") {
        changed = chooseFrom(kDopingTypes, value, next.type);
    } else if (controlId == "doping") {
        // Both ends of the grid are allowed. A value beyond them is refused, not clamped: on a
        // grid of 0 … 40, 41 changes nothing.
        changed = value >= kDopingIndexMin && value <= kDopingIndexMax && value != next.dopingIndex;
        next.dopingIndex = changed ? value : next.dopingIndex;
    } else if (controlId == "voltage") {
        // The voltage works only across a contact that has formed.
        changed = state.formed && value >= kVoltageStepMin && value <= kVoltageStepMax &&
                  value != next.voltageStep;
        next.voltageStep = changed ? value : next.voltageStep;
    }
    if (!changed) {
        // Even a refused call makes the view anew. Compared with an equal view it announces
        // nothing, so the previous announcement is not left standing.
        refresh();
        return false;
    }
    settle(next);
    startTicksHere();
    refresh();
    return true;
}

bool ExploreSession::pressStart() {
    ContactSettings next = state.settings;
    // START and STOP both go back to 0 V, which keeps the rule that the voltage is 0 until the
    // contact has formed.
    next.voltageStep = 0;
    if (state.formed || state.forming) {
        state.formed = state.forming = false;
    } else {
        state.forming = true;
    }
    state.formationTick = 0;
    settle(next);
    startTicksHere();
    refresh();
    return true;
}

bool ExploreSession::tick() {
    // A tick that arrives after a pause or a STOP is dropped, so the formation cannot run on while
    // it is held.
    if (!state.forming || state.pace.paused) {
        refresh();
        return false;
    }
    advance();
    refresh();
    return true;
}

// The caller checks that a formation is running. With 12 ticks, the eleventh leaves the contact
// forming and the twelfth makes it formed. Both counters rise together, so that stepBack can lower
// them together.
void ExploreSession::advance() {
    ++state.formationTick;
    state.formed = state.formationTick >= kExploreFormationTicks;
    state.forming = !state.formed;
    ++ticksSinceAction;
}

void ExploreSession::pause() {
    state.pace.paused = true;
    refresh();
}

void ExploreSession::resume() {
    state.pace.paused = false;
    refresh();
}

bool ExploreSession::held() const {
    return state.forming && state.pace.paused;
}

bool ExploreSession::stepForward() {
    if (!held()) {
        refresh();
        return false;
    }
    advance();
    refresh();
    return true;
}

bool ExploreSession::stepBack() {
    // held() would be too strict here: once the last tick has formed the contact, `forming` is
    // false, yet that tick may be taken back, from 12 to 11. A change of settings zeroes the
    // count, so a contact that was given a voltage cannot be stepped back into forming.
    if (!state.pace.paused || ticksSinceAction == 0) {
        refresh();
        return false;
    }
    --ticksSinceAction;
    --state.formationTick;
    state.formed = false;
    state.forming = true;
    refresh();
    return true;
}

bool ExploreSession::setSlowdown(int factor) {
    if (factor != 1 && factor != 2 && factor != 4) {
        refresh();
        return false;
    }
    state.pace.slowdown = factor;
    refresh();
    return true;
}

void ExploreSession::setReducedMotion(bool on) {
    state.pace.reducedMotion = on;
    refresh();
}

void ExploreSession::setLabelsShown(bool on) {
    state.switches.labels = on;
    refresh();
}

void ExploreSession::setExplanationsShown(bool on) {
    state.switches.explanations = on;
    refresh();
}

void ExploreSession::setLargeCaptions(bool on) {
    state.switches.largeCaptions = on;
    refresh();
}

void ExploreSession::setFullScreen(bool on) {
    state.switches.fullScreen = on;
    refresh();
}

bool ExploreSession::setArrangement(int index) {
    // MakeExploreView uses the index without a check, so the range is kept here.
    if (index < 0 || index >= static_cast<int>(fixed.arrangements.size()) ||
        index == state.arrangement) {
        refresh();
        return false;
    }
    state.arrangement = index;
    refresh();
    return true;
}

bool ExploreSession::fitTo(int width, int height, bool touch) {
    const int chosen = ChooseExploreArrangement(fixed, width, height, touch);
    if (chosen == state.arrangement) {
        return false;
    }
    return setArrangement(chosen);
}

bool ExploreSession::fitWindowTo(int width, int height) {
    int chosen = -1;
    for (const ExploreChoiceRow& row : fixed.choice) {
        if (row.pointer == ExploreChoiceRow::Pointer::Touch) {
            continue;
        }
        const ExploreArrangementView& a =
            fixed.arrangements[static_cast<std::size_t>(row.arrangement)];
        // Noted before the test for room, so when no arrangement fits, the last row open to a
        // mouse stays chosen. It is -1 only if there is no such row. The row's own minimum sizes
        // play no part here.
        chosen = row.arrangement;
        if (a.width <= width && a.height <= height && a.textHeight >= kExploreSmallestText) {
            break;
        }
    }
    if (chosen < 0 || chosen == state.arrangement) {
        return false;
    }
    return setArrangement(chosen);
}

void ExploreSession::openAt(const ContactSettings& settings, bool formed) {
    ContactSettings next = settings;
    // Values from outside are clamped, where choose would refuse them: on a grid of 0 … 40, a
    // doping index of 55 opens as 40.
    next.dopingIndex = std::clamp(next.dopingIndex, kDopingIndexMin, kDopingIndexMax);
    next.voltageStep = formed ? std::clamp(next.voltageStep, kVoltageStepMin, kVoltageStepMax) : 0;
    state.formed = formed;
    state.forming = false;
    state.formationTick = 0;
    settle(next);
    startTicksHere();
    refresh(true);
}

void ExploreSession::settle(const ContactSettings& settings) {
    // This must be read before the new settings overwrite the old ones, or the materials would
    // always seem unchanged and the characteristic would go stale.
    const bool sameMaterials = settings.metal == state.settings.metal &&
                               settings.semiconductor == state.settings.semiconductor &&
                               settings.type == state.settings.type &&
                               settings.dopingIndex == state.settings.dopingIndex;
    state.settings = settings;
    // The characteristic does not depend on the voltage: a new voltage only
    // moves the operating point along it.
    if (sameMaterials && !computed.characteristic.points.empty()) {
        computed.figures = ComputeContact(settings);
        computed.profile = ComputeProfile(computed.figures);
    } else {
        computed = ComputeExploreContact(settings);
    }
}

void ExploreSession::startTicksHere() {
    ticksSinceAction = 0;
}

void ExploreSession::refresh(bool quiet) {
    // Both flags are set before the view is made, since it copies them into its pace and its
    // tools.
    state.pace.canStepForward = held();
    state.pace.canStepBack = state.pace.paused && ticksSinceAction > 0;
    // The view shown until now is what the new one is compared with, so it is replaced only
    // afterwards.
    ExploreView next = MakeExploreView(state, computed, fixed, quiet ? nullptr : &shown);
    shown = std::move(next);
}

Moment ExploreMoment(const ExploreState& state) {
    Moment m;
    m.screen = Screen::Explore;
    m.contact = state.settings;
    m.contactFormed = state.formed;
    if (!state.formed) {
        m.contact.voltageStep = 0;
    }
    m.labels = state.switches.labels;
    m.explanations = state.switches.explanations;
    m.largeCaptions = state.switches.largeCaptions;
    return m;
}

std::string ExploreLink(const ExploreState& state) {
    return MomentQuery(ExploreMoment(state));
}
