#include "fonts.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>

#include <array>

namespace {

struct CarriedFace {
    const char* path;
    bool serif;
    bool bold;
    bool italic;
};

constexpr std::array<CarriedFace, 5> kCarried{{
    {":/fonts/LiberationSans-Regular.ttf", false, false, false},
    {":/fonts/LiberationSans-Bold.ttf", false, true, false},
    {":/fonts/LiberationSans-Italic.ttf", false, false, true},
    {":/fonts/LiberationSans-BoldItalic.ttf", false, true, true},
    {":/fonts/LiberationSerif-Bold.ttf", true, true, false},
}};

enum class Registration { NotYet, Done, Failed };

// Hands a face to the font database straight from the program's resource
// data: stored uncompressed (assets/CMakeLists.txt), the bytes are read in
// place, by the database and by FreeType alike, and never copied to the heap.
// Given a path instead, the database would read the file into memory, and
// FreeType would read it a second time for every face it draws with.
bool registerFace(const char* path) {
    const QResource resource(QString::fromLatin1(path));
    if (!resource.isValid()) {
        return false;
    }
    const QByteArray data =
        resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                      qsizetype(resource.size()))
            : resource.uncompressedData();
    return QFontDatabase::addApplicationFontFromData(data) != -1;
}

bool load(std::size_t carried) {
    static std::array<Registration, kCarried.size()> state{};
    if (state[carried] == Registration::NotYet) {
        state[carried] =
            registerFace(kCarried[carried].path) ? Registration::Done : Registration::Failed;
    }
    return state[carried] == Registration::Done;
}

} // namespace

int loadEmbeddedFonts() {
    int count = 0;
    for (std::size_t carried = 0; carried < kCarried.size(); ++carried) {
        count += load(carried) ? 1 : 0;
    }
    return count;
}

bool loadFaceFor(const FontSpec& wanted, bool italic) {
    const bool serif = wanted.face == Face::TimesNewRoman;
    for (std::size_t carried = 0; carried < kCarried.size(); ++carried) {
        const CarriedFace& face = kCarried[carried];
        if (face.serif == serif && face.bold == wanted.bold && face.italic == italic) {
            return load(carried);
        }
    }
    return false;
}

QFont fontFor(const FontSpec& wanted) {
    const QString family = wanted.face == Face::TimesNewRoman ? QStringLiteral("Liberation Serif")
                                                              : QStringLiteral("Liberation Sans");
    QFont font(family);
    font.setPixelSize(wanted.pixelHeight);
    font.setBold(wanted.bold);
    return font;
}
