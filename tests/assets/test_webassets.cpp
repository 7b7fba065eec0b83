#include "assets/fonts.h"
#include "assets/picturecache.h"
#include "assets/pictures.h"
#include "control/handlers.h"
#include "i18n/language.h"
#include "model/layout.h"
#include "model/picturefiles.h"
#include "paint/bandlabels.h"

#include <QDir>
#include <QFile>
#include <QPainterPath>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>

#include <set>
#include <utility>
#include <vector>

// The web page's pictures and fonts as the build makes them: the build step
// (web/assets.cmake, running kov-webassets and pyftsubset) writes a site into
// a temporary folder, and what it wrote is read back and compared with what
// the desktop draws and shows.

namespace {

std::set<std::pair<Picture, bool>> picturesFramesShow() {
    std::set<std::pair<Picture, bool>> shown;
    for (const ControlSpec& row : controlLayout()) {
        if (row.kind == Kind::Image) {
            shown.emplace(row.picture, row.transparent);
        }
    }
    return shown;
}

// Each picture the site holds in a language: all of them in Czech, those
// with words in them again in every other language.
std::vector<std::pair<Picture, bool>> picturesIn(Language language) {
    std::vector<std::pair<Picture, bool>> pictures;
    for (const auto& shown : picturesFramesShow()) {
        if (language == Language::Czech || pictureShowsText(shown.first)) {
            pictures.push_back(shown);
        }
    }
    return pictures;
}

// The file of a picture in the current language.
QString fileName(Picture picture, bool transparent, int ratio) {
    return QStringLiteral("%1@%2x.png")
        .arg(QString::fromStdString(pictureFileStem(picture, transparent)))
        .arg(ratio);
}

struct ShownText {
    QString text;
    FontSpec font;
};

QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Everything the page shows as text in every language, each in the font the
// layout gives its control: the labels, both captions of the button, every
// read-out.
std::vector<ShownText> shownTexts() {
    std::vector<ShownText> texts;
    for (const Language language : kLanguages) {
        SetLanguage(language);
        for (const ControlSpec& row : controlLayout()) {
            if (row.kind == Kind::Label || row.kind == Kind::Button) {
                texts.push_back({qtText(Tr(row.text)), row.font});
            }
        }
        const FontSpec readOut = layoutRow(Control::Label1).font;
        texts.push_back({qtText(Tr(kIdleReadOut)), readOut});
        for (int position = kScrollMin; position <= kScrollMax; ++position) {
            texts.push_back({QString::fromStdString(VoltageReadOut(position)), readOut});
        }
        const FontSpec button = layoutRow(Control::Button1).font;
        texts.push_back({qtText(Tr(kStartCaption)), button});
        texts.push_back({qtText(Tr(kStopCaption)), button});
        // The band diagram's labels and their legend, which the page sets itself.
        const LabelStyle& style = bandLabelStyle();
        for (int f = 0; f < static_cast<int>(BandFeature::Count); ++f) {
            const auto feature = static_cast<BandFeature>(f);
            const SymbolText symbol = BandSymbol(feature);
            texts.push_back({QString::fromStdString(symbol.base), style.symbolFont});
            texts.push_back({QString::fromStdString(symbol.subscript), style.subscriptFont});
            texts.push_back({QString::fromStdString(symbol.tail), style.symbolFont});
            texts.push_back({qtText(BandFeatureName(feature)), style.nameFont});
        }
        const SymbolText biased = BiasedBendingSymbol();
        texts.push_back({QString::fromStdString(biased.base + biased.tail), style.symbolFont});
    }
    SetLanguage(Language::Czech);
    return texts;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isBold(const QRawFont& font) {
    return font.weight() >= QFont::Bold;
}

// The name a subset goes by: the faces reserve "Liberation" for the
// unmodified fonts, so a cut-down one is "KovP Sans" or "KovP Serif".
QString subsetFamily(const QString& desktopFamily) {
    QString family = desktopFamily;
    return family.replace(QStringLiteral("Liberation"), QStringLiteral("KovP"));
}

} // namespace

class TestWebAssets : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanup() { SetLanguage(Language::Czech); }
    void picturesAsFramesShowThem_data();
    void picturesAsFramesShowThem();
    void onlyThePicturesFramesShow();
    void spritesShowThroughTheirCorners_data();
    void spritesShowThroughTheirCorners();
    void fontsCoverEveryShownText();
    void fontsAreTheDesktopFacesInUse();
    void toolFailsOnASiteItCannotWrite();

