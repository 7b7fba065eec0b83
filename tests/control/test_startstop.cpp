/*
 * Checks what the START and STOP presses change and what they leave alone. The same handler serves
 * both, so the meaning of a press depends on whether the simulation is running. The Stop fixture
 * brings a new simulation to one of seven moments, records some values and presses STOP; each
 * parameterized test then looks at one side of the result. The remaining tests follow single
 * courses where STOP falls at reverse voltage or in the middle of a formation.
 */
#include "scenario.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

using C = Control;
using namespace scenario;

TEST(Start, BeginsTheFormationAndNothingElse) {
    Simulation sim = created();
    Button1Click(sim);
    EXPECT_EQ(sim.button1Caption, "STOP");
    EXPECT_EQ(sim.Running, 1);
    EXPECT_TRUE(sim.timer2.enabled);
    EXPECT_EQ(sim.timer2.interval, 250);
    EXPECT_FALSE(sim.timer1.enabled);
    EXPECT_EQ(sim.scrollBar, (ScrollBarState{0, false}));
    // Step 3 goes with flat bands: it stays through the start, drops to 0 when the contact has
    // formed and is back at 3 after STOP.
    EXPECT_EQ(sim.BiasStep, 3);
    EXPECT_EQ(sim.label1Text, "Vnější napětí:  0,0V");
    EXPECT_TRUE(shown(sim, C::Image32));
    EXPECT_FALSE(shown(sim, C::Image1));
    EXPECT_EQ(sim.frame(C::Image31).left, 400);
    // Running placement on flat bands: holes right of 415 one row lower.
    EXPECT_EQ(sim.carrier(19).top, 256);
    EXPECT_EQ(sim.carrier(24).top, 256);
    EXPECT_EQ(sim.carrier(1).top, 164);
}

// Where the simulation stands when STOP is pressed.
struct StopCase {
    // Used unchanged as the test's name, so it may hold only letters, digits and underscores.
    const char* slug;
    std::function<void(Simulation&)> reach;
    // The scroll bar's position when STOP is pressed, which must still be there afterwards.
    int position;
};

void ticks(Simulation& sim, int count) {
    for (int i = 0; i < count; ++i) {
        tickFormation(sim);
    }
}

void currentTicks(Simulation& sim, int count) {
    for (int i = 0; i < count; ++i) {
        tickCurrent(sim);
    }
}

const std::array<StopCase, 7> kStops{{
    {"DuringFormationBeforeAnyTick", [](Simulation&) {}, 0},
    {"DuringFormationAfter3Ticks", [](Simulation& sim) { ticks(sim, 3); }, 0},
    {"DuringFormationAtStage2", [](Simulation& sim) { ticks(sim, 5); }, 0},
    {"DuringFormationAtStage1", [](Simulation& sim) { ticks(sim, 10); }, 0},
    {"FormedAtEquilibrium", [](Simulation& sim) { finishFormation(sim); }, 0},
    {"Step15Reverse",
     [](Simulation& sim) {
         // The scroll bar is disabled until the contact has formed, so the formation has to be
         // finished before the voltage is moved.
         finishFormation(sim);
         stepTo(sim, -15);
     },
     -15},
    {"CurrentFlowingAt04V",
     [](Simulation& sim) {
         finishFormation(sim);
         stepTo(sim, 4);
         currentTicks(sim, 60);
     },
     4},
}};

class Stop : public testing::TestWithParam<StopCase> {
  protected:
    void SetUp() override {
        sim = created();
        Button1Click(sim);
        GetParam().reach(sim);
        // A fatal failure inside reach only leaves the helper it happened in. Without this check
        // SetUp would press STOP in a state that was never reached.
        ASSERT_FALSE(HasFatalFailure());
        // These values are taken just before the second press, so the tests compare the effect of
        // STOP alone and not that of START or the ticks.
        prevBiasStep = sim.PrevBiasStep;
        wirePhase = sim.WirePhase;
        paintBox1Repaints = sim.paintBox1Repaints;
        paintBox2Repaints = sim.paintBox2Repaints;
        Button1Click(sim);
    }

    Simulation sim;
    int prevBiasStep = 0;
    int wirePhase = 0;
    std::uint64_t paintBox1Repaints = 0;
    std::uint64_t paintBox2Repaints = 0;
};

