/*
 * Chooses the endpoints handed to QPainter by the line's direction.
 */
#include "lines.h"

#include <QPainter>

void drawLineExcludingEnd(QPainter& painter, QPoint from, QPoint to) {
    if (from == to) {
        return;
    }
    if (from.y() == to.y() && to.x() < from.x()) {
        // From x = 5 to 2 this passes 3 and 6, covering 3, 4, 5.
        painter.drawLine(QPoint(to.x() + 1, to.y()), QPoint(from.x() + 1, from.y()));
    } else if (from.x() == to.x() && to.y() < from.y()) {
        painter.drawLine(QPoint(to.x(), to.y() + 1), QPoint(from.x(), from.y() + 1));
    } else {
        painter.drawLine(from, to);
    }
}
