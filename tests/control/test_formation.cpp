/*
 * Follows the forming of the contact tick by tick, from START until the scroll bar is released on
 * the eleventh tick. Tables hold the expected places and stages, and the parameterised tests run
 * them for a first start and for a restart, which must look alike. The last two tests cover where
 * the starts differ: whether releasing the scroll bar at 0 runs its change handler. A simulation
 * carries its state from tick to tick, so expectations hold only in tick order.
 */
#include "scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace {

using C = Control;
using namespace scenario;

// The crossing electron's place and the bending stage after each tick.
struct TickRow {
    int tick;
    // Follows 400 + 3 * tick: 403 after tick 1 and 433 after tick 11, which is the Left of
    // Image40, the place the electron is heading for.
    int crossingLeft;
    int biasStep;
    bool circledSigns;
};

// The stage falls by one at ticks 5, 8 and 11, that is at Left 415, 424 and 433, nine pixels
// apart. The circled signs appear together with the first fall and then stay.
constexpr std::array<TickRow, 11> kTicks{{
    {1, 403, 3, false},
    {2, 406, 3, false},
    {3, 409, 3, false},
    {4, 412, 3, false},
    {5, 415, 2, true},
    {6, 418, 2, true},
    {7, 421, 2, true},
    {8, 424, 1, true},
    {9, 427, 1, true},
    {10, 430, 1, true},
    {11, 433, 0, true},
}};

// The electrons near the metal's surface that make room for the crossing one.
struct ShiftRow {
    int carrier;
    int from;
    int to;
    // The distance divided by the electron's own step per tick: electron 14 covers 8 pixels in 4
    // ticks, 2 each, while electron 18 covers 24 in 6 ticks, 4 each.
    int ticksNeeded;
};

constexpr std::array<ShiftRow, 5> kShifts{{
    {14, 310, 318, 4},
    {15, 329, 345, 8},
    {16, 348, 364, 4},
    {17, 367, 383, 8},
    {18, 384, 408, 6},
}};

// The formation runs the same whether it is the first START or one after a
// STOP with the voltage left at -1.5 V.
struct Start {
    // Becomes part of the test name, so it must be unique and, by GoogleTest's rules, hold no
    // spaces or punctuation.
    const char* slug;
    std::function<Simulation()> make;
};

// Each maker ends just after START, before the first formation tick. In the second, the first
// click is STOP and the next is START, with the position still at -15.
const std::array<Start, 2> kStarts{{
    {"FirstStart",
     [] {
         Simulation sim = created();
         Button1Click(sim);
         return sim;
     }},
    {"RestartAfterStopAtStep15Reverse",
     [] {
         Simulation sim = formed();
         stepTo(sim, -15);
         Button1Click(sim);
         Button1Click(sim);
         return sim;
     }},
}};

class Formation : public testing::TestWithParam<Start> {};

TEST_P(Formation, CrossingElectronAndBendingStages) {
    Simulation sim = GetParam().make();
    for (const TickRow& row : kTicks) {
        SCOPED_TRACE(testing::Message() << "tick " << row.tick);
        tickFormation(sim);
        // A fatal failure inside a helper only leaves that helper; this check ends the test too,
        // so later ticks don't add misleading failures.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(sim.frame(C::Image31).left, row.crossingLeft);
        EXPECT_EQ(sim.BiasStep, row.biasStep);
        EXPECT_EQ(shown(sim, C::Image1), row.circledSigns);
        EXPECT_EQ(shown(sim, C::Image2), row.circledSigns);
        // On the last tick everything changes over at once: Timer2 stops, the scroll bar is
        // released, the moving electron and its target disappear, and graph Image33 replaces
        // Image32.
        const bool done = row.tick == 11;
        EXPECT_EQ(sim.timer2.enabled, !done);
        EXPECT_EQ(sim.scrollBar.enabled, done);
        EXPECT_EQ(shown(sim, C::Image31), !done);
        EXPECT_EQ(shown(sim, C::Image40), !done);
        EXPECT_EQ(shown(sim, C::Image32), !done);
        EXPECT_EQ(shown(sim, C::Image33), done);
        EXPECT_EQ(sim.Running, 1);
        if (row.tick < 5) {
            EXPECT_EQ(sim.frame(C::Image31).top, 164) << "still on the metal's row";
        } else if (!done) {
            EXPECT_GT(sim.frame(C::Image31).top, 200) << "fallen to the hole row";
        }
        if (!done) {
            EXPECT_EQ(sim.frame(C::Image40).left, 433);
        }
    }
}

TEST_P(Formation, ElectronsNearTheSurfaceReachTheirTargetsExactly) {
    Simulation sim = GetParam().make();
    for (int tick = 1; tick <= 11; ++tick) {
        tickFormation(sim);
        ASSERT_FALSE(HasFatalFailure());
        for (const ShiftRow& row : kShifts) {
            // Holds the count at ticksNeeded, so an electron that has arrived must stay there:
            // electron 14 is at 318 from tick 4 through tick 11.
            const int moved = std::min(tick, row.ticksNeeded);
            // Multiplies before dividing to stay exact in integers: electron 18 after tick 4 is at
            // 384 + 24 * 4 / 6 = 400, whereas 4 / 6 taken first would give 0.
            const int expected = row.from + (row.to - row.from) * moved / row.ticksNeeded;
            EXPECT_EQ(sim.carrier(row.carrier).left, expected)
                << "electron " << row.carrier << " after tick " << tick;
        }
    }
}

