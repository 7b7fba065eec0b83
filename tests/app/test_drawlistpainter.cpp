#include "app/drawlistpainter.h"
#include "app/drawlisttexts.h"
#include "paint/drawlistsample.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

// The sample picture replayed on a QPainter at each device scale, read back
// at the pixels its commands fix (tests/paint/drawlistsample.h).
class TestDrawListPainter : public QObject {
    Q_OBJECT

  private slots:
    void samplePixels_data();
    void samplePixels();
    void leavesThePainterAsItWas();
    void keptTextsDrawAsAFreshReplay_data();
    void keptTextsDrawAsAFreshReplay();
};

namespace {

QImage replayed(const draw::List& list, double scale, DrawListTexts* texts = nullptr) {
    QImage image(int(std::ceil(list.width * scale)), int(std::ceil(list.height * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    replayDrawList(painter, list, scale, texts);
    return image;
}

// The same words in a few fonts, level and turned, on white.
draw::List words(bool bold, int pixelHeight, const char* second) {
    draw::Recorder r(160, 90);
    r.fillRect({0, 0, 160, 90}, {0xFFFFFF});
    const TextFont font{Face::MsSansSerif, pixelHeight, bold, false};
    r.text({8.3, 30.6}, draw::MarkedText("E_{F} = 10^{16} cm^{−3}"), {font, {0x000000}});
    r.text({150.5, 60.2}, second, {font, {0x0000CC}, draw::HAlign::Right});
    r.text({12, 85}, "φ_B",
           {font,
            {0x000000},
            draw::HAlign::Left,
            draw::VAlign::Baseline,
            draw::Rotation::QuarterTurn});
    return r.take();
}

bool near(QRgb pixel, std::uint32_t rgb, int tolerance) {
    return std::abs(qRed(pixel) - int(rgb >> 16 & 0xFF)) <= tolerance &&
           std::abs(qGreen(pixel) - int(rgb >> 8 & 0xFF)) <= tolerance &&
           std::abs(qBlue(pixel) - int(rgb & 0xFF)) <= tolerance && qAlpha(pixel) == 255;
}

} // namespace

void TestDrawListPainter::samplePixels_data() {
    QTest::addColumn<double>("scale");
    for (const double scale : SampleScales()) {
        QTest::newRow(qPrintable(QStringLiteral("%1 device pixels per pixel").arg(scale))) << scale;
    }
}

void TestDrawListPainter::samplePixels() {
    QFETCH(double, scale);
    const QImage image = replayed(SampleDrawList(), scale);
    QStringList wrong;
    for (const SampleProbe& probe : SampleProbes()) {
        if (probe.scale != scale) {
            continue;
        }
        const QRgb pixel = image.pixel(probe.x, probe.y);
        if (!near(pixel, probe.rgb, probe.tolerance)) {
            wrong << QStringLiteral("%1 at (%2, %3): #%4, not #%5")
                         .arg(QString::fromStdString(probe.what))
                         .arg(probe.x)
                         .arg(probe.y)
                         .arg(pixel & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                         .arg(probe.rgb, 6, 16, QLatin1Char('0'));
        }
    }
    for (const SampleRegion& region : SampleRegions()) {
        if (region.scale != scale) {
            continue;
        }
        int inked = 0;
        for (int y = region.top; y < region.top + region.height; ++y) {
            for (int x = region.left; x < region.left + region.width; ++x) {
                inked += near(image.pixel(x, y), 0xFFFFFF, 8) ? 0 : 1;
            }
        }
        if ((inked > 0) != region.ink) {
            wrong << QStringLiteral("%1: %2 pixels inked")
                         .arg(QString::fromStdString(region.what))
                         .arg(inked);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TestDrawListPainter::leavesThePainterAsItWas() {
    QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
    const QRgb ground = qRgb(0x80, 0x80, 0x80);
    image.fill(ground);
    QPainter painter(&image);
    const QPen pen(Qt::magenta, 3);
    painter.setPen(pen);
    painter.setClipRect(QRect(0, 0, 100, 120));
    painter.translate(5, 7);
    replayDrawList(painter, SampleDrawList(), 1);
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.transform(), QTransform::fromTranslate(5, 7));
    QVERIFY(painter.hasClipping());
    painter.end();
    // The caller's clip held: the picture's white ground left of it only.
    QCOMPARE(image.pixel(150, 35), ground);
    QCOMPARE(image.pixel(95, 35), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(5 + 20, 7 + 20), qRgb(0xCC, 0, 0));
}

// Texts kept from one replay to the next draw each picture as a replay that
// shapes them afresh, whatever the pictures before it set: the same words
// in another font, a weight, another size, other words.
void TestDrawListPainter::keptTextsDrawAsAFreshReplay_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("1 device pixel per pixel") << 1.0;
    QTest::newRow("2 device pixels per pixel") << 2.0;
}

void TestDrawListPainter::keptTextsDrawAsAFreshReplay() {
    QFETCH(double, scale);
    const std::vector<draw::List> shown{
        words(false, 14, "0,8 V"), words(true, 14, "0,8 V"),  words(true, 15, "0,8 V"),
        words(true, 15, "1,0 V"),  words(false, 14, "0,8 V"),
    };
    DrawListTexts kept;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QImage fresh = replayed(shown[i], scale);
        QVERIFY2(replayed(shown[i], scale, &kept) == fresh, qPrintable(QString::number(i)));
        QVERIFY2(replayed(shown[i], scale, &kept) == fresh, qPrintable(QString::number(i)));
    }
}

QTEST_MAIN(TestDrawListPainter)
#include "test_drawlistpainter.moc"
