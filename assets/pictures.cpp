#include "pictures.h"

#include <QPainter>

QSize pictureSize(Picture picture) {
    switch (picture) {
    case Picture::Electron:
    case Picture::Hole:
    case Picture::Ion:
        return {12, 12};
    case Picture::CircledPlus:
    case Picture::CircledMinus:
    case Picture::PlusSign:
    case Picture::MinusSign:
        return {39, 39};
    case Picture::GraphSeparated:
    case Picture::GraphEquilibrium:
    case Picture::Graph02V:
    case Picture::Graph0304V:
    case Picture::GraphSmallReverse:
    case Picture::GraphLargeReverse:
        return {303, 219};
    case Picture::Characteristic:
        return {251, 218};
    case Picture::Circuit:
        return {187, 168};
    case Picture::ReversedBattery:
        return {32, 58};
    case Picture::DashHorizontal:
        return {3000, 15};
    case Picture::DashVertical:
        return {15, 1552};
    case Picture::None:
    case Picture::Count:
        break;
    }
    return {};
}

QImage renderPicture(Picture picture, qreal devicePixelRatio) {
    const QSize size = pictureSize(picture);
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    return image;
}
