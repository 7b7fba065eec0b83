#include "imageframe.h"

#include "assets/picturecache.h"

#include <QPainter>

ImageFrame::ImageFrame(Picture picture, bool transparent, PictureCache& cache, QWidget* parent)
    : QWidget(parent), shown(picture), transparent(transparent), cache(cache) {}

void ImageFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), cache.pixmap(shown, transparent, devicePixelRatioF()));
}
