#include "app/qpaintercanvas.h"
#include "control/handlers.h"
#include "model/simulation.h"
#include "model/startup.h"
#include "paint/banddiagram.h"
#include "paint/operatingpoint.h"
#include "paint/rastercanvas.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <vector>

// The two paint boxes drawn through QPainter, as the window draws them, and
// through the raster canvas, as the web page fills its rectangles, must show
// the same picture: straight lines, fills and the marker pixel for pixel;
// sloped lines (the bent band edges and level dashes) each pixel within one
// pixel sideways of a pixel of the same colour in the other drawing.
class TestCanvases : public QObject {
    Q_OBJECT

  private slots:
    void samePicture_data();
    void samePicture();
};

namespace {

using Painter = void (*)(const Simulation&, Canvas&);

// Passes on only the straight operations (fills, horizontal and vertical
// lines) or only the sloped ones (sloped lines and polylines).
class OneLayer : public Canvas {
  public:
    OneLayer(Canvas& inner, bool sloped) : inner(inner), sloped(sloped) {}
    void setPen(std::uint32_t rgb, int width) override { inner.setPen(rgb, width); }
    void lineExcludingEnd(TPoint from, TPoint to) override {
        if ((from.x != to.x && from.y != to.y) == sloped) {
            inner.lineExcludingEnd(from, to);
        }
    }
    void polyline(std::span<const TPoint> points) override {
        if (sloped) {
            inner.polyline(points);
        }
    }
    void fillRect(int left, int top, int width, int height, std::uint32_t rgb) override {
        if (!sloped) {
            inner.fillRect(left, top, width, height, rgb);
        }
    }

  private:
    Canvas& inner;
    bool sloped;
};

enum class Layer { Everything, Straight, Sloped };

// A paint box's pixels as 0xRRGGBB, white where nothing was drawn.
struct Drawing {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

constexpr std::uint32_t kWhite = 0xFFFFFF;

void draw(const Simulation& sim, Painter painter, Canvas& canvas, Layer layer) {
    if (layer == Layer::Everything) {
        painter(sim, canvas);
    } else {
        OneLayer filter(canvas, layer == Layer::Sloped);
        painter(sim, filter);
    }
}

// Drawn on a screen of the given scale: the desktop's painter scaled, the
// raster canvas straight onto device pixels.
Drawing throughQPainter(const Simulation& sim, Painter painter, QSize size, Layer layer,
                        int scale) {
    size *= scale;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter qp(&image);
        qp.scale(scale, scale);
        QPainterCanvas canvas(qp);
        draw(sim, painter, canvas, layer);
    }
    Drawing drawing{size.width(), size.height(), {}};
    for (int y = 0; y < size.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            drawing.pixels.push_back(line[x] & 0xFFFFFF);
        }
    }
    return drawing;
}

Drawing throughRectangles(const Simulation& sim, Painter painter, QSize size, Layer layer,
                          int scale) {
    size *= scale;
    RasterCanvas canvas;
    canvas.setDevice(scale, 0, 0);
    draw(sim, painter, canvas, layer);
    Drawing drawing{size.width(), size.height(), {}};
    drawing.pixels.assign(std::size_t(size.width()) * size.height(), kWhite);
    for (const FillRect& r : canvas.rects()) {
        for (int y = std::max(r.top, 0); y < std::min(r.top + r.height, size.height()); ++y) {
            for (int x = std::max(r.left, 0); x < std::min(r.left + r.width, size.width()); ++x) {
                drawing.pixels[std::size_t(y) * size.width() + x] = std::uint32_t(r.rgb);
            }
        }
    }
    return drawing;
}

// Whether the picture has the colour at (x, y) or one pixel sideways of it.
bool nearby(const Drawing& drawing, int x, int y, std::uint32_t colour) {
    constexpr int steps[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : steps) {
        const int nx = x + step[0];
        const int ny = y + step[1];
        if (drawing.contains(nx, ny) && drawing.at(nx, ny) == colour) {
            return true;
        }
    }
    return false;
}

// Whether anything is drawn at (x, y) or one pixel sideways of it.
bool drawnNearby(const Drawing& drawing, int x, int y) {
    constexpr int steps[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : steps) {
        const int nx = x + step[0];
        const int ny = y + step[1];
        if (drawing.contains(nx, ny) && drawing.at(nx, ny) != kWhite) {
            return true;
        }
    }
    return false;
}

QString where(const char* what, int x, int y, std::uint32_t colour) {
    return QStringLiteral("%1 at (%2, %3), colour %4")
        .arg(QLatin1String(what))
        .arg(x)
        .arg(y)
        .arg(colour, 6, 16, QLatin1Char('0'));
}

