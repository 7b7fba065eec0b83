#include "model/bands.h"
#include "model/carriers.h"
#include "model/simulation.h"
#include "model/startup.h"

#include <gtest/gtest.h>

#include <array>

namespace {

Simulation created() {
    Simulation sim;
    FormCreate(sim);
    return sim;
}

// The bands for one voltage step, computed as the handlers do.
Simulation bandsAt(int step) {
    Simulation sim = created();
    sim.BiasStep = step;
    ComputeBands(sim);
    return sim;
}

TEST(Round, TiesGoToTheEvenNeighbour) {
    struct Case {
        const char* name;
        long double value;
        int expected;
    };
    constexpr std::array<Case, 8> cases{{
        {"41.5 up to even", 41.5L, 42},
        {"124.5 down to even", 124.5L, 124},
        {"423.5 edge of the first formation stage", 423.5L, 424},
        {"0.5 down to zero", 0.5L, 0},
        {"-7.5 away to even", -7.5L, -8},
        {"-6.5 towards even", -6.5L, -6},
        {"just above a tie", 41.500001L, 42},
        {"just below a tie", 124.499999L, 124},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Round(c.value), c.expected);
    }
}

TEST(BaseCurve, XOffsetsFollowRunningSumAndTiesToEven) {
    constexpr std::array<int, 51> expected{
        0,   8,   17,  25,  33,  42,  50,  58,  66,  75,  83,  91,  100, 108, 116, 124, 133,
        141, 149, 158, 166, 174, 183, 191, 199, 207, 216, 224, 232, 241, 249, 257, 266, 274,
        282, 291, 299, 307, 315, 324, 332, 340, 349, 357, 365, 374, 382, 390, 398, 407, 415};
    Simulation sim = created();
    for (int step : {3, 0, -20}) {
        sim.BiasStep = step;
        ComputeBands(sim);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(sim.BaseCurve[i].x, expected[i]) << "entry " << i << " at step " << step;
        }
    }
}

TEST(ComputeBands, FixedGeometryOfTheDiagram) {
    const Simulation sim = bandsAt(0);
    EXPECT_EQ(sim.HalfSpan, 415);
    EXPECT_EQ(sim.BendScale, 159);
    EXPECT_EQ(sim.JunctionOrigin, (TPoint{416, 175}));
}

