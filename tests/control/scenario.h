#pragma once

#include "control/handlers.h"
#include "model/carriers.h"
#include "model/layout.h"
#include "model/simulation.h"
#include "model/startup.h"

#include <gtest/gtest.h>

// Ways to bring the simulation into a state, driving it only through its
// handlers, the way the event loop would.
namespace scenario {

inline Simulation created() {
    Simulation sim;
    FormCreate(sim);
    return sim;
}

// One tick of the contact formation; the event loop only delivers it while
// Timer2 runs.
inline void tickFormation(Simulation& sim) {
    ASSERT_TRUE(sim.timer2.enabled) << "Timer2 is not running";
    Timer2Timer(sim);
}

// Ticks Timer2 until it stops itself.
inline void finishFormation(Simulation& sim) {
    for (int tick = 0; tick < 50 && sim.timer2.enabled; ++tick) {
        Timer2Timer(sim);
    }
    ASSERT_FALSE(sim.timer2.enabled) << "the contact never formed";
}

// START and the whole formation: the contact formed, scroll bar at 0.
inline Simulation formed() {
    Simulation sim = created();
    Button1Click(sim);
    finishFormation(sim);
    return sim;
}

// One tick of the current flow; only while Timer1 runs.
inline void tickCurrent(Simulation& sim) {
    ASSERT_TRUE(sim.timer1.enabled) << "Timer1 is not running";
    Timer1Timer(sim);
}

// Moves the scroll bar one arrow click at a time to the target.
inline void stepTo(Simulation& sim, int target) {
    for (int click = 0; click <= kScrollMax - kScrollMin; ++click) {
        if (sim.scrollBar.position == target) {
            return;
        }
        const int next = sim.scrollBar.position + (target > sim.scrollBar.position ? 1 : -1);
        SetScrollBarPosition(sim, next);
    }
    ADD_FAILURE() << "the scroll bar never reached " << target;
}

inline bool shown(const Simulation& sim, Control c) {
    return sim.frame(c).visible;
}

} // namespace scenario
