/*
 * Checks that the embedded fonts load and that the chosen faces have the Czech letters and µ, in
 * the weight and size asked for.
 */
#include "assets/fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

class TestFonts : public QObject {
    Q_OBJECT

  private slots:
    void everyFaceIsCarried();
    void czechLettersHaveGlyphs_data();
    void czechLettersHaveGlyphs();
};

void TestFonts::everyFaceIsCarried() {
    QCOMPARE(loadEmbeddedFonts(), 5);
}

void TestFonts::czechLettersHaveGlyphs_data() {
    QTest::addColumn<int>("face");
    QTest::addColumn<bool>("bold");
    QTest::newRow("read-out, serif bold") << int(Face::TimesNewRoman) << true;
    QTest::newRow("labels, sans bold") << int(Face::MsSansSerif) << true;
    QTest::newRow("window text, sans") << int(Face::MsSansSerif) << false;
}

void TestFonts::czechLettersHaveGlyphs() {
    QFETCH(int, face);
    QFETCH(bool, bold);
    // Loaded in each row, so the function also works when it is run alone.
    loadEmbeddedFonts();
    const QFont font = fontFor({static_cast<Face>(face), 16, bold});
    const QFontMetrics metrics(font);
    for (QChar c : QStringLiteral("ěščřžýáíéůúňťďĚŠČŘŽµ")) {
        QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
    }
    // QFontInfo describes the font Qt actually matched, not the one requested, so a substitute
    // with another weight or size is noticed.
    QCOMPARE(QFontInfo(font).bold(), bold);
    QCOMPARE(QFontInfo(font).pixelSize(), 16);
}

QTEST_MAIN(TestFonts)
#include "test_fonts.moc"
