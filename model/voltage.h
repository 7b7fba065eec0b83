#pragma once

#include <cmath>
#include <cstdint>

// The voltage a scroll position stands for: one step is a tenth of a volt.
constexpr double VoltsOfStep(std::int32_t step) {
    return step / 10.0;
}

// The scroll position nearest to a voltage, before the scroll bar clamps it.
inline std::int32_t StepNearest(double volts) {
    return static_cast<std::int32_t>(std::lround(volts * 10.0));
}
