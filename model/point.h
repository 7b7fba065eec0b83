#pragma once

#include <cstdint>

// A pixel position; y grows downwards.
struct TPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    constexpr bool operator==(const TPoint&) const = default;
};
