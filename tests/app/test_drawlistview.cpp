#include "app/appearance.h"
#include "app/drawlistpainter.h"
#include "app/drawlistview.h"
#include "app/explorescreen.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>

// A picture shown anew after a change is drawn anew only where it changed,
// and what the window then shows is the new picture all over, as a replay
// of it from nothing draws it.
class TestDrawListView : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void showsTheNewPictureAllOver_data();
    void showsTheNewPictureAllOver();
    void exploreScreenHoldsWhatItsPicturesDrawWhole();
};

namespace {

using namespace draw;

constexpr int kWidth = 240;
constexpr int kHeight = 160;

struct Settings {
    double pointX = 60;
    std::string note = "U = −1,50 V";
    double clipRight = 200;
    std::uint32_t ground = 0xFFFFFF;
};

// A small chart: ground, a framed plot with a clipped curve, a point on it, a note.
List chart(const Settings& s) {
    Recorder r(kWidth, kHeight);
    r.fillRect({0, 0, double(kWidth), double(kHeight)}, {s.ground});
    r.polyline({{20, 20}, {220, 20}, {220, 140}, {20, 140}, {20, 20}},
               {{0x000000}, 1, LineStyle::Solid, false});
    r.pushClip({20, 20, s.clipRight - 20, 120});
    std::vector<PointF> curve;
    for (int x = 0; x <= 40; ++x) {
        curve.push_back({20 + 5.0 * x, 130 - 0.07 * x * x});
    }
    r.polyline(curve, {{0x0000CC}, 2});
    r.popClip();
    std::vector<PointF> disc;
    for (int i = 0; i < 16; ++i) {
        disc.push_back({s.pointX + 4 * std::cos(i * 0.3927), 100 + 4 * std::sin(i * 0.3927)});
    }
    r.polygon(disc, {0xCC0000});
    r.pushClip({20, 120, 200, 20});
    r.line({20, 125}, {220, 125}, {{0x008800}, 1.5, LineStyle::Dashed});
    r.popClip();
    r.text({120.4, 40.3}, s.note,
           {{Face::MsSansSerif, 13, false, false}, {0x000000}, HAlign::Centre});
    return r.take();
}

QImage replayed(const List& list) {
    QImage image(list.width, list.height, QImage::Format_RGB32);
    QPainter painter(&image);
    replayDrawList(painter, list, 1);
    return image;
}

// What the window holds of a widget.
QImage held(QWidget& window, const QWidget& widget) {
    const QPoint at = widget.mapTo(&window, QPoint(0, 0));
    return window.screen()
        ->grabWindow(window.winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The parts of the widget its paints covered.
class PaintedArea : public QObject {
  public:
    QRegion painted;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

} // namespace

Q_DECLARE_METATYPE(Settings)

void TestDrawListView::initTestCase() {
    setUpAppearance();
}

void TestDrawListView::showsTheNewPictureAllOver_data() {
    QTest::addColumn<Settings>("changed");
    QTest::addColumn<bool>("whole");
    Settings moved;
    moved.pointX = 90;
    Settings reworded;
    reworded.note = "U = −1,48 V";
    Settings both;
    both.pointX = 90;
    both.note = "U = −1,48 V";
    Settings clipped;
    clipped.clipRight = 150;
    Settings grounded;
    grounded.ground = 0xEEEEEE;
    QTest::newRow("the point moves: its old and new place") << moved << false;
    QTest::newRow("a word changes: the note") << reworded << false;
    QTest::newRow("the point and the note, a clip between: both") << both << false;
    QTest::newRow("a clip changes: all") << clipped << true;
    QTest::newRow("the ground changes: all") << grounded << true;
}

void TestDrawListView::showsTheNewPictureAllOver() {
    QFETCH(Settings, changed);
    QFETCH(bool, whole);
    DrawListView view;
    view.setList(chart({}));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();

    PaintedArea area;
    view.installEventFilter(&area);
    const List after = chart(changed);
    view.setList(after);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();

    QVERIFY(!area.painted.isEmpty());
    QCOMPARE(area.painted.boundingRect() == view.rect(), whole);
    // What the window holds, not a fresh paint as grab() would make.
    const QImage shown =
        view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, replayed(after));

    area.painted = QRegion();
    view.setList(after);
    QCoreApplication::processEvents();
    QVERIFY2(area.painted.isEmpty(), "the same list again draws nothing");
}

// The real pictures under a learner's changes, most of them of the voltage
// (which redraws the least): after each, every picture the window holds is
// what drawing it whole puts there.
void TestDrawListView::exploreScreenHoldsWhatItsPicturesDrawWhole() {
    ExploreScreen screen;
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QRandomGenerator random(38);
    QStringList stale;
    for (int step = 0; step < 300; ++step) {
        switch (random.bounded(3) == 0 ? random.bounded(7) : 4) {
        case 0:
            screen.choose(QStringLiteral("metal"), random.bounded(9));
            break;
        case 1:
            screen.choose(QStringLiteral("semiconductor"), random.bounded(3));
            break;
        case 2:
            screen.choose(QStringLiteral("type"), random.bounded(2));
            break;
        case 3:
            screen.choose(QStringLiteral("doping"), random.bounded(41));
            break;
        case 4:
            screen.choose(QStringLiteral("voltage"), random.bounded(-100, 31));
            break;
        case 5:
            screen.pressStart();
            break;
        default:
            screen.tick();
            break;
        }
        screen.timer().stop();
        QCoreApplication::processEvents();
        for (const ExplorePart part : {ExplorePart::Before, ExplorePart::Bands,
                                       ExplorePart::Carriers, ExplorePart::Characteristic}) {
            DrawListView* picture = screen.picture(part);
            if (picture->isHidden()) {
                continue;
            }
            const QImage shown = held(screen, *picture);
            picture->repaint();
            if (held(screen, *picture) != shown) {
                stale << QStringLiteral("step %1, picture %2").arg(step).arg(int(part));
            }
        }
    }
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestDrawListView)
#include "test_drawlistview.moc"
