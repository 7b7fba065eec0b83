#pragma once

#include "shrink.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Replays events on a freshly created simulation, checking every invariant
// after each event delivered.
Outcome replayCore(const std::vector<Event>& events);

// How many events the random runs deliver in all: KOV_RANDOM_EVENTS from the
// environment if set, otherwise `fallback`.
std::size_t eventBudget(std::size_t fallback);

// The seeds every run goes through, fixed so that a failure in CI can be
// replayed anywhere.
const std::vector<std::uint64_t>& fixedSeeds();