// Far from the junction the bands settle at a height that follows the voltage.
TEST(ComputeBands, FarEndOfBandsAndLevelLineByStep) {
    struct Case {
        const char* name;
        int step;
        int upperY;
        int levelY;
    };
    constexpr std::array<Case, 5> cases{{
        {"step 3 flat, metal and semiconductor apart", 3, 145, 216},
        {"step 4 forward 0.4 V", 4, 157, 228},
        {"step 0 equilibrium", 0, 104, 174},
        {"step -10 reverse", -10, 42, 110},
        {"step -20 largest reverse", -20, 4, 71},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Simulation sim = bandsAt(c.step);
        EXPECT_EQ(sim.UpperBand[50], (TPoint{831, c.upperY}));
        EXPECT_EQ(sim.LowerBand[50], (TPoint{831, c.upperY + 100}));
        EXPECT_EQ(sim.LevelCurve[50], (TPoint{831, c.levelY}));
    }
}

// Whatever the voltage, both band edges leave the junction at the same height,
// the lower one 100 pixels under the upper one, and the level line starts at
// the metal's level.
TEST(ComputeBands, BandsMeetTheJunctionAtEveryStep) {
    for (int step = -20; step <= 4; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const Simulation sim = bandsAt(step);
        EXPECT_EQ(sim.UpperBand[0], (TPoint{416, 145}));
        EXPECT_EQ(sim.LowerBand[0], (TPoint{416, 245}));
        EXPECT_EQ(sim.LevelCurve[0], (TPoint{416, 175}));
        for (std::size_t i = 0; i < 51; ++i) {
            EXPECT_EQ(sim.LowerBand[i].x, sim.UpperBand[i].x) << "point " << i;
            EXPECT_EQ(sim.LowerBand[i].y, sim.UpperBand[i].y + 100) << "point " << i;
            EXPECT_EQ(sim.LevelCurve[i].x, sim.UpperBand[i].x) << "point " << i;
        }
    }
}

TEST(ComputeBands, Step3BandsAreFlatAndLevelLineFalls) {
    const Simulation sim = bandsAt(3);
    for (std::size_t i = 0; i < 51; ++i) {
        EXPECT_EQ(sim.UpperBand[i].y, 145) << "point " << i;
        EXPECT_EQ(sim.LowerBand[i].y, 245) << "point " << i;
    }
    EXPECT_EQ(sim.UpperBand[50].x, 831);
    for (std::size_t i = 1; i < 51; ++i) {
        EXPECT_GE(sim.LevelCurve[i].y, sim.LevelCurve[i - 1].y) << "point " << i;
    }
}

TEST(ComputeBands, Step0LevelLineIsAlmostFlat) {
    const Simulation sim = bandsAt(0);
    EXPECT_EQ(sim.LevelCurve[0].y, 175);
    EXPECT_EQ(sim.LevelCurve[1].y, 175);
    for (std::size_t i = 2; i < 51; ++i) {
        EXPECT_EQ(sim.LevelCurve[i].y, 174) << "point " << i;
    }
}

// Right edge (excluded) of the green depletion area by voltage step.
TEST(DepletionEdge, WidensAsTheVoltageGoesNegative) {
    struct Case {
        int step;
        int edge;
    };
    constexpr std::array<Case, 24> cases{{
        {3, 424},   {2, 431},   {1, 438},   {0, 445},   {-1, 451},  {-2, 458},
        {-3, 464},  {-4, 470},  {-5, 476},  {-6, 481},  {-7, 486},  {-8, 491},
        {-9, 496},  {-10, 500}, {-11, 504}, {-12, 508}, {-13, 511}, {-14, 514},
        {-15, 517}, {-16, 519}, {-17, 521}, {-18, 523}, {-19, 524}, {-20, 524},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(DepletionEdge(416, c.step), c.edge) << "step " << c.step;
    }
}

// Vertical place of one carrier sprite for a given state and Left.
struct TopCase {
    const char* name;
    int running;
    int step;
    int carrier;
    int left;
    int top;
};

TEST(PlaceCarriers, ElectronsAndHolesFollowTheBands) {
    constexpr int kIdle = 0;
    constexpr int kRunning = 1;
    constexpr std::array<TopCase, 17> cases{{
        {"idle hole at 419 counts as in the metal", kIdle, 3, 19, 419, 164},
        {"idle hole at 420", kIdle, 3, 19, 420, 251},
        {"idle electron at 31", kIdle, 3, 1, 31, 164},
        {"idle electron past 420 sits on the hole row", kIdle, 3, 14, 420, 251},
        {"idle placement ignores the voltage", kIdle, -20, 24, 460, 251},
        {"idle crossing electron at 400", kIdle, 3, 25, 400, 164},
        {"idle meeting hole at 433", kIdle, 3, 26, 433, 251},
        {"running electron at 414 on the metal's row", kRunning, 3, 1, 414, 164},
        {"running electron at 415 falls to the hole row", kRunning, 3, 1, 415, 256},
        {"running hole at 415, flat step 3", kRunning, 3, 24, 415, 256},
        {"running hole at 460, flat step 3", kRunning, 3, 24, 460, 256},
        {"running hole at 414 rises to the metal's row", kRunning, 0, 24, 414, 164},
        {"running hole at 460, step 0", kRunning, 0, 24, 460, 223},
        {"running hole at 826, step 0", kRunning, 0, 23, 826, 215},
        {"running hole at 460, step -20", kRunning, -20, 24, 460, 144},
        {"running hole at 422 centred on the junction, step -20", kRunning, -20, 24, 422, 256},
        {"running hole at 826, step -20", kRunning, -20, 23, 826, 116},
    }};
    for (const TopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Simulation sim = created();
        sim.Running = c.running;
        sim.BiasStep = c.step;
        ComputeBands(sim);
        sim.carrier(c.carrier).left = c.left;
        PlaceCarriers(sim);
        EXPECT_EQ(sim.carrier(c.carrier).top, c.top);
    }
}

TEST(PlaceCarriers, RunningHolesAtStep3AllSitAt256) {
    Simulation sim = created();
    sim.Running = 1;
    sim.BiasStep = 3;
    ComputeBands(sim);
    for (int left = 415; left <= 831; ++left) {
        sim.carrier(kFirstHole).left = left;
        PlaceCarriers(sim);
        EXPECT_EQ(sim.carrier(kFirstHole).top, 256) << "hole at " << left;
    }
}

TEST(PlaceCarriers, IonsSitJustOverTheLevelLine) {
    struct Case {
        const char* name;
        int running;
        int step;
        int top;
    };
    constexpr std::array<Case, 3> cases{{
        {"idle ions", 0, 3, 204},
        {"idle ions ignore the voltage", 0, -20, 204},
        {"running ions at step 0", 1, 0, 168},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Simulation sim = created();
        sim.Running = c.running;
        sim.BiasStep = c.step;
        ComputeBands(sim);
        PlaceCarriers(sim);
        for (int i = kFirstIon; i <= kCarrierCount; ++i) {
            EXPECT_EQ(sim.carrier(i).top, c.top) << "ion " << i;
        }
    }
}

} // namespace
