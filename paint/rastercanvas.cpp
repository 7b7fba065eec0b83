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

void RasterCanvas::setPen(std::uint32_t rgb, int width) {
    penColour = rgb;
    penWidth = std::max(width, 1);
}

void RasterCanvas::lineExcludingEnd(TPoint from, TPoint to) {
    if (from == to) {
        return;
    }
    // Leftwards (upwards) it covers what the line from end + 1 to start + 1 does.
    if (from.y == to.y) {
        const int left = to.x > from.x ? from.x : to.x + 1;
        cover(left, from.y - penWidth / 2, std::abs(to.x - from.x), penWidth);
    } else if (from.x == to.x) {
        const int top = to.y > from.y ? from.y : to.y + 1;
        cover(from.x - penWidth / 2, top, penWidth, std::abs(to.y - from.y));
    } else {
        segment(from, to);
    }
}

void RasterCanvas::polyline(std::span<const TPoint> points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i - 1] != points[i]) {
            segment(points[i - 1], points[i]);
        }
    }
}

void RasterCanvas::fillRect(int left, int top, int width, int height, std::uint32_t rgb) {
    if (width > 0 && height > 0) {
        add({left, top, width, height, static_cast<std::int32_t>(rgb)});
    }
}

// Covers the pixels whose centres lie in the segment's rectangle: w wide
// around the line from a to b, ending square to it at both points. A segment
// that runs more across than up is covered column by column, else row by row,
// so each column (row) is one span.
void RasterCanvas::segment(TPoint a, TPoint b) {
    const bool shallow = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
    // p is the coordinate stepped through, q the one across it.
    const double ap = shallow ? a.x : a.y;
    const double aq = shallow ? a.y : a.x;
    const double dp = (shallow ? b.x : b.y) - ap;
    const double dq = (shallow ? b.y : b.x) - aq;
    const double squared = dp * dp + dq * dq;
    const double halfWidth = penWidth / 2.0;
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
        const int from = static_cast<int>(std::floor(low - 0.5)) + 1;
        const int to = static_cast<int>(std::floor(high - 0.5)) + 1;
        if (shallow) {
            cover(i, from, 1, to - from);
        } else {
            cover(from, i, to - from, 1);
        }
    }
}

void RasterCanvas::cover(int left, int top, int width, int height) {
    if (width > 0 && height > 0) {
        add({left, top, width, height, static_cast<std::int32_t>(penColour)});
    }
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