  private:
    QTemporaryDir site;
    QString picturePath(const QString& name) const { return site.filePath("pictures/" + name); }
    // The subset the page loads for text in this font, by its family and weight.
    QRawFont subsetFor(const FontSpec& font) const;
};

void TestWebAssets::initTestCase() {
    QVERIFY(site.isValid());
    QVERIFY2(QFileInfo(QStringLiteral(KOV_PYFTSUBSET)).isExecutable(),
             "pyftsubset not found (Debian: fonttools and python3-brotli)");
    QProcess step;
    step.setProcessChannelMode(QProcess::MergedChannels);
    step.start(QStringLiteral(KOV_CMAKE),
               {QStringLiteral("-DSITE_DIR=") + site.path(),
                QStringLiteral("-DFONT_DIR=" KOV_FONT_DIR), QStringLiteral("-DTOOL=" KOV_WEBASSETS),
                QStringLiteral("-DPYFTSUBSET=" KOV_PYFTSUBSET),
                QStringLiteral("-DFONT_PYTHON=" KOV_FONT_PYTHON), QStringLiteral("-P"),
                QStringLiteral(KOV_ASSETS_SCRIPT)});
    QVERIFY(step.waitForFinished(300000));
    QVERIFY2(step.exitStatus() == QProcess::NormalExit && step.exitCode() == 0,
             step.readAll().constData());
}

void TestWebAssets::picturesAsFramesShowThem_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("picture");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<int>("ratio");
    for (const Language language : kLanguages) {
        SetLanguage(language);
        for (const auto& [picture, transparent] : picturesIn(language)) {
            for (int ratio = 1; ratio <= MostPictureRatio(picture); ++ratio) {
                QTest::newRow(qPrintable(fileName(picture, transparent, ratio)))
                    << int(language) << int(picture) << transparent << ratio;
            }
        }
    }
    SetLanguage(Language::Czech);
}

// Pixel for pixel the frame's image in its language, the key colour gone to alpha.
void TestWebAssets::picturesAsFramesShowThem() {
    QFETCH(int, language);
    SetLanguage(Language(language));
    QFETCH(int, picture);
    QFETCH(bool, transparent);
    QFETCH(int, ratio);
    const QImage read(picturePath(fileName(Picture(picture), transparent, ratio)));
    QVERIFY(!read.isNull());
    QCOMPARE(read.size(), pictureSize(Picture(picture)) * ratio);

    const QImage expected =
        frameImage(Picture(picture), transparent, ratio).convertToFormat(QImage::Format_ARGB32);
    const QImage actual = read.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            const QRgb got = actual.pixel(x, y);
            if (qAlpha(want) == 0 ? qAlpha(got) != 0 : got != want) {
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2): %3, drawn %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(got, 8, 16, QLatin1Char('0'))
                                     .arg(want, 8, 16, QLatin1Char('0'))));
            }
        }
    }
}

void TestWebAssets::onlyThePicturesFramesShow() {
    QStringList expected;
    for (const Language language : kLanguages) {
        SetLanguage(language);
        for (const auto& [picture, transparent] : picturesIn(language)) {
            for (int ratio = 1; ratio <= MostPictureRatio(picture); ++ratio) {
                expected << fileName(picture, transparent, ratio);
            }
        }
    }
    SetLanguage(Language::Czech);
    expected.sort();
    expected.removeDuplicates();
    QCOMPARE(QDir(site.filePath(QStringLiteral("pictures"))).entryList(QDir::Files, QDir::Name),
             expected);
}

void TestWebAssets::spritesShowThroughTheirCorners_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QPoint>("point"); // logical pixel
    QTest::addColumn<int>("alpha");
    // The carriers are drawn up to 4×, for a 4K projector.
    QTest::newRow("electron corner") << "electron-keyed" << QPoint(0, 0) << 0;
    QTest::newRow("electron rim") << "electron-keyed" << QPoint(0, 6) << 255;
    QTest::newRow("hole corner") << "hole-keyed" << QPoint(11, 11) << 0;
    QTest::newRow("hole rim") << "hole-keyed" << QPoint(6, 0) << 255;
    QTest::newRow("ion corner, opaque") << "ion" << QPoint(0, 0) << 255;
}

