#pragma once

#include "canvas.h"

#include <cstdint>
#include <vector>

// One filled rectangle in paint-box pixels. Five 32-bit integers in a row, so
// a list of them can be read as one flat array.
struct FillRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t rgb = 0; // 0xRRGGBB
    constexpr bool operator==(const FillRect&) const = default;
};

// A canvas that turns every drawing operation into whole-pixel rectangles, for
// a surface that would otherwise smooth its lines: filling these rectangles
// covers the pixels QPainter covers without antialiasing. Straight lines and
// fills come out exactly; a sloped line lies within one pixel sideways of
// QPainter's.
class RasterCanvas : public Canvas {
  public:
    void setPen(std::uint32_t rgb, int width) override;
    void lineExcludingEnd(TPoint from, TPoint to) override;
    void polyline(std::span<const TPoint> points) override;
    void fillRect(int left, int top, int width, int height, std::uint32_t rgb) override;

    // The rectangles in drawing order; later ones cover earlier ones.
    const std::vector<FillRect>& rects() const { return drawn; }
    void clear() { drawn.clear(); }

  private:
    void segment(TPoint a, TPoint b);
    void cover(int left, int top, int width, int height);
    void add(const FillRect& r);

    std::vector<FillRect> drawn;
    std::uint32_t penColour = 0;
    int penWidth = 1;
};
