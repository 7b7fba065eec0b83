#include "appearance.h"

#include "assets/fonts.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

void setUpAppearance() {
    QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    loadEmbeddedFonts();
    QApplication::setFont(fontFor(windowSpec().font));
}
