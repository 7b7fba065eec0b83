#include "picturecache.h"

#include "pictures.h"

QImage frameImage(Picture picture, bool transparent, qreal devicePixelRatio) {
    QImage image = renderPicture(picture, devicePixelRatio);
    if (!transparent || image.isNull()) {
        return image;
    }
    const QRgb key = image.pixel(0, image.height() - 1);
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == key) {
                line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    return image;
}

QPixmap PictureCache::pixmap(Picture picture, bool transparent, qreal devicePixelRatio) {
    const auto key = std::make_tuple(picture, transparent, devicePixelRatio);
    auto found = pixmaps.find(key);
    if (found == pixmaps.end()) {
        found = pixmaps
                    .emplace(key,
                             QPixmap::fromImage(frameImage(picture, transparent, devicePixelRatio)))
                    .first;
    }
    return found->second;
}
