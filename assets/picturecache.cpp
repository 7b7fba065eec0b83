#include "picturecache.h"

#include "model/picturefiles.h"
#include "pictures.h"

#include <algorithm>
#include <string>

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

namespace {

EmbeddedFiles files{nullptr, 0};

// The picture from the build's file, or a null image when there is none for
// this ratio.
QImage fromFile(Picture picture, bool transparent, qreal devicePixelRatio) {
    const int ratio = qRound(devicePixelRatio);
    if (files.count == 0 || ratio < 1 || ratio > 3 || !qFuzzyCompare(devicePixelRatio, ratio)) {
        return {};
    }
    const std::string name =
        pictureFileStem(picture, transparent) + '@' + std::to_string(ratio) + "x.png";
    const EmbeddedFile* end = files.files + files.count;
    const EmbeddedFile* file = std::lower_bound(
        files.files, end, name,
        [](const EmbeddedFile& f, const std::string& wanted) { return f.name < wanted; });
    if (file == end || file->name != name) {
        return {};
    }
    QImage image;
    if (!image.loadFromData(file->data, qsizetype(file->size), "PNG")) {
        return {};
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

void PictureCache::useFiles(const EmbeddedFiles& embedded) {
    files = embedded;
}

QPixmap PictureCache::pixmap(Picture picture, bool transparent, qreal devicePixelRatio) {
    const auto key = std::make_tuple(picture, transparent, devicePixelRatio);
    auto found = pixmaps.find(key);
    if (found == pixmaps.end()) {
        QImage image = fromFile(picture, transparent, devicePixelRatio);
        if (image.isNull()) {
            image = frameImage(picture, transparent, devicePixelRatio);
        }
        found = pixmaps.emplace(key, QPixmap::fromImage(image)).first;
    }
    return found->second;
}
