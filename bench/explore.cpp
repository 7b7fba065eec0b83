// The Explore screen after a change of each setting, as a shell meets it:
// the session's handler recomputes the contact's figures, its profiles and
// characteristic where they changed, every text of the view and the four
// pictures' drawing lists at the arrangement's sizes; the page then takes the
// view as JSON. Beside it, the lesson's ScrollBar1Change through its session
// and the JSON of its state, for comparison.
//
// Plain C++ with the standard clock and no benchmark library, so that the same
// file compiled with em++ gives the page's figure under node.
//
//   build/bench/bench_explore [changes per round, default 500]

#include "control/exploresession.h"
#include "control/exploreviewjson.h"
#include "control/session.h"
#include "control/viewjson.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Change {
    const char* name;
    std::function<void(int)> apply; // the i-th change
    std::function<std::size_t()> json;
};

// Microseconds per change, without and with the JSON: the fastest round's
// and the mean of all.
struct Timing {
    double best = 0, mean = 0, bestWithJson = 0, meanWithJson = 0;
};

std::vector<double> rounds(const Change& change, int perRound, int count, bool json,
                           std::size_t& sink) {
    std::vector<double> perChange;
    int i = 0;
    for (int round = 0; round < count; ++round) {
        const Clock::time_point start = Clock::now();
        for (int n = 0; n < perRound; ++n, ++i) {
            change.apply(i);
            if (json) {
                sink += change.json();
            }
        }
        const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
        perChange.push_back(spent.count() / perRound);
    }
    return perChange;
}

Timing timed(const Change& change, int perRound, std::size_t& sink) {
    constexpr int kRounds = 5;
    const auto summary = [](const std::vector<double>& each, double& best, double& mean) {
        best = *std::min_element(each.begin(), each.end());
        mean = 0;
        for (double e : each) {
            mean += e / static_cast<double>(each.size());
        }
    };
    Timing t;
    summary(rounds(change, perRound, kRounds, false, sink), t.best, t.mean);
    summary(rounds(change, perRound, kRounds, true, sink), t.bestWithJson, t.meanWithJson);
    return t;
}

int within(int i, int first, int last) {
    return first + i % (last - first + 1);
}

} // namespace

int main(int argc, char** argv) {
    const int perRound = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    ExploreSession explore;
    explore.pressStart();
    while (explore.tick()) {
    }
    explore.setLabelsShown(true);
    explore.setExplanationsShown(true);
    const auto choose = [&](const char* id, int count) {
        return [&explore, id, count](int i) { explore.choose(id, i % count); };
    };
    const auto exploreJson = [&] { return ToJson(explore.view()).size(); };
    Session lesson;
    lesson.openAt(0);
    const std::vector<Change> changes{
        {"metal", choose("metal", 9), exploreJson},
        {"semiconductor", choose("semiconductor", 3), exploreJson},
        {"type", choose("type", 2), exploreJson},
        {"doping", [&](int i) { explore.choose("doping", within(i, 0, 40)); }, exploreJson},
        {"voltage", [&](int i) { explore.choose("voltage", within(i, -100, 30)); }, exploreJson},
        {"lesson ScrollBar1Change", [&](int i) { lesson.setScrollBarPosition(within(i, -20, 4)); },
         [&] { return ToJson(lesson.view()).size(); }},
    };
    std::printf("5 rounds of %d changes each; microseconds per change, the view made anew\n",
                perRound);
    std::printf("%-26s %10s %10s %12s %12s\n", "change", "best", "mean", "best+JSON", "mean+JSON");
    std::size_t sink = 0;
    for (const Change& change : changes) {
        const Timing t = timed(change, perRound, sink);
        std::printf("%-26s %10.1f %10.1f %12.1f %12.1f\n", change.name, t.best, t.mean,
                    t.bestWithJson, t.meanWithJson);
    }
    std::printf("(JSON bytes written %zu)\n", sink);
}
