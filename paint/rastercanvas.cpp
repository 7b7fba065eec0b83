#include "rastercanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// QPainter without antialiasing covers pixel (x, y) when its centre,
// (x + 0.5, y + 0.5), lies inside the shape drawn; a centre exactly on an edge
// counts on the bottom (right) edge, not on the top (left) one. A line of
// width w is the rectangle within w/2 of its centre line, ending square to it
// at both points: a horizontal line of width 3 on row 170 (168.5 … 171.5)
// covers rows 169 … 171, one of width 2 on row 10 covers rows 9 and 10. Here a
// polyline is the union of its segments' rectangles; the tip of a mitred
// corner beyond them is left out, which keeps the band edges' bends within a
// pixel of QPainter's.

namespace {

// The first device pixel whose centre lies past a boundary at v: centres on
// the boundary count for the pixel before it.
int firstPixelAfter(double v) {
    return static_cast<int>(std::floor(v - 0.5)) + 1;
}

} // namespace

void RasterCanvas::setPen(std::uint32_t rgb, int width) {
    penColour = rgb;
    penWidth = std::max(width, 1);
}

void RasterCanvas::setDevice(double deviceScale, double deviceOffsetX, double deviceOffsetY) {
    scale = deviceScale;
    offsetX = deviceOffsetX;
    offsetY = deviceOffsetY;
}

void RasterCanvas::lineExcludingEnd(TPoint from, TPoint to) {
    if (from == to) {
        return;
    }
    // Leftwards (upwards) it covers what the line from end + 1 to start + 1
    // does; across, it reaches w/2 to either side of its centre line.
    const double half = penWidth / 2.0;
    if (from.y == to.y) {
        const int left = to.x > from.x ? from.x : to.x + 1;
        area(left, from.y - half, left + std::abs(to.x - from.x), from.y + half, penColour);
    } else if (from.x == to.x) {
        const int top = to.y > from.y ? from.y : to.y + 1;
        area(from.x - half, top, from.x + half, top + std::abs(to.y - from.y), penColour);
    } else {
        segment(from.x, from.y, to.x, to.y);
    }
}

void RasterCanvas::polyline(std::span<const TPoint> points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i - 1] != points[i]) {
            segment(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        }
    }
}

void RasterCanvas::fillRect(int left, int top, int width, int height, std::uint32_t rgb) {
    if (width > 0 && height > 0) {
        area(left, top, left + width, top + height, rgb);
    }
}

// Covers the pixels whose centres lie in the segment's rectangle: w wide
// around the line from a to b, ending square to it at both points. A segment
// that runs more across than up is covered column by column, else row by row,
// so each column (row) is one span. Worked out in device pixels; however
// small the scale, the line stays at least one device pixel wide.
void RasterCanvas::segment(double ax, double ay, double bx, double by) {
    ax = deviceX(ax);
    ay = deviceY(ay);
    bx = deviceX(bx);
    by = deviceY(by);
    const bool shallow = std::abs(bx - ax) >= std::abs(by - ay);
    // p is the coordinate stepped through, q the one across it.
    const double ap = shallow ? ax : ay;
    const double aq = shallow ? ay : ax;
    const double dp = (shallow ? bx : by) - ap;
    const double dq = (shallow ? by : bx) - aq;
    const double squared = dp * dp + dq * dq;
    const double halfWidth = std::max(penWidth * scale, 1.0) / 2.0;
    const double reach = halfWidth * std::sqrt(squared) / std::abs(dp);
    const double capSlant = halfWidth * std::abs(dq) / std::sqrt(squared);
    const int first = static_cast<int>(std::ceil(std::min(ap, ap + dp) - capSlant - 0.5));
    const int last = static_cast<int>(std::floor(std::max(ap, ap + dp) + capSlant - 0.5));
    for (int i = first; i <= last; ++i) {
        const double p = i + 0.5;
        const double centre = aq + (p - ap) * dq / dp;
        double low = centre - reach;
        double high = centre + reach;
        if (dq != 0) {
            // Along the segment, (p − ap)·dp + (q − aq)·dq runs from 0 to its squared length.
            const double start = aq - (p - ap) * dp / dq;
            const double stop = aq + (squared - (p - ap) * dp) / dq;
            low = std::max(low, std::min(start, stop));
            high = std::min(high, std::max(start, stop));
        } else if (p < std::min(ap, ap + dp) || p >= std::max(ap, ap + dp)) {
            continue;
        }
        // Pixel q covers the centre q + 0.5; a centre on the far boundary counts, one on the near
        // does not.
        const int from = firstPixelAfter(low);
        const int to = firstPixelAfter(high);
        if (to > from) {
            add(shallow ? FillRect{i, from, 1, to - from, static_cast<std::int32_t>(penColour)}
                        : FillRect{from, i, to - from, 1, static_cast<std::int32_t>(penColour)});
        }
    }
}

// Covers the device pixels whose centres lie in the rectangle of paint-box
// coordinates; at a scale below 1 it still covers at least one pixel each way,
// so a thin line never vanishes.
void RasterCanvas::area(double left, double top, double right, double bottom, std::uint32_t rgb) {
    const int x0 = firstPixelAfter(deviceX(left));
    const int y0 = firstPixelAfter(deviceY(top));
    const int x1 = std::max(firstPixelAfter(deviceX(right)), x0 + 1);
    const int y1 = std::max(firstPixelAfter(deviceY(bottom)), y0 + 1);
    add({x0, y0, x1 - x0, y1 - y0, static_cast<std::int32_t>(rgb)});
}

// Joins a rectangle to the last one when they have the same colour and
// together make one rectangle: side by side with the same rows, or one above
// the other with the same columns. Nothing lies between them in drawing
// order, so the pixels come out the same.
void RasterCanvas::add(const FillRect& r) {
    if (!drawn.empty()) {
        FillRect& last = drawn.back();
        if (last.rgb == r.rgb && last.top == r.top && last.height == r.height) {
            if (last.left + last.width == r.left) {
                last.width += r.width;
                return;
            }
            if (r.left + r.width == last.left) {
                last.left = r.left;
                last.width += r.width;
                return;
            }
        }
        if (last.rgb == r.rgb && last.left == r.left && last.width == r.width) {
            if (last.top + last.height == r.top) {
                last.height += r.height;
                return;
            }
            if (r.top + r.height == last.top) {
                last.top = r.top;
                last.height += r.height;
                return;
            }
        }
    }
    drawn.push_back(r);
}
