#include "app/appearance.h"
#include "app/screentest.h"

#include <QTest>

class TestBandDiagram : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setUpAppearance(); }
    void idleLines();
};

void TestBandDiagram::idleLines() {
    MainWindow window;
    const QImage image = grabWindow(window);
    QCOMPARE(pixelAt(image, bandCanvas(100, 170)), kBlack);
    image.save(QStringLiteral("/tmp/kov-idle.png"));
}

QTEST_MAIN(TestBandDiagram)
#include "test_banddiagram.moc"
