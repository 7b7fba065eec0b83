#include "session.h"

#include "handlers.h"
#include "model/startup.h"

#include <algorithm>

namespace {

using Kind = SessionEvent::Kind;

void runHandler(Simulation& sim, Kind kind, std::int32_t value) {
    switch (kind) {
    case Kind::Button1Click:
        Button1Click(sim);
        break;
    case Kind::ScrollBarPosition:
        SetScrollBarPosition(sim, value);
        break;
    case Kind::Timer1Tick:
        Timer1Timer(sim);
        break;
    case Kind::Timer2Tick:
        Timer2Timer(sim);
        break;
    }
}

bool isTick(Kind kind) {
    return kind == Kind::Timer1Tick || kind == Kind::Timer2Tick;
}

// The formation stops its timer on its 11th tick; a bound keeps a fault in it
// from hanging the program.
constexpr int kFormationTickLimit = 64;

} // namespace

Simulation ReplayLog(const std::vector<SessionEvent>& log) {
    Simulation sim;
    FormCreate(sim);
    for (const SessionEvent& event : log) {
        const std::int32_t times = isTick(event.kind) ? event.value : 1;
        for (std::int32_t n = 0; n < times; ++n) {
            runHandler(sim, event.kind, event.value);
        }
    }
    return sim;
}

Session::Session() {
    FormCreate(sim);
    afterAction = sim;
    simRepaints = {sim.paintBox1Repaints, sim.paintBox2Repaints};
    repaints = simRepaints;
    shown = MakeStateView(sim, nullptr, pace());
}

bool Session::button1Click() {
    Button1Click(sim);
    recordAction({Kind::Button1Click, 0});
    refresh(false);
    return true;
}

bool Session::setScrollBarPosition(std::int32_t position) {
    if (!SetScrollBarPosition(sim, position)) {
        refresh(false);
        return false;
    }
    recordAction({Kind::ScrollBarPosition, sim.scrollBar.position});
    refresh(false);
    return true;
}

bool Session::timer1Tick() {
    if (!sim.timer1.enabled || held(Kind::Timer1Tick)) {
        refresh(false);
        return false;
    }
    runTick(Kind::Timer1Tick);
    refresh(false);
    return true;
}

bool Session::timer2Tick() {
    if (!sim.timer2.enabled || held(Kind::Timer2Tick)) {
        refresh(false);
        return false;
    }
    runTick(Kind::Timer2Tick);
    refresh(false);
    return true;
}

void Session::pause() {
    isPaused = true;
    refresh(false);
}

void Session::resume() {
    isPaused = false;
    refresh(false);
}

bool Session::stepForward() {
    for (Kind tick : {Kind::Timer2Tick, Kind::Timer1Tick}) {
        if (held(tick)) {
            runTick(tick);
            refresh(false);
            return true;
        }
    }
    refresh(false);
    return false;
}

bool Session::canStepForward() const {
    return held(Kind::Timer2Tick) || held(Kind::Timer1Tick);
}

bool Session::canStepBack() const {
    if (ticksSinceAction == 0) {
        return false;
    }
    // Under reduced motion alone only the current waits for the learner; a
    // formation tick taken back would run on by itself.
    return isPaused || (lessMotion && events.back().kind == Kind::Timer1Tick);
}

bool Session::stepBack() {
    if (!canStepBack()) {
        refresh(false);
        return false;
    }
    if (--events.back().value == 0) {
        events.pop_back();
    }
    --ticksSinceAction;
    const auto kept = static_cast<std::size_t>(ticksSinceAction / kTicksPerCheckpoint);
    checkpoints.resize(kept);
    sim = kept == 0 ? afterAction : checkpoints[kept - 1];
    // The ticks after that copy, run again in the order the log keeps them.
    std::int32_t skip = static_cast<std::int32_t>(kept) * kTicksPerCheckpoint;
    std::int32_t left = ticksSinceAction - skip;
    for (std::size_t i = actionEnd; i < events.size() && left > 0; ++i) {
        const SessionEvent& run = events[i];
        const std::int32_t skipped = std::min(skip, run.value);
        skip -= skipped;
        const std::int32_t taken = std::min(left, run.value - skipped);
        for (std::int32_t n = 0; n < taken; ++n) {
            runHandler(sim, run.kind, 0);
        }
        left -= taken;
    }
    refresh(true);
    return true;
}

bool Session::setSlowdown(int slowdown) {
    if (slowdown != 1 && slowdown != 2 && slowdown != 4) {
        refresh(false);
        return false;
    }
    factor = slowdown;
    refresh(false);
    return true;
}

void Session::setReducedMotion(bool on) {
    lessMotion = on;
    refresh(false);
}

void Session::setLabelsShown(bool on) {
    shownSwitches.labels = on;
    refresh(false);
}

void Session::setExplanationsShown(bool on) {
    shownSwitches.explanations = on;
    refresh(false);
}

void Session::setLargeCaptions(bool on) {
    shownSwitches.largeCaptions = on;
    refresh(false);
}

void Session::setFullScreen(bool on) {
    shownSwitches.fullScreen = on;
    refresh(false);
}

void Session::openAt(std::int32_t step) {
    sim = Simulation();
    FormCreate(sim);
    events.clear();
    Button1Click(sim);
    recordAction({Kind::Button1Click, 0});
    for (int tick = 0; tick < kFormationTickLimit && sim.timer2.enabled; ++tick) {
        runTick(Kind::Timer2Tick);
    }
    if (SetScrollBarPosition(sim, step)) {
        recordAction({Kind::ScrollBarPosition, sim.scrollBar.position});
    }
    // Opened at 0 V no scroll change ends the formation's ticks, yet the
    // learner never saw them: no step back leads into them.
    startTicksHere();
    refresh(true, true);
}

bool Session::held(Kind tick) const {
    if (tick == Kind::Timer2Tick) {
        return sim.timer2.enabled && isPaused;
    }
    return sim.timer1.enabled && (isPaused || lessMotion);
}

void Session::runTick(Kind tick) {
    runHandler(sim, tick, 0);
    if (events.size() > actionEnd && events.back().kind == tick) {
        ++events.back().value;
    } else {
        events.push_back({tick, 1});
    }
    ++ticksSinceAction;
    if (ticksSinceAction % kTicksPerCheckpoint == 0) {
        checkpoints.push_back(sim);
    }
}

void Session::recordAction(SessionEvent event) {
    events.push_back(event);
    startTicksHere();
}

void Session::startTicksHere() {
    actionEnd = events.size();
    afterAction = sim;
    ticksSinceAction = 0;
    checkpoints.clear();
}

Pace Session::pace() const {
    return {isPaused, factor, lessMotion, canStepForward(), canStepBack()};
}

void Session::refresh(bool replaced, bool first) {
    const std::array<std::uint64_t, 2> now{sim.paintBox1Repaints, sim.paintBox2Repaints};
    for (std::size_t box = 0; box < now.size(); ++box) {
        if (replaced || now[box] != simRepaints[box]) {
            ++repaints[box];
        }
    }
    simRepaints = now;
    StateView next = MakeStateView(sim, first ? nullptr : &shown, pace(), shownSwitches);
    next.repaints = repaints;
    shown = std::move(next);
}
