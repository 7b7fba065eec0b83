#pragma once

#include "shrink.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Replays events on a freshly created simulation, checking every invariant
// after each event delivered.
Outcome replayCore(const std::vector<Event>& events);

// How many events a random run delivers in all: the number in the
// environment variable `variable` if set, otherwise `fallback`.
std::size_t eventBudget(const char* variable, std::size_t fallback);

// The seeds every run goes through, fixed so that a failure in CI can be
// replayed anywhere.
const std::vector<std::uint64_t>& fixedSeeds();
