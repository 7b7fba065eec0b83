/*
 * Applies one fixed style, palette and font to the whole application, and finds the faces to
 * register by walking the control layout.
 */
#include "appearance.h"

#include "assets/fonts.h"
#include "assets/pictures.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

void setUpAppearance() {
    QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
    QApplication::setStyle(style);
    // The application owns the style by now and keeps it alive for this read.
    QApplication::setPalette(style->standardPalette());
    loadWindowFaces();
    QApplication::setFont(fontFor(windowSpec().font));
}

void loadWindowFaces() {
    for (const ControlSpec& row : controlLayout()) {
        if (row.kind == Kind::Label || row.kind == Kind::Button) {
            loadFaceFor(row.font);
        }
    }
    loadPictureFaces();
}
