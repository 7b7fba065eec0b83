#pragma once

#include "model/point.h"

#include <cstdint>
#include <span>

// What the two paint boxes draw with: a pen of a colour and width, lines that
// cover their start and stop just before their end, joined lines through a
// run of points, and filled rectangles. The desktop draws through QPainter,
// the web page through a canvas; the painters know neither. Coordinates are
// the paint box's own pixels, y downwards; colours are 0xRRGGBB.
class Canvas {
  public:
    virtual ~Canvas() = default;

    // Lines drawn after this have this colour and width and flat ends: a
    // horizontal line of width w on row y covers rows y − w/2 … y − w/2 + w − 1
    // (integer division), a vertical one the same columns around x.
    virtual void setPen(std::uint32_t rgb, int width) = 0;

    // Covers `from` and stops just before `to`, in whatever direction it runs.
    virtual void lineExcludingEnd(TPoint from, TPoint to) = 0;

    // Segments through consecutive points, joined with mitred corners.
    virtual void polyline(std::span<const TPoint> points) = 0;

    // Covers exactly width × height pixels from (left, top).
    virtual void fillRect(int left, int top, int width, int height, std::uint32_t rgb) = 0;
};
