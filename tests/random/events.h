#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Simulation;

// Everything a person and the clock can do to the window, as the event loop
// delivers it: one event at a time, never overlapping.
enum class Action : std::uint8_t {
    Click,      // START or STOP, whatever the caption says
    Timer1Tick, // one tick of the current flow
    Timer2Tick, // one tick of the contact formation
    StepLeft,   // the scroll bar one step towards −2.0 V
    StepRight,  // the scroll bar one step towards +0.4 V
    Home,       // the scroll bar to −2.0 V
    End,        // the scroll bar to +0.4 V
    Jump,       // the thumb dragged straight to `target`
};

struct Event {
    Action action = Action::Click;
    std::int8_t target = 0; // Jump only: the scroll position dragged to
    // How the window receives it (key, arrow click, wheel …); the
    // simulation alone ignores it.
    std::uint8_t via = 0;
    bool operator==(const Event&) const = default;
};

// A small generator with a fixed, documented sequence for every seed, so a
// seed printed by a failing run reproduces the same events anywhere.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state(seed) {}
    std::uint64_t next();
    // Uniform in 0 … n − 1.
    std::uint32_t below(std::uint32_t n);
    // True with probability perMille / 1000.
    bool chance(std::uint32_t perMille) { return below(1000) < perMille; }

  private:
    std::uint64_t state;
};

// Whether the event loop can deliver the event in this state: a timer ticks
// only while it runs, and the scroll bar moves only while it is enabled.
bool allowed(const Simulation& sim, const Event& event);

// Picks the next event among those allowed. Long calm stretches of current
// flow alternate with restless clicking; the mood is drawn anew at each START.
class EventSource {
  public:
    explicit EventSource(std::uint64_t seed) : rng(seed) {}
    Event next(const Simulation& sim);
    Rng& random() { return rng; }

  private:
    Rng rng;
    bool calm = false;
};

// Delivers the event to the simulation as the window would.
void apply(Simulation& sim, const Event& event);

// How an event is named in a report, e.g. "Jump -15".
using EventNamer = std::string (*)(const Event&);
std::string eventName(const Event& event);

// "START/STOP, Timer2 x11, Jump -15, Right": runs of the same event folded.
std::string describe(const std::vector<Event>& events, EventNamer name = eventName);
