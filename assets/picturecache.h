#pragma once

#include "model/layout.h"

#include <QImage>
#include <QPixmap>

#include <map>
#include <tuple>

// The picture as a frame shows it: a transparent picture leaves out every
// pixel of the colour of its bottom-left pixel; an opaque one keeps them all.
QImage frameImage(Picture picture, bool transparent, qreal devicePixelRatio);

// Hands the pictures to the image frames: each picture is drawn once per
// device pixel ratio and transparency, then shared by every frame showing it.
class PictureCache {
  public:
    QPixmap pixmap(Picture picture, bool transparent, qreal devicePixelRatio);

  private:
    std::map<std::tuple<Picture, bool, qreal>, QPixmap> pixmaps;
};
