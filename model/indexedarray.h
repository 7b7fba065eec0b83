#pragma once

#include <array>
#include <cassert>
#include <cstddef>

// A fixed array indexed First … Last, as the simulation's tables are numbered
// (carriers 1 … 33, scroll positions −20 … 4), so no caller ever offsets by hand.
template <typename T, int First, int Last> class IndexedArray {
    static_assert(First <= Last);

  public:
    static constexpr int first = First;
    static constexpr int last = Last;

    constexpr T& operator[](int i) {
        assert(i >= First && i <= Last);
        return items[static_cast<std::size_t>(i - First)];
    }
    constexpr const T& operator[](int i) const {
        assert(i >= First && i <= Last);
        return items[static_cast<std::size_t>(i - First)];
    }
    constexpr bool operator==(const IndexedArray&) const = default;

    std::array<T, Last - First + 1> items{};
};