// The first pixel where the two pictures differ, or an empty text.
QString firstDifference(const Drawing& qt, const Drawing& raster) {
    for (int y = 0; y < qt.height; ++y) {
        for (int x = 0; x < qt.width; ++x) {
            if (qt.at(x, y) != raster.at(x, y)) {
                return where("QPainter", x, y, qt.at(x, y)) +
                       QStringLiteral(", rectangles %1")
                           .arg(raster.at(x, y), 6, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

// The first pixel drawn in one picture that has no pixel of its colour at
// or beside it in the other, or an empty text.
QString firstStray(const Drawing& qt, const Drawing& raster) {
    for (int y = 0; y < qt.height; ++y) {
        for (int x = 0; x < qt.width; ++x) {
            if (qt.at(x, y) != kWhite && !nearby(raster, x, y, qt.at(x, y))) {
                return where("QPainter alone", x, y, qt.at(x, y));
            }
            if (raster.at(x, y) != kWhite && !nearby(qt, x, y, raster.at(x, y))) {
                return where("rectangles alone", x, y, raster.at(x, y));
            }
        }
    }
    return {};
}

// The first pixel where the whole pictures differ away from every sloped
// line, or an empty text: there the order of drawing decides.
QString firstDifferenceAwayFromSlopes(const Drawing& qt, const Drawing& raster,
                                      const Drawing& qtSlopes, const Drawing& rasterSlopes) {
    for (int y = 0; y < qt.height; ++y) {
        for (int x = 0; x < qt.width; ++x) {
            if (qt.at(x, y) != raster.at(x, y) && !drawnNearby(qtSlopes, x, y) &&
                !drawnNearby(rasterSlopes, x, y)) {
                return where("QPainter", x, y, qt.at(x, y));
            }
        }
    }
    return {};
}

// A state reached through the handlers: never started (formationTicks −1),
// or started and given that many formation ticks; once formed, moved to the
// scroll position, given current ticks, and stopped if asked.
Simulation reach(int formationTicks, int position, int currentTicks, bool stop) {
    Simulation sim;
    FormCreate(sim);
    if (formationTicks < 0) {
        return sim;
    }
    Button1Click(sim);
    for (int tick = 0; tick < formationTicks && sim.timer2.enabled; ++tick) {
        Timer2Timer(sim);
    }
    if (!sim.timer2.enabled) {
        SetScrollBarPosition(sim, position);
        for (int tick = 0; tick < currentTicks; ++tick) {
            Timer1Timer(sim);
        }
    }
    if (stop) {
        Button1Click(sim);
    }
    return sim;
}

constexpr int kFormationTicks = 11;

} // namespace

void TestCanvases::samePicture_data() {
    QTest::addColumn<int>("formationTicks");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("currentTicks");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<int>("scale");

    QTest::newRow("idle, apart") << -1 << 0 << 0 << false << 1;
    QTest::newRow("stopped at -1.5 V, apart again") << kFormationTicks << -15 << 0 << true << 1;
    for (int tick = 0; tick < kFormationTicks; ++tick) {
        QTest::addRow("formation after %d ticks", tick) << tick << 0 << 0 << false << 1;
    }
    for (int p = -20; p <= 4; ++p) {
        QTest::addRow("step %d after contact", p) << kFormationTicks << p << 0 << false << 1;
    }
    for (int p : {3, 4}) {
        for (int ticks : {1, 2, 7}) {
            QTest::addRow("step %d, current tick %d", p, ticks)
                << kFormationTicks << p << ticks << false << 1;
        }
    }
    // On screens of scale 2 and 3 the lines are drawn on the device pixels.
    for (int scale : {2, 3}) {
        QTest::addRow("idle, apart, scale %d", scale) << -1 << 0 << 0 << false << scale;
        QTest::addRow("formation after 5 ticks, scale %d", scale) << 5 << 0 << 0 << false << scale;
        for (int p : {-20, -15, -1, 0, 2, 3}) {
            QTest::addRow("step %d after contact, scale %d", p, scale)
                << kFormationTicks << p << 0 << false << scale;
        }
    }
}

void TestCanvases::samePicture() {
    QFETCH(int, formationTicks);
    QFETCH(int, position);
    QFETCH(int, currentTicks);
    QFETCH(bool, stop);
    QFETCH(int, scale);
    const Simulation sim = reach(formationTicks, position, currentTicks, stop);
    struct Box {
        const char* name;
        Painter painter;
        QSize size;
    };
    const Box boxes[] = {{"band diagram", PaintBox1Paint, {833, 281}},
                         {"operating point", PaintBox2Paint, {249, 169}}};
    for (const Box& box : boxes) {
        const QByteArray name(box.name);
        const auto qt = [&](Layer layer) {
            return throughQPainter(sim, box.painter, box.size, layer, scale);
        };
        const auto raster = [&](Layer layer) {
            return throughRectangles(sim, box.painter, box.size, layer, scale);
        };
        const QString straight = firstDifference(qt(Layer::Straight), raster(Layer::Straight));
        QVERIFY2(straight.isEmpty(), qPrintable(name + ", straight: " + straight.toUtf8()));
        const Drawing qtSlopes = qt(Layer::Sloped);
        const Drawing rasterSlopes = raster(Layer::Sloped);
        const QString sloped = firstStray(qtSlopes, rasterSlopes);
        QVERIFY2(sloped.isEmpty(), qPrintable(name + ", sloped: " + sloped.toUtf8()));
        const QString whole = firstDifferenceAwayFromSlopes(
            qt(Layer::Everything), raster(Layer::Everything), qtSlopes, rasterSlopes);
        QVERIFY2(whole.isEmpty(), qPrintable(name + ", whole: " + whole.toUtf8()));
    }
}

QTEST_MAIN(TestCanvases)
#include "test_canvases.moc"
