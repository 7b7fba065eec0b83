#include "paintbox.h"

#include <QPainter>

PaintBox::PaintBox(Handler handler, QWidget* parent)
    : QWidget(parent), handler(std::move(handler)) {}

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    handler(painter);
}
