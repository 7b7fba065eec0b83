#include "drawing.h"

#include <QPainter>

// The carrier sprites, 12 × 12. The round ones leave their four corners
// white, which the band diagram shows through; the ion is a square drawn
// opaque, so it hides whatever lies beneath it.

namespace pictures {

namespace {

const QPointF kCentre(6, 6);

// A disc filling the square, with a black rim 2 pixels thick. At ratio 1 the
// outer edge runs 4, 8, 10, 10, 12 … pixels wide from the top row down.
void drawCarrierDisc(QPainter& painter, const QColor& fill) {
    fillDisc(painter, kCentre, 6, kBlack);
    fillDisc(painter, kCentre, 4, fill);
}

void drawMinusBar(QPainter& painter) {
    painter.fillRect(QRect(3, 5, 6, 2), kBlack);
}

void drawPlusBars(QPainter& painter) {
    drawMinusBar(painter);
    painter.fillRect(QRect(5, 3, 2, 6), kBlack);
}

} // namespace

void drawElectron(QPainter& painter) {
    drawCarrierDisc(painter, QColor(253, 135, 28));
    drawMinusBar(painter);
}

void drawHole(QPainter& painter) {
    drawCarrierDisc(painter, QColor(0, 128, 255));
    drawPlusBars(painter);
}

void drawIon(QPainter& painter) {
    painter.fillRect(QRect(0, 0, 12, 12), kBlack);
    painter.fillRect(QRect(2, 2, 8, 8), kWhite);
    drawMinusBar(painter);
}

} // namespace pictures
