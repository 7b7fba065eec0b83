#include "voltagescrollbar.h"

#include <QPainter>

VoltageScrollBar::VoltageScrollBar(int minimum, int maximum, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent) {
    setRange(minimum, maximum);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    // Qt's scroll bars invert the arrow keys; here Right raises the voltage.
    setInvertedControls(false);
}

void VoltageScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    // The style draws no focus on scroll bars; a frame in the highlight
    // colour shows where the keys go.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
