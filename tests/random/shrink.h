#pragma once

#include "events.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// What replaying a list of events from a freshly created window gave.
struct Outcome {
    // The name of the first invariant broken, or empty.
    std::string failure;
    // The events actually delivered, up to and including the one after which
    // the invariant broke. Events the state did not allow at their turn (a
    // tick of a stopped timer, a step of a disabled scroll bar) are left out.
    std::vector<Event> delivered;
};

using Replay = std::function<Outcome(const std::vector<Event>&)>;

// The part of a failure message that names the invariant, without what was found.
std::string invariantName(const std::string& failure);

// Cuts a failing list down until removing any single event would lose the
// failure of the same invariant (delta debugging). Stops early, with the
// shortest list found so far, once `budget` has passed.
std::vector<Event> shrink(const std::vector<Event>& failing, const std::string& failure,
                          const Replay& replay,
                          std::chrono::steady_clock::duration budget = std::chrono::seconds(120));

// The report of a failing run: the seed, the invariant, and the shortest list
// of events that reproduces it.
std::string failureReport(std::uint64_t seed, const std::string& failure,
                          const std::vector<Event>& shortest, EventNamer name = eventName);
