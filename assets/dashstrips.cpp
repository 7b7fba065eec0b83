#include "drawing.h"

#include <QPainter>

// The dash strips that show current flowing round the circuit: red runs of 8
// alternating with white runs of 8, red first. The frames show only the first
// 3 rows (or columns) and move the strip by 2 pixels a tick; since the
// pattern repeats every 16 pixels, 8 ticks bring it back to where it started.

namespace pictures {

namespace {

constexpr int kRun = 8;
constexpr int kPeriod = 2 * kRun;
constexpr int kWidth = 15;

} // namespace

// 3000 × 15. The bottom row stays white: the frames never show it, and its
// first pixel is the key of the frames' transparency, which must be the white
// of the gaps so that the wires show between the dashes.
void drawHorizontalDashStrip(QPainter& painter) {
    constexpr int length = 3000;
    for (int x = 0; x < length; x += kPeriod) {
        painter.fillRect(QRect(x, 0, kRun, kWidth - 1), kRed);
    }
}

// 15 × 1552. Its bottom-left pixel falls in a white run already.
void drawVerticalDashStrip(QPainter& painter) {
    constexpr int length = 1552;
    for (int y = 0; y < length; y += kPeriod) {
        painter.fillRect(QRect(0, y, kWidth, kRun), kRed);
    }
}

} // namespace pictures
