#pragma once

#include <QPoint>

class QPainter;

// Draws a line that covers its start point and stops just before its end
// point, in whatever direction it runs. QPainter always leaves out the right
// or bottom end, so a leftward or upward line is drawn as the rightward or
// downward line from end + 1 to start + 1, which covers the same pixels the
// line from start to end must cover. Diagonal lines are drawn as they come.
void drawLineExcludingEnd(QPainter& painter, QPoint from, QPoint to);
