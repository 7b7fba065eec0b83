#include "fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>

namespace {

// Hands a face to the font database straight from the program's resource
// data: stored uncompressed (assets/CMakeLists.txt), the bytes are read in
// place, by the database and by FreeType alike, and never copied to the heap.
// Given a path instead, the database would read the file into memory, and
// FreeType would read it a second time for every face it draws with.
int registerFace(const char* path) {
    const QResource resource(QString::fromLatin1(path));
    if (!resource.isValid()) {
        return -1;
    }
    const QByteArray data =
        resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                      qsizetype(resource.size()))
            : resource.uncompressedData();
    return QFontDatabase::addApplicationFontFromData(data);
}

} // namespace

int loadEmbeddedFonts() {
    static const int loaded = [] {
        int count = 0;
        for (const char* file :
             {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf",
              ":/fonts/LiberationSans-Italic.ttf", ":/fonts/LiberationSans-BoldItalic.ttf",
              ":/fonts/LiberationSerif-Bold.ttf"}) {
            if (registerFace(file) != -1) {
                ++count;
            }
        }
        return count;
    }();
    return loaded;
}

QFont fontFor(const FontSpec& wanted) {
    const QString family = wanted.face == Face::TimesNewRoman ? QStringLiteral("Liberation Serif")
                                                              : QStringLiteral("Liberation Sans");
    QFont font(family);
    font.setPixelSize(wanted.pixelHeight);
    font.setBold(wanted.bold);
    return font;
}
