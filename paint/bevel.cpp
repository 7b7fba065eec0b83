/*
 * Builds a raised edge as one-pixel strips, four per ring, for the caller to fill.
 */
#include "bevel.h"

#include <cstdint>

namespace {

constexpr std::int32_t kLight = 0xFFFFFF;
constexpr std::int32_t kShadow = 0x808080;

} // namespace

std::vector<FillRect> PanelBevel(int width, int height, int bevelWidth) {
    std::vector<FillRect> rects;
    for (int i = 0; i < bevelWidth; ++i) {
        // With width 10 and height 6, ring 1 starts at (1, 1) and spans 8 by 4.
        rects.push_back({i, i, width - 2 * i, 1, kLight});
        rects.push_back({i, i, 1, height - 2 * i, kLight});
        rects.push_back({i, height - 1 - i, width - 2 * i, 1, kShadow});
        rects.push_back({width - 1 - i, i, 1, height - 2 * i, kShadow});
    }
    return rects;
}
