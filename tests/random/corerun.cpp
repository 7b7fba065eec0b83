/*
 * Replays a list of events against a new Simulation while a Lesson tracks where the exercise
 * should stand, and stops at the first broken rule. An event passes through allowed, apply,
 * Lesson::follow and then the two checks, so the Lesson has already advanced when the state is
 * compared with it. The event budget and the fixed seeds for random runs also come from here.
 */
#include "corerun.h"

#include "invariants.h"
#include "model/startup.h"

#include <cstdlib>
#include <string>

Outcome replayCore(const std::vector<Event>& events) {
    Simulation sim;
    FormCreate(sim);
    const Invariants invariants(sim);
    Lesson lesson;
    Outcome outcome;
    for (const Event& event : events) {
        // Events impossible in the present state are dropped and not recorded, so delivered holds
        // just what ran, the failing event last.
        if (!allowed(sim, event)) {
            continue;
        }
        const Simulation before = sim;
        apply(sim, event);
        lesson.follow(event);
        outcome.delivered.push_back(event);
        outcome.failure = Invariants::checkStep(before, sim, event);
        if (outcome.failure.empty()) {
            outcome.failure = invariants.check(sim, lesson);
        }
        if (!outcome.failure.empty()) {
            break;
        }
    }
    return outcome;
}

std::size_t eventBudget(const char* variable, std::size_t fallback) {
    if (const char* text = std::getenv(variable)) {
        const unsigned long long value = std::strtoull(text, nullptr, 10);
        if (value > 0) {
            return static_cast<std::size_t>(value);
        }
    }
    return fallback;
}

const std::vector<std::uint64_t>& fixedSeeds() {
    static const std::vector<std::uint64_t> seeds{
        1,          2,          3,          42,         1989,       20240901,           0xC0FFEE,
        0xB0A710,   0x5EED0001, 0x5EED0002, 0x5EED0003, 0x5EED0004, 0x0123456789ABCDEF, 0xFEDCBA98,
        0x1F2E3D4C, 0x7777777,
    };
    return seeds;
}
