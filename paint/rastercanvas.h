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
//
// It can also draw straight onto a screen's own pixels: at `scale` device
// pixels per pixel a line is as sharp as QPainter draws it on a screen of that
// scale, not a blown-up picture of the line at 1×.
class RasterCanvas : public Canvas {
  public:
    void setPen(std::uint32_t rgb, int width) override;
    void lineExcludingEnd(TPoint from, TPoint to) override;
    void polyline(std::span<const TPoint> points) override;
    void fillRect(int left, int top, int width, int height, std::uint32_t rgb) override;

    // From now on the rectangles come out in device pixels: paint-box point
    // (x, y) lies at device point (x · scale + offsetX, y · scale + offsetY).
    // The offsets keep a paint box whose corner falls between device pixels on
    // the same device grid as everything around it. At first: 1, 0, 0.
    void setDevice(double scale, double offsetX, double offsetY);

    // The rectangles in drawing order; later ones cover earlier ones.
    const std::vector<FillRect>& rects() const { return drawn; }
    void clear() { drawn.clear(); }

  private:
    void segment(double ax, double ay, double bx, double by);
    void area(double left, double top, double right, double bottom, std::uint32_t rgb);
    void add(const FillRect& r);
    double deviceX(double x) const { return x * scale + offsetX; }
    double deviceY(double y) const { return y * scale + offsetY; }

    std::vector<FillRect> drawn;
    std::uint32_t penColour = 0;
    int penWidth = 1;
    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;
};
