/*
 * Replays a failing event list with one stretch left out at a time and keeps what was delivered
 * whenever an invariant of the same name breaks again. Stretches get smaller when none can go,
 * until single events have been tried or the time is up. Only names are compared, since the
 * details in a message may change from one replay to the next.
 */
#include "shrink.h"

#include <algorithm>

std::string invariantName(const std::string& failure) {
    // Without " (" find gives npos, and the whole message is the name.
    return failure.substr(0, failure.find(" ("));
}

std::vector<Event> shrink(const std::vector<Event>& failing, const std::string& failure,
                          const Replay& replay, std::chrono::steady_clock::duration budget) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    const std::string wanted = invariantName(failure);
    std::vector<Event> events = failing;
    {
        Outcome first = replay(events);
        if (invariantName(first.failure) == wanted) {
            events = std::move(first.delivered);
        }
    }
    std::size_t parts = 2;
    while (events.size() >= 2 && std::chrono::steady_clock::now() < deadline) {
        // Rounded up, so 10 events in 4 parts are cut as 3, 3, 3 and 1, and a chunk is never
        // empty.
        const std::size_t chunk = (events.size() + parts - 1) / parts;
        bool reduced = false;
        for (std::size_t start = 0; start < events.size(); start += chunk) {
            std::vector<Event> candidate;
            candidate.reserve(events.size());
            candidate.insert(candidate.end(), events.begin(),
                             events.begin() + static_cast<std::ptrdiff_t>(start));
            const std::size_t end = std::min(events.size(), start + chunk);
            candidate.insert(candidate.end(), events.begin() + static_cast<std::ptrdiff_t>(end),
                             events.end());
            Outcome outcome = replay(candidate);
            if (invariantName(outcome.failure) == wanted) {
                // The delivered list can be shorter than the candidate, which speeds the search.
                events = std::move(outcome.delivered);
                parts = std::max<std::size_t>(parts - 1, 2);
                reduced = true;
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                break;
            }
        }
        if (!reduced) {
            // Chunks are already single events, so there is nothing finer to try.
            if (parts >= events.size()) {
                break;
            }
            parts = std::min(events.size(), parts * 2);
        }
    }
    return events;
}

std::string failureReport(std::uint64_t seed, const std::string& failure,
                          const std::vector<Event>& shortest, EventNamer name) {
    return "seed " + std::to_string(seed) + " breaks: " + failure + "\nshortest list (" +
           std::to_string(shortest.size()) + " events): " + describe(shortest, name) + "\n";
}
