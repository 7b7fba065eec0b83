#include "colourpanel.h"

#include <QPainter>

ColourPanel::ColourPanel(QColor colour, int bevelWidth, QWidget* parent)
    : QWidget(parent), colour(colour), bevelWidth(bevelWidth) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColourPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour);
    const QColor light(255, 255, 255);
    const QColor shadow(128, 128, 128);
    const int w = width();
    const int h = height();
    for (int i = 0; i < bevelWidth; ++i) {
        painter.fillRect(QRect(i, i, w - 2 * i, 1), light);
        painter.fillRect(QRect(i, i, 1, h - 2 * i), light);
        painter.fillRect(QRect(i, h - 1 - i, w - 2 * i, 1), shadow);
        painter.fillRect(QRect(w - 1 - i, i, 1, h - 2 * i), shadow);
    }
}
