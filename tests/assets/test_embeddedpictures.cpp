#include "assets/embeddedpictures.h"
#include "assets/fonts.h"
#include "assets/picturecache.h"
#include "i18n/language.h"
#include "model/layout.h"
#include "model/picturefiles.h"

#include <QTest>

#include <set>
#include <string>
#include <utility>

// The desktop program loads its pictures from the files the build drew: each
// must be, pixel for pixel, what the drawing code draws for that frame, ratio
// and language; a ratio without a file is drawn as before.

namespace {

QString difference(const QImage& loaded, const QImage& drawn) {
    if (loaded.size() != drawn.size()) {
        return QStringLiteral("size %1×%2, drawn %3×%4")
            .arg(loaded.width())
            .arg(loaded.height())
            .arg(drawn.width())
            .arg(drawn.height());
    }
    const QImage a = loaded.convertToFormat(QImage::Format_ARGB32);
    const QImage b = drawn.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb got = a.pixel(x, y);
            const QRgb want = b.pixel(x, y);
            if (qAlpha(want) == 0 ? qAlpha(got) != 0 : got != want) {
                return QStringLiteral("device pixel (%1, %2): %3, drawn %4")
                    .arg(x)
                    .arg(y)
                    .arg(got, 8, 16, QLatin1Char('0'))
                    .arg(want, 8, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

} // namespace

class TestEmbeddedPictures : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        loadEmbeddedFonts();
        PictureCache::useFiles(kEmbeddedPictures);
    }
    void cleanup() { SetLanguage(Language::Czech); }
    void loadedAsDrawn_data();
    void loadedAsDrawn();
    void otherRatiosAreDrawn();
};

void TestEmbeddedPictures::loadedAsDrawn_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("picture");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<int>("ratio");
    std::set<std::pair<Picture, bool>> shown;
    for (const ControlSpec& row : controlLayout()) {
        if (row.kind == Kind::Image) {
            shown.emplace(row.picture, row.transparent);
        }
    }
    for (const Language language : kLanguages) {
        SetLanguage(language);
        for (const auto& [picture, transparent] : shown) {
            for (const int ratio : {1, 2, 3}) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2@%3x")
                                             .arg(LanguageTag(language).data())
                                             .arg(pictureFileStem(picture, transparent).c_str())
                                             .arg(ratio)))
                    << int(language) << int(picture) << transparent << ratio;
            }
        }
    }
    SetLanguage(Language::Czech);
}

void TestEmbeddedPictures::loadedAsDrawn() {
    QFETCH(int, language);
    QFETCH(int, picture);
    QFETCH(bool, transparent);
    QFETCH(int, ratio);
    SetLanguage(Language(language));
    const std::string name =
        pictureFileStem(Picture(picture), transparent) + '@' + std::to_string(ratio) + "x.png";
    const EmbeddedFile* file = nullptr;
    for (std::size_t i = 0; i < kEmbeddedPictures.count; ++i) {
        if (kEmbeddedPictures.files[i].name == name) {
            file = &kEmbeddedPictures.files[i];
        }
    }
    QVERIFY2(file != nullptr, name.c_str());
    QImage stored;
    QVERIFY(stored.loadFromData(file->data, qsizetype(file->size), "PNG"));
    const QImage drawn = frameImage(Picture(picture), transparent, ratio);
    const QString wrong = difference(stored, drawn);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // The cache hands out that file at its ratio (a fresh cache each time: a
    // cache keeps what it loaded in whichever language).
    PictureCache cache;
    const QPixmap loaded = cache.pixmap(Picture(picture), transparent, ratio);
    QCOMPARE(loaded.devicePixelRatio(), qreal(ratio));
    QVERIFY(difference(loaded.toImage(), stored).isEmpty());
}

// A ratio the build drew no file for (a desktop at 150 %) is drawn at that ratio.
void TestEmbeddedPictures::otherRatiosAreDrawn() {
    PictureCache cache;
    const QPixmap pixmap = cache.pixmap(Picture::GraphSeparated, false, 1.5);
    QCOMPARE(pixmap.devicePixelRatio(), 1.5);
    QVERIFY(
        difference(pixmap.toImage(), frameImage(Picture::GraphSeparated, false, 1.5)).isEmpty());
}

QTEST_MAIN(TestEmbeddedPictures)
#include "test_embeddedpictures.moc"
