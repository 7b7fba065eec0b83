// The cost of the heaviest events through the real window: a change of the
// scroll bar with the repaints of both paint boxes, and a tick of the current
// flow with its sprite moves and the repaint they cause. The core's share of
// each is measured on its own for comparison.
//
// Runs on whatever platform the environment chooses (offscreen if there is
// no display). Every iteration ends with the posted events delivered, so the
// repaints are inside the measured time; the real timers never fire.

#include "app/appearance.h"
#include "app/qpaintercanvas.h"
#include "app/simulationview.h"
#include "control/handlers.h"
#include "model/bands.h"
#include "model/startup.h"
#include "paint/banddiagram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

class PaintCounter : public QObject {
  public:
    std::size_t paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// A shown window with the contact formed, its paint boxes counted.
struct FormedWindow {
    SimulationView window;
    PaintCounter box1;
    PaintCounter box2;

    FormedWindow() {
        window.show();
        QElapsedTimer waited;
        waited.start();
        while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
               waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        window.button()->click();
        while (window.timer2().isActive()) {
            window.tickTimer2();
        }
        settle();
        window.control(Control::PaintBox1)->installEventFilter(&box1);
        window.control(Control::PaintBox2)->installEventFilter(&box2);
    }
    // Delivers what the last event posted, the repaints included.
    static void settle() { QCoreApplication::sendPostedEvents(); }
    QScrollBar* bar() { return window.scrollBar(); }
};

void reportPaints(benchmark::State& state, const FormedWindow& formed) {
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["box1 paints"] = static_cast<double>(formed.box1.paints) / iterations;
    state.counters["box2 paints"] = static_cast<double>(formed.box2.paints) / iterations;
}

// One step of the scroll bar, as an arrow key or click gives it, sweeping
// -2.0 V … +0.4 V and back, each step with both repaints.
void ScrollBarStepSweep(benchmark::State& state) {
    FormedWindow formed;
    int direction = 1;
    for (auto _ : state) {
        if (formed.bar()->value() == 4) {
            direction = -1;
        } else if (formed.bar()->value() == -20) {
            direction = 1;
        }
        formed.bar()->triggerAction(direction > 0 ? QAbstractSlider::SliderSingleStepAdd
                                                  : QAbstractSlider::SliderSingleStepSub);
        FormedWindow::settle();
    }
    reportPaints(state, formed);
    formed.window.timer1().stop();
}
BENCHMARK(ScrollBarStepSweep)->Unit(benchmark::kMicrosecond);

// Back and forth between two positions: the changes that do the most. With
// a pause (third argument, in ms) between changes, as a hand gives them, the
// X server has drawn the last frame before the next event comes, so the time
// is that of one event on its own; back to back, each event also waits for
// the server to finish the frame before.
void ScrollBarBetween(benchmark::State& state) {
    FormedWindow formed;
    const int a = static_cast<int>(state.range(0));
    const int b = static_cast<int>(state.range(1));
    const auto pause = std::chrono::milliseconds(state.range(2));
    formed.bar()->setValue(a);
    FormedWindow::settle();
    formed.box1.paints = formed.box2.paints = 0;
    bool toB = true;
    for (auto _ : state) {
        formed.bar()->setValue(toB ? b : a);
        toB = !toB;
        FormedWindow::settle();
        if (pause.count() > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(pause);
            state.ResumeTiming();
        }
    }
    reportPaints(state, formed);
    formed.window.timer1().stop();
}
BENCHMARK(ScrollBarBetween)
    ->ArgNames({"from", "to", "pause_ms"})
    ->Args({-15, -14, 0})
    ->Args({2, 3, 0})
    ->Args({-20, 4, 0})
    ->Unit(benchmark::kMicrosecond);
// With pauses a fixed count keeps the run short: the pauses are not timed.
BENCHMARK(ScrollBarBetween)
    ->ArgNames({"from", "to", "pause_ms"})
    ->Args({2, 3, 30})
    ->Args({-20, 4, 30})
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// One tick of the current at +0.4 V, the moved sprites and the repaint of
// what they uncover; back to back, or 70 ms apart as Timer1 gives them.
void Timer1Tick(benchmark::State& state) {
    FormedWindow formed;
    const auto pause = std::chrono::milliseconds(state.range(0));
    formed.bar()->setValue(4);
    FormedWindow::settle();
    formed.box1.paints = formed.box2.paints = 0;
    for (auto _ : state) {
        formed.window.tickTimer1();
        FormedWindow::settle();
        if (pause.count() > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(pause);
            state.ResumeTiming();
        }
    }
    reportPaints(state, formed);
    formed.window.timer1().stop();
}
BENCHMARK(Timer1Tick)->ArgName("pause_ms")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(Timer1Tick)->ArgName("pause_ms")->Arg(70)->Iterations(150)->Unit(benchmark::kMicrosecond);

// The whole band diagram painted once into an image, joined and bent.
void PaintBandDiagram(benchmark::State& state) {
    Simulation sim;
    FormCreate(sim);
    Button1Click(sim);
    while (sim.timer2.enabled) {
        Timer2Timer(sim);
    }
    SetScrollBarPosition(sim, static_cast<int>(state.range(0)));
    QImage image(833, 281, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        PaintBox1Paint(sim, canvas);
    }
}
BENCHMARK(PaintBandDiagram)->Arg(-15)->Arg(4)->Unit(benchmark::kMicrosecond);

// The core alone: the handlers and the band model.
void CoreScrollBar1Change(benchmark::State& state) {
    Simulation sim;
    FormCreate(sim);
    Button1Click(sim);
    while (sim.timer2.enabled) {
        Timer2Timer(sim);
    }
    bool up = true;
    for (auto _ : state) {
        SetScrollBarPosition(sim, up ? -14 : -15);
        up = !up;
        benchmark::DoNotOptimize(sim.BiasStep);
    }
}
BENCHMARK(CoreScrollBar1Change)->Unit(benchmark::kMicrosecond);

void CoreTimer1Timer(benchmark::State& state) {
    Simulation sim;
    FormCreate(sim);
    Button1Click(sim);
    while (sim.timer2.enabled) {
        Timer2Timer(sim);
    }
    SetScrollBarPosition(sim, 4);
    for (auto _ : state) {
        Timer1Timer(sim);
        benchmark::DoNotOptimize(sim.WirePhase);
    }
}
BENCHMARK(CoreTimer1Timer)->Unit(benchmark::kMicrosecond);

void CoreComputeBands(benchmark::State& state) {
    Simulation sim;
    FormCreate(sim);
    sim.BiasStep = -15;
    for (auto _ : state) {
        ComputeBands(sim);
        benchmark::DoNotOptimize(sim.LevelCurve);
    }
}
BENCHMARK(CoreComputeBands)->Unit(benchmark::kMicrosecond);

void CorePlaceCarriers(benchmark::State& state) {
    Simulation sim;
    FormCreate(sim);
    Button1Click(sim);
    ComputeBands(sim);
    for (auto _ : state) {
        PlaceCarriers(sim);
        benchmark::DoNotOptimize(sim.frames);
    }
}
BENCHMARK(CorePlaceCarriers)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    setUpAppearance();
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("Qt platform", QGuiApplication::platformName().toStdString());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
