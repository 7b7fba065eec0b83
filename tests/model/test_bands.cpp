#include "model/bands.h"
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

} // namespace
