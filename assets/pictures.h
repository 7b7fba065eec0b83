#pragma once

#include "model/layout.h"

#include <QImage>
#include <QSize>

// The picture's size in logical pixels (96 DPI).
QSize pictureSize(Picture picture);

// Registers the faces the pictures' labels are set in. A window calls it
// before it builds its widgets, so that drawing a picture later registers
// nothing; renderPicture calls it too.
void loadPictureFaces();

// Draws the picture on white at the given device pixel ratio: the image has
// pictureSize × ratio device pixels and carries that ratio, so it keeps its
// logical geometry and stays sharp on scaled screens. At ratio 1 every pixel
// is the one the layout relies on (axes, wires, sprite rims).
QImage renderPicture(Picture picture, qreal devicePixelRatio);
