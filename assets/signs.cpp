#include "drawing.h"

#include <QPainter>

// The polarity signs, 39 × 39. The circled ones mark the space charge on
// either side of the junction; the plain ones the polarity of the electrodes.
// A 39-pixel square has no middle pixel boundary, so even-thick bars sit on
// rows (and columns) starting half a pixel above the centre, rounded down.

namespace pictures {

namespace {

const QPointF kCentre(19.5, 19.5);

void drawRing(QPainter& painter) {
    fillDisc(painter, kCentre, 19.5, kBlack);
    fillDisc(painter, kCentre, 15.5, kWhite);
}

// The circled signs' bars: 4 thick, columns and rows 8 … 30.
void drawThinHorizontalBar(QPainter& painter) {
    painter.fillRect(QRect(8, 17, 23, 4), kBlack);
}

void drawThinVerticalBar(QPainter& painter) {
    painter.fillRect(QRect(17, 8, 4, 23), kBlack);
}

// The electrode signs' bars: 6 thick, columns and rows 6 … 32.
void drawThickHorizontalBar(QPainter& painter) {
    painter.fillRect(QRect(6, 16, 27, 6), kBlack);
}

void drawThickVerticalBar(QPainter& painter) {
    painter.fillRect(QRect(16, 6, 6, 27), kBlack);
}

} // namespace

void drawCircledPlus(QPainter& painter) {
    drawRing(painter);
    drawThinHorizontalBar(painter);
    drawThinVerticalBar(painter);
}

void drawCircledMinus(QPainter& painter) {
    drawRing(painter);
    drawThinHorizontalBar(painter);
}

void drawPlusSign(QPainter& painter) {
    drawThickHorizontalBar(painter);
    drawThickVerticalBar(painter);
}

void drawMinusSign(QPainter& painter) {
    drawThickHorizontalBar(painter);
}

} // namespace pictures
