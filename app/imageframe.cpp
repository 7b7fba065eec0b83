#include "imageframe.h"

#include "assets/picturecache.h"

#include <QPainter>

ImageFrame::ImageFrame(Picture picture, bool transparent, PictureCache& cache, QWidget* parent)
    : QWidget(parent), shown(picture), transparent(transparent), cache(cache) {}

void ImageFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn for the device pixels the painter reaches: the screen's, or those
    // of a larger image the window is rendered into (a saved picture, full
    // screen), so the picture is drawn at that size rather than enlarged.
    const qreal ratio = painter.deviceTransform().m11();
    painter.drawPixmap(QPoint(0, 0), cache.pixmap(shown, transparent, ratio));
}
