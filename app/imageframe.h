#pragma once

#include "model/layout.h"

#include <QWidget>

class PictureCache;

// An image frame: shows its picture unscaled at its top-left corner, clipped
// to the frame. A transparent frame lets what lies below show through the
// picture's key colour; either way, the frame's area outside the picture
// shows what lies below.
class ImageFrame : public QWidget {
    Q_OBJECT

  public:
    ImageFrame(Picture picture, bool transparent, PictureCache& cache, QWidget* parent);

    Picture picture() const { return shown; }
    bool isTransparent() const { return transparent; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Picture shown;
    bool transparent;
    PictureCache& cache;
};
