/*
 * Counts how many repaints a single event asks for on each of the two paint boxes. Each case
 * builds its own simulation, notes both counters, runs one event and compares the growth, so
 * repaints made while preparing the state do not count. The helpers only bring a simulation to a
 * starting state; the event under test is run by the loop.
 */
#include "scenario.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using namespace scenario;

// Which paint boxes a handler asks to redraw. The operating-point marker is
// redrawn only at start-up and by the scroll bar's change handler; the band
// diagram by every handler except the current-flow tick, which only moves
// sprites.
struct RepaintCase {
    const char* name;
    std::function<Simulation()> before;
    std::function<void(Simulation&)> event;
    int bandDiagram;
    int marker;
};

Simulation started() {
    Simulation sim = created();
    Button1Click(sim);
    return sim;
}

// STOP leaves the scroll bar at -15, so the end of the next formation has to move it back to 0.
// That move runs the change handler inside the tick, which gives 2 and 1 repaints instead of 1 and
// 0.
Simulation stoppedAtMinus15() {
    Simulation sim = formed();
    stepTo(sim, -15);
    Button1Click(sim);
    return sim;
}

Simulation flowing() {
    Simulation sim = formed();
    stepTo(sim, 3);
    return sim;
}

// One short of the eleven ticks a formation takes, so the next tick is the one that ends it.
void tenFormationTicks(Simulation& sim) {
    for (int tick = 0; tick < 10; ++tick) {
        tickFormation(sim);
    }
}

const std::array<RepaintCase, 10> kCases{{
    {"START", created, Button1Click, 1, 0},
    {"STOP while formed", formed, Button1Click, 1, 0},
    {"STOP at step -15 reverse",
     [] {
         Simulation sim = formed();
         stepTo(sim, -15);
         return sim;
     },
     Button1Click, 1, 0},
    {"formation tick", started, tickFormation, 1, 0},
    {"last formation tick, position already 0",
     [] {
         Simulation sim = started();
         tenFormationTicks(sim);
         return sim;
     },
     tickFormation, 1, 0},
    {"last formation tick after STOP at -15, change handler inside",
     [] {
         Simulation sim = stoppedAtMinus15();
         Button1Click(sim);
         tenFormationTicks(sim);
         return sim;
     },
     tickFormation, 2, 1},
    {"arrow click to -0.1 V", formed, [](Simulation& sim) { SetScrollBarPosition(sim, -1); }, 1, 1},
    {"drag to +0.4 V", formed, [](Simulation& sim) { SetScrollBarPosition(sim, 4); }, 1, 1},
    {"setting the same position", formed, [](Simulation& sim) { SetScrollBarPosition(sim, 0); }, 0,
     0},
    {"current tick", flowing, tickCurrent, 0, 0},
}};

TEST(Repaints, ByEvent) {
    for (const RepaintCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Simulation sim = c.before();
        const auto bandDiagram = sim.paintBox1Repaints;
        const auto marker = sim.paintBox2Repaints;
        c.event(sim);
        // The counters are unsigned, so the expected int is cast to compare like with like.
        EXPECT_EQ(sim.paintBox1Repaints - bandDiagram, static_cast<std::uint64_t>(c.bandDiagram));
        EXPECT_EQ(sim.paintBox2Repaints - marker, static_cast<std::uint64_t>(c.marker));
    }
}

} // namespace
