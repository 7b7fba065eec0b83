/*
 * Registers the embedded font files with Qt and turns a font spec into a QFont that names one of
 * their families.
 */
#include "fonts.h"

#include <QFontDatabase>

void loadEmbeddedFonts() {
    // The static initialiser runs once, so later calls register nothing again.
    static const bool loaded = [] {
        for (const char* file :
             {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf",
              ":/fonts/LiberationSans-Italic.ttf", ":/fonts/LiberationSans-BoldItalic.ttf",
              ":/fonts/LiberationSerif-Bold.ttf"}) {
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        }
        return true;
    }();
    (void)loaded;
}

QFont fontFor(const FontSpec& spec) {
    const QString family = spec.face == Face::TimesNewRoman ? QStringLiteral("Liberation Serif")
                                                            : QStringLiteral("Liberation Sans");
    QFont font(family);
    // Pixels rather than points keep the size independent of the screen's DPI.
    font.setPixelSize(spec.pixelHeight);
    font.setBold(spec.bold);
    return font;
}
