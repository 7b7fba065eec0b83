/*
 * Paints a flat fill, then lays the rectangles from PanelBevel over it, so the bevel wins where
 * they overlap.
 */
#include "colourpanel.h"

#include "paint/bevel.h"

#include <QPainter>

ColourPanel::ColourPanel(QColor colour, int bevelWidth, QWidget* parent)
    : QWidget(parent), colour(colour), bevelWidth(bevelWidth) {
    // Qt may skip clearing the background, since paintEvent fills the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColourPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour);
    for (const FillRect& r : PanelBevel(width(), height(), bevelWidth)) {
        painter.fillRect(QRect(r.left, r.top, r.width, r.height), QColor::fromRgb(QRgb(r.rgb)));
    }
}