// Round carriers let the band diagram show through their corners; the ion's
// square hides what lies beneath it. At every ratio each device pixel of the
// logical pixel agrees.
void TestWebAssets::spritesShowThroughTheirCorners() {
    QFETCH(QString, file);
    QFETCH(QPoint, point);
    QFETCH(int, alpha);
    for (const int ratio : {1, 2, 3, 4}) {
        const QImage image = QImage(picturePath(QStringLiteral("%1@%2x.png").arg(file).arg(ratio)))
                                 .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!image.isNull());
        for (int dy = 0; dy < ratio; ++dy) {
            for (int dx = 0; dx < ratio; ++dx) {
                const QRgb pixel = image.pixel(point * ratio + QPoint(dx, dy));
                QVERIFY2(
                    qAlpha(pixel) == alpha,
                    qPrintable(QStringLiteral("ratio %1: alpha %2").arg(ratio).arg(qAlpha(pixel))));
                if (alpha == 255) {
                    QCOMPARE(QColor(pixel), QColor(Qt::black));
                }
            }
        }
    }
}

QRawFont TestWebAssets::subsetFor(const FontSpec& font) const {
    const QFont wanted = fontFor(font);
    const QDir fonts(site.filePath(QStringLiteral("fonts")));
    for (const QString& name : fonts.entryList({QStringLiteral("*.woff2")}, QDir::Files)) {
        QRawFont subset(contents(fonts.filePath(name)), font.pixelHeight);
        if (subset.isValid() && subset.familyName() == subsetFamily(wanted.family()) &&
            isBold(subset) == wanted.bold() && subset.style() == QFont::StyleNormal) {
            return subset;
        }
    }
    return {};
}

// Every character has its glyph in the face the desktop shows it in, so the
// browser never falls back to another font (Czech letters included).
void TestWebAssets::fontsCoverEveryShownText() {
    for (const ShownText& shown : shownTexts()) {
        const QRawFont subset = subsetFor(shown.font);
        QVERIFY2(subset.isValid(), qPrintable("no face for " + shown.text));
        for (const QChar c : shown.text) {
            const QString where = QStringLiteral("'%1' of \"%2\"").arg(c).arg(shown.text);
            QVERIFY2(subset.supportsCharacter(c), qPrintable(where + " is missing"));
            if (!c.isSpace()) {
                const QList<quint32> glyphs = subset.glyphIndexesForString(QString(c));
                QVERIFY2(!subset.pathForGlyph(glyphs.value(0)).isEmpty(),
                         qPrintable(where + " has no outline"));
            }
        }
    }
}

// The page names each face after the desktop's font file; only faces some
// text uses are shipped, each with the licence beside it.
void TestWebAssets::fontsAreTheDesktopFacesInUse() {
    const QDir fonts(site.filePath(QStringLiteral("fonts")));
    const QStringList subsets = fonts.entryList({QStringLiteral("*.woff2")}, QDir::Files);
    QVERIFY(!subsets.isEmpty());
    for (const QString& name : subsets) {
        const QRawFont subset(contents(fonts.filePath(name)), 16);
        const QString ttf =
            QStringLiteral(KOV_FONT_DIR "/") + QFileInfo(name).completeBaseName() + ".ttf";
        const QRawFont original(contents(ttf), 16);
        QVERIFY2(original.isValid(), qPrintable(ttf));
        QCOMPARE(subset.familyName(), subsetFamily(original.familyName()));
        QVERIFY2(!subset.familyName().contains(QStringLiteral("Liberation")), qPrintable(name));
        QCOMPARE(subset.weight(), original.weight());
        QCOMPARE(subset.style(), original.style());

        bool used = false;
        for (const ShownText& shown : shownTexts()) {
            const QFont font = fontFor(shown.font);
            used = used || (subsetFamily(font.family()) == subset.familyName() &&
                            font.bold() == isBold(subset));
        }
        QVERIFY2(used, qPrintable(name + " shows no text"));
    }
    const QByteArray licence = contents(fonts.filePath(QStringLiteral("COPYRIGHT")));
    QVERIFY(!licence.isEmpty());
    QCOMPARE(licence, contents(QStringLiteral(KOV_FONT_DIR "/COPYRIGHT")));
}

// A site the tool cannot write must fail the build rather than leave it short.
void TestWebAssets::toolFailsOnASiteItCannotWrite() {
    QFile blocker(site.filePath(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QProcess tool;
    tool.start(QStringLiteral(KOV_WEBASSETS), {blocker.fileName() + "/site"});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY(tool.exitCode() != 0);
}

QTEST_MAIN(TestWebAssets)
#include "test_webassets.moc"
