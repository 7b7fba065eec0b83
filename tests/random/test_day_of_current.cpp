// A day of current flow on the simulation alone: every tick keeps the
// carriers inside the scene, and the motion repeats exactly.

#include "control/handlers.h"
#include "invariants.h"
#include "model/carriers.h"
#include "model/startup.h"

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <tuple>

namespace {

// Electrons re-enter every 201 ticks (50 … 450 in steps of 2), holes every 67
// (810 … 414 in steps of 6), the dashes every 8: the whole picture repeats
// after lcm(201, 67, 8) ticks, once every carrier has re-entered once.
constexpr std::size_t kElectronCycle = (450 - 50) / 2 + 1;
constexpr std::size_t kHoleCycle = (810 - 414) / 6 + 1;
constexpr std::size_t kPeriod = std::lcm(std::lcm(kElectronCycle, kHoleCycle), std::size_t{8});
static_assert(kPeriod == 1608);
// Every carrier has re-entered at least once by then.
constexpr std::size_t kSettled = 2000;

// Compiled to WebAssembly, where long double arithmetic runs in software, a
// part of the day is enough to show that the motion agrees.
#ifndef KOV_DAY_DIVISOR
#define KOV_DAY_DIVISOR 1
#endif

// Everything a current tick could touch, and everything it must leave alone.
auto stateOf(const Simulation& sim) {
    return std::tie(sim.frames, sim.WirePhase, sim.BiasStep, sim.PrevBiasStep, sim.Running,
                    sim.timer1, sim.timer2, sim.scrollBar, sim.label1Text, sim.paintBox1Repaints,
                    sim.paintBox2Repaints, sim.UpperBand, sim.LowerBand, sim.LevelCurve);
}

struct Day {
    const char* name;
    int position;
    std::size_t ticks; // a day of lessons at the timer's interval
};

void PrintTo(const Day& day, std::ostream* os) {
    *os << day.name;
}

class DayOfCurrent : public testing::TestWithParam<Day> {};

TEST_P(DayOfCurrent, CarriersStayInTheSceneAndTheMotionRepeats) {
    const Day day = GetParam();
    Simulation sim;
    FormCreate(sim);
    Button1Click(sim);
    while (sim.timer2.enabled) {
        Timer2Timer(sim);
    }
    for (int p = 1; p <= day.position; ++p) {
        SetScrollBarPosition(sim, p);
    }
    ASSERT_TRUE(sim.timer1.enabled);

    Simulation settled;
    std::size_t periodsChecked = 0;
    for (std::size_t tick = 1; tick <= day.ticks; ++tick) {
        Timer1Timer(sim);
        for (int i = 1; i <= kCarrierCount; ++i) {
            const FrameState& f = sim.carrier(i);
            const bool inScene = i >= kFirstIon ? f.top >= kIonMinTop && f.top <= kIonMaxTop
                                                : f.top >= kSpriteMinTop && f.top <= kSpriteMaxTop;
            const bool inBounds =
                i <= kLastElectron ? f.left >= kElectronMinLeft && f.left <= kElectronMaxLeft
                : i <= kLastHole   ? f.left >= kHoleMinLeft && f.left <= kHoleMaxLeft
                : i >= kFirstIon   ? f.left == layoutRow(sim.Carriers[i]).left
                                   : !f.visible;
            if (!inScene || !inBounds) {
                FAIL() << "tick " << tick << ": carrier " << i << " at (" << f.left << ", " << f.top
                       << ")";
            }
        }
        if (sim.WirePhase != static_cast<int>((tick - 1) % 8 + 1)) {
            FAIL() << "tick " << tick << ": WirePhase " << sim.WirePhase;
        }
        if (tick == kSettled) {
            settled = sim;
        } else if (tick > kSettled) {
            const std::size_t since = tick - kSettled;
            const bool same = stateOf(sim) == stateOf(settled);
            if (same != (since % kPeriod == 0)) {
                FAIL() << "tick " << tick << ": the state " << (same ? "repeats" : "differs from")
                       << " the state " << since << " ticks earlier";
            }
            periodsChecked += same ? 1 : 0;
        }
    }
    EXPECT_EQ(periodsChecked, (day.ticks - kSettled) / kPeriod);
}

INSTANTIATE_TEST_SUITE_P(Lesson, DayOfCurrent,
                         testing::Values(Day{"plus_0_4V_at_70ms", 4, 1'200'000 / KOV_DAY_DIVISOR},
                                         Day{"plus_0_3V_at_120ms", 3, 720'000 / KOV_DAY_DIVISOR}),
                         [](const testing::TestParamInfo<Day>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
