/*
 * Generates random events, applies them to a Simulation and prints them for reports.
 * EventSource::next looks at which timers and controls are enabled to tell the stage of the
 * exercise, then draws an event that fits it; apply passes the event on to the program's own
 * handlers. The draws come from one Rng, so the same seed with the same sequence of simulation
 * states gives the same events, and an added or reordered draw changes what follows for a given
 * seed.
 */
#include "events.h"

#include "control/handlers.h"
#include "model/layout.h"
#include "model/simulation.h"

#include <array>
#include <utility>

// SplitMix64: one multiply-xorshift chain per number, the same on every
// compiler and standard library.
std::uint64_t Rng::next() {
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint32_t Rng::below(std::uint32_t n) {
    // The upper 32 bits are treated as a fraction of 2^32 and scaled by n, which cannot overflow
    // 64 bits. With n = 1000, an upper half of 0x80000000 gives 500.
    return static_cast<std::uint32_t>((next() >> 32) * n >> 32);
}

bool allowed(const Simulation& sim, const Event& event) {
    switch (event.action) {
    case Action::Click:
        return true;
    case Action::Timer1Tick:
        return sim.timer1.enabled;
    case Action::Timer2Tick:
        return sim.timer2.enabled;
    case Action::StepLeft:
    case Action::StepRight:
    case Action::Home:
    case Action::End:
    case Action::Jump:
        return sim.scrollBar.enabled;
    }
    return false;
}

Event EventSource::next(const Simulation& sim) {
    Event event;
    event.via = static_cast<std::uint8_t>(rng.below(256));
    if (sim.timer2.enabled) {
        // STOP now and then in the middle of the formation.
        event.action = rng.chance(40) ? Action::Click : Action::Timer2Tick;
        return event;
    }
    if (!sim.scrollBar.enabled) {
        // Idle: the button is all there is. The mood of the coming lesson is
        // drawn here.
        calm = rng.chance(300);
        event.action = Action::Click;
        return event;
    }
    // Formed. Relative weights; a timer ticks only while it runs. A calm
    // lesson leaves the current flowing for thousands of ticks.
    const std::uint32_t tick = sim.timer1.enabled ? (calm ? 30000 : 450) : 0;
    const std::array<std::pair<Action, std::uint32_t>, 7> weights{{
        {Action::Click, calm ? 1U : 15U},
        {Action::Timer1Tick, tick},
        {Action::StepLeft, calm ? 10U : 160U},
        {Action::StepRight, calm ? 14U : 180U},
        {Action::Home, calm ? 1U : 20U},
        {Action::End, calm ? 3U : 30U},
        {Action::Jump, calm ? 4U : 60U},
    }};
    std::uint32_t total = 0;
    for (const auto& [action, weight] : weights) {
        total += weight;
    }
    // Walks the table, taking off weights until the pick falls inside one. With restless weights
    // and timer1 stopped the total is 465; a pick of 100 loses 15 for Click and 0 for Timer1Tick,
    // and the remaining 85 is below 160, so StepLeft. A zero weight can never be picked.
    std::uint32_t pick = rng.below(total);
    for (const auto& [action, weight] : weights) {
        if (pick < weight) {
            event.action = action;
            break;
        }
        pick -= weight;
    }
    if (event.action == Action::Jump) {
        event.target = static_cast<std::int8_t>(
            kScrollMin + static_cast<int>(rng.below(kScrollMax - kScrollMin + 1)));
    }
    return event;
}

void apply(Simulation& sim, const Event& event) {
    switch (event.action) {
    case Action::Click:
        Button1Click(sim);
        break;
    case Action::Timer1Tick:
        Timer1Timer(sim);
        break;
    case Action::Timer2Tick:
        Timer2Timer(sim);
        break;
    case Action::StepLeft:
        // Not clamped here: at kScrollMin this asks for one position less, and checkStep expects
        // the scroll bar to stay where it is.
        SetScrollBarPosition(sim, sim.scrollBar.position - 1);
        break;
    case Action::StepRight:
        SetScrollBarPosition(sim, sim.scrollBar.position + 1);
        break;
    case Action::Home:
        SetScrollBarPosition(sim, kScrollMin);
        break;
    case Action::End:
        SetScrollBarPosition(sim, kScrollMax);
        break;
    case Action::Jump:
        SetScrollBarPosition(sim, event.target);
        break;
    }
}

std::string eventName(const Event& event) {
    switch (event.action) {
    case Action::Click:
        return "START/STOP";
    case Action::Timer1Tick:
        return "Timer1";
    case Action::Timer2Tick:
        return "Timer2";
    case Action::StepLeft:
        return "Left";
    case Action::StepRight:
        return "Right";
    case Action::Home:
        return "Home";
    case Action::End:
        return "End";
    case Action::Jump:
        return "Jump " + std::to_string(event.target);
    }
    return "?";
}

std::string describe(const std::vector<Event>& events, EventNamer name) {
    std::string text;
    for (std::size_t i = 0; i < events.size();) {
        const std::string current = name(events[i]);
        std::size_t run = 1;
        // Runs are compared by name, so with eventName two events that differ only in via fold
        // together, while jumps to different targets stay apart.
        while (i + run < events.size() && name(events[i + run]) == current) {
            ++run;
        }
        if (!text.empty()) {
            text += ", ";
        }
        text += current;
        if (run > 1) {
            text += " x" + std::to_string(run);
        }
        i += run;
    }
    return text;
}
