// What a change of one setting of the Explore screen costs on the desktop:
// the core recomputing the contact, its figures and the four pictures'
// drawing lists, then the screen brought into line and every widget the
// change touched drawn anew through QPainter (the pictures, the read-outs,
// the control moved); beside it the lesson's ScrollBar1Change with its
// repaints. Each case alternates between two values so that every call
// changes something, and prints the median and the 95th percentile of its
// runs and how many pictures each change drew.
//
// Runs on whatever platform the environment chooses (offscreen if there is
// no display); the real timers never fire.

#include "app/appearance.h"
#include "app/drawlistview.h"
#include "app/explorescreen.h"
#include "app/simulationview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 400;

void waitExposed(QWidget& widget) {
    widget.show();
    QElapsedTimer waited;
    waited.start();
    while (!(widget.windowHandle() && widget.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

struct Times {
    double median = 0;
    double p95 = 0;
};

// `run(i)` timed kRuns times, in milliseconds.
Times measure(const std::function<void(int)>& run) {
    std::vector<double> ms;
    ms.reserve(kRuns);
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer clock;
        clock.start();
        run(i);
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 95 / 100]};
}

void print(const char* what, const Times& t) {
    std::printf("%-58s median %7.3f ms   95th %7.3f ms\n", what, t.median, t.p95);
}

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Delivers what the last call posted: the repaints it asked for, as the
// event loop paints them.
void settle() {
    QCoreApplication::sendPostedEvents();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpAppearance();

    ExploreScreen screen;
    waitExposed(screen);
    screen.pressStart();
    while (screen.view().forming) {
        screen.tick();
    }
    screen.timer().stop();
    QCoreApplication::sendPostedEvents();

    struct Setting {
        const char* name;
        const char* id;
        int a, b;
    };
    const Setting settings[] = {
        {"metal Al / Au", "metal", 1, 6},
        {"semiconductor Si / Ge", "semiconductor", 0, 1},
        {"type p / n", "type", 1, 0},
        {"doping 1e16 / 1.26e16 cm-3", "doping", 20, 21},
        {"voltage -1.50 / -1.48 V", "voltage", -75, -74},
    };
    PaintCounter pictures;
    for (const ExplorePart part : {ExplorePart::Before, ExplorePart::Bands, ExplorePart::Carriers,
                                   ExplorePart::Characteristic}) {
        screen.picture(part)->installEventFilter(&pictures);
    }
    std::printf("Explore screen, %d runs each: the core alone, then through the screen with "
                "every repaint the change asks for\n",
                kRuns);
    for (const Setting& s : settings) {
        ExploreSession session = screen.session();
        const Times core = measure([&](int i) { session.choose(s.id, i % 2 ? s.a : s.b); });
        pictures.paints = 0;
        const Times whole = measure([&](int i) {
            screen.choose(QString::fromLatin1(s.id), i % 2 ? s.a : s.b);
            settle();
        });
        char line[96];
        std::snprintf(line, sizeof line, "%s, core", s.name);
        print(line, core);
        std::snprintf(line, sizeof line, "%s, screen (%.1f pictures drawn)", s.name,
                      double(pictures.paints) / kRuns);
        print(line, whole);
    }

    SimulationView lesson;
    waitExposed(lesson);
    lesson.button()->click();
    while (lesson.timer2().isActive()) {
        lesson.tickTimer2();
    }
    lesson.timer1().stop();
    QCoreApplication::sendPostedEvents();
    std::printf("Lesson, %d runs\n", kRuns);
    PaintCounter boxes;
    lesson.control(Control::PaintBox1)->installEventFilter(&boxes);
    lesson.control(Control::PaintBox2)->installEventFilter(&boxes);
    const Times step = measure([&](int i) {
        lesson.scrollBar()->setValue(i % 2 ? -15 : -14);
        settle();
    });
    char line[96];
    std::snprintf(line, sizeof line, "ScrollBar1Change -1.5 / -1.4 V (%.1f boxes drawn)",
                  double(boxes.paints) / kRuns);
    print(line, step);
    return 0;
}