TEST_P(Stop, ReturnsToIdle) {
    EXPECT_EQ(sim.button1Caption, "START");
    EXPECT_EQ(sim.Running, 0);
    EXPECT_EQ(sim.BiasStep, 3);
    EXPECT_FALSE(sim.timer1.enabled);
    EXPECT_FALSE(sim.timer2.enabled);
    EXPECT_FALSE(sim.scrollBar.enabled);
    EXPECT_EQ(sim.label1Text, "Vnější napětí:  0,0V");
    EXPECT_EQ(sim.UpperBand[50], (TPoint{831, 145})) << "bands flat again";
}

TEST_P(Stop, ShowsTheStartPicture) {
    EXPECT_TRUE(shown(sim, C::Image32));
    for (Control c :
         {C::Image33, C::Image34, C::Image35, C::Image36, C::Image37, C::Image38, C::Image29,
          C::Image30, C::Image3, C::Image4, C::Image1, C::Image2, C::Image69, C::Image57,
          C::Image65, C::Image67, C::Image68, C::Image70, C::Image58}) {
        EXPECT_FALSE(shown(sim, c)) << layoutRow(c).name;
    }
    // The reference is a simulation that was never started, so each carrier must be back exactly
    // where creation puts it, even after a finished formation.
    const Simulation fresh = created();
    for (int i = 1; i <= kCarrierCount; ++i) {
        EXPECT_EQ(sim.carrier(i), fresh.carrier(i)) << "carrier " << i;
    }
}

TEST_P(Stop, LeavesScrollBarMarkerAndDashPhase) {
    EXPECT_EQ(sim.scrollBar.position, GetParam().position);
    EXPECT_EQ(sim.PrevBiasStep, prevBiasStep);
    EXPECT_EQ(sim.WirePhase, wirePhase);
    EXPECT_EQ(sim.paintBox2Repaints, paintBox2Repaints);
    // One press asks for exactly one redraw of the first paint box, while the second keeps its
    // count because the marker does not move.
    EXPECT_EQ(sim.paintBox1Repaints, paintBox1Repaints + 1);
}

TEST_P(Stop, SecondStartFormsTheContactAgainFromTheLayout) {
    // SetUp has already pressed START and STOP, so this third press is a START again.
    Button1Click(sim);
    EXPECT_EQ(sim.button1Caption, "STOP");
    EXPECT_TRUE(sim.timer2.enabled);
    finishFormation(sim);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(sim.frame(C::Image31).left, 433);
    EXPECT_EQ(sim.BiasStep, 0);
    // Here the position does return to 0, even where STOP had left it at -15 or 4: the end of the
    // formation resets it and enables the scroll bar.
    EXPECT_EQ(sim.scrollBar, (ScrollBarState{0, true}));
    // Carrier i ends at entry i + 26 of HomeX, so carriers 1 to 23 use entries 27 to 49. Carrier
    // 24 is checked only for being visible.
    for (int i = 1; i <= 23; ++i) {
        EXPECT_EQ(sim.carrier(i).left, sim.HomeX[i + 26]) << "carrier " << i;
        EXPECT_TRUE(sim.carrier(i).visible) << "carrier " << i;
    }
    EXPECT_TRUE(sim.carrier(24).visible);
}

std::string stopName(const testing::TestParamInfo<StopCase>& info) {
    return info.param.slug;
}

INSTANTIATE_TEST_SUITE_P(Moments, Stop, testing::ValuesIn(kStops), stopName);

TEST(StopAtReverse, LabelReadsZeroWhileScrollBarStaysAtMinus15) {
    Simulation sim = formed();
    stepTo(sim, -15);
    ASSERT_EQ(sim.label1Text, "Vnější napětí: -1,5 V");
    Button1Click(sim);
    EXPECT_EQ(sim.label1Text, "Vnější napětí:  0,0V");
    EXPECT_EQ(sim.scrollBar.position, -15);
    // IvPoints is indexed by the position itself, negative values included.
    EXPECT_EQ(sim.IvPoints[sim.scrollBar.position], (TPoint{95, 115}))
        << "the marker still stands at -1.5 V";
}

// STOP must not leave the contact forming: Timer2 is off, so no tick comes.
TEST(StopDuringFormation, NoFurtherTickAndNoScrollBar) {
    Simulation sim = created();
    Button1Click(sim);
    ticks(sim, 6);
    Button1Click(sim);
    EXPECT_FALSE(sim.timer2.enabled);
    EXPECT_FALSE(sim.scrollBar.enabled);
    // Both images are back at their starting places although six ticks had run; in a finished
    // formation Image31 would stand at 433.
    EXPECT_EQ(sim.frame(C::Image31), (FrameState{400, 164, true}));
    EXPECT_EQ(sim.frame(C::Image40), (FrameState{433, 251, true}));
}

} // namespace