TEST_P(Formation, OtherCarriersStayUntilTheContactForms) {
    Simulation sim = GetParam().make();
    for (int tick = 1; tick <= 10; ++tick) {
        tickFormation(sim);
        ASSERT_FALSE(HasFatalFailure());
        for (int i = 1; i <= kLastHole; ++i) {
            if (i < 14 || i > 18) {
                // HomeX holds two sets of places: index i for the separated parts and i + 26 for
                // the formed contact. These carriers keep the first until tick 10 and take the
                // second on tick 11.
                EXPECT_EQ(sim.carrier(i).left, sim.HomeX[i])
                    << "carrier " << i << " after tick " << tick;
            }
        }
    }
    tickFormation(sim);
    for (int i = 1; i <= kLastHole; ++i) {
        // Hole 24 is left out because its place depends on the start: 460 after a first start, 469
        // after a restart, as the last two tests check.
        if (i != 24) {
            EXPECT_EQ(sim.carrier(i).left, sim.HomeX[i + 26]) << "carrier " << i;
        }
    }
}

TEST_P(Formation, ScrollBarReleasedAtZero) {
    Simulation sim = GetParam().make();
    finishFormation(sim);
    EXPECT_EQ(sim.scrollBar, (ScrollBarState{0, true}));
    EXPECT_EQ(sim.BiasStep, 0);
    EXPECT_EQ(sim.PrevBiasStep, 0);
    EXPECT_FALSE(sim.timer1.enabled);
    for (Control c : {C::Image29, C::Image30, C::Image3, C::Image4, C::Image69}) {
        EXPECT_FALSE(shown(sim, c)) << layoutRow(c).name;
    }
    for (Control c : {C::Image34, C::Image35, C::Image36, C::Image37, C::Image38}) {
        EXPECT_FALSE(shown(sim, c)) << layoutRow(c).name;
    }
    EXPECT_EQ(sim.UpperBand[50], (TPoint{831, 104})) << "bands bent for equilibrium";
}

std::string startName(const testing::TestParamInfo<Start>& info) {
    return info.param.slug;
}

INSTANTIATE_TEST_SUITE_P(Starts, Formation, testing::ValuesIn(kStarts), startName);

// At the first START the position is already 0, so no change handler runs
// when the contact forms: the layout's read-out stays, and the hole nearest
// the junction keeps its rest place.
TEST(FirstFormation, EndsWithoutRunningTheChangeHandler) {
    Simulation sim = created();
    Button1Click(sim);
    // Taken after START, so only repaints caused by the formation itself are compared.
    const auto paintBox2Before = sim.paintBox2Repaints;
    finishFormation(sim);
    // The missing space before the V is the evidence: the change handler writes "0,0 V", as the
    // restart test below shows.
    EXPECT_EQ(sim.label1Text, "Vnější napětí:  0,0V");
    EXPECT_EQ(sim.carrier(24).left, 460);
    EXPECT_EQ(sim.paintBox2Repaints, paintBox2Before);
    EXPECT_TRUE(shown(sim, C::Image1));
    EXPECT_TRUE(shown(sim, C::Image2));
}

// After a STOP at -1.5 V the position is still -15, so releasing the scroll
// bar at 0 runs the change handler inside the last tick, after the carriers
// went to their rest places.
TEST(RestartedFormation, ChangeHandlerRunsForZeroInsideTheLastTick) {
    Simulation sim = formed();
    stepTo(sim, -15);
    Button1Click(sim);
    Button1Click(sim);
    for (int tick = 1; tick <= 10; ++tick) {
        tickFormation(sim);
        ASSERT_FALSE(HasFatalFailure());
        // START has already put the layout's read-out back although the position is still -15, so
        // text and position disagree until the last tick.
        EXPECT_EQ(sim.label1Text, "Vnější napětí:  0,0V") << "tick " << tick;
        EXPECT_EQ(sim.scrollBar.position, -15) << "tick " << tick;
    }
    const auto paintBox2Before = sim.paintBox2Repaints;
    tickFormation(sim);
    EXPECT_EQ(sim.label1Text, "Vnější napětí:  0,0 V");
    EXPECT_EQ(sim.paintBox2Repaints, paintBox2Before + 1);
    // The handler runs after the carriers went to their rest places and so has the last word on
    // this hole. Holes 19 and 20 below must keep the rest places they were just given.
    EXPECT_EQ(sim.carrier(24).left, 469) << "hole nearest the junction at the step-0 edge";
    EXPECT_EQ(sim.carrier(19).left, 545);
    EXPECT_EQ(sim.carrier(20).left, 634);
    EXPECT_TRUE(shown(sim, C::Image33));
    EXPECT_FALSE(shown(sim, C::Image32));
}

} // namespace
