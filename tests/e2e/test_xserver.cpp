#include "model/bands.h"
#include "model/layout.h"
#include "model/simulation.h"
#include "model/startup.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QtMath>

#include <algorithm>

// The real program in a real X server: it is started as a teacher starts it,
// START is pressed with the mouse and the voltage is moved with the keyboard,
// both through the X server's own input (xdotool), and what the X server
// shows is read back from its screen. Each step builds on the one before.
//
// KOV_PROGRAM names the program; screenshots of each step go to
// KOV_SCREENSHOTS when it is set.
class TestXServer : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstFrameShowsTheSeparatedPicture();
    void startFormsTheContactInElevenTicks();
    void arrowKeysLowerTheVoltage();
    void homeAndEndJumpToTheEnds();
    void currentFlowsAtPlus03Volt();
    void spaceOnTheButtonStops();
    void f11FillsTheScreenAndEscapeLeaves();

  private:
    QImage screen() const;
    QRect windowGeometry() const;
    QColor bandPixel(const QImage& shot, int x, int y) const;
    QColor markerPixel(const QImage& shot, int x, int y) const;
    bool depletionEdgeAt(int u) const;
    bool markerAt(int p) const;
    int redDashPixels(const QImage& shot) const;
    void save(const QString& name) const;

    QProcess program;
    QString windowId;
    QPoint origin; // the simulation's client area on the screen
    Simulation tables;
};

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGreen(192, 220, 192);
const QColor kRed(255, 0, 0);
const QColor kSkyBlue(166, 202, 240);

// Below every band line and sprite: the depletion area's edges are read here.
constexpr int kEdgeRow = 275;

constexpr int kFormationTicks = 11;
constexpr int kTickMs = 250;
constexpr int kPatienceMs = 20000;

// Runs xdotool; its output goes to output when asked for. Searching for a
// window that is not there yet is a failure that is not worth a warning.
bool xdotool(const QStringList& arguments, QString* output = nullptr, bool quiet = false) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        qWarning() << "xdotool" << arguments << "did not finish";
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (!quiet) {
            qWarning() << "xdotool" << arguments << "failed:" << process.readAllStandardError();
        }
        return false;
    }
    if (output != nullptr) {
        *output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    return true;
}

bool press(const QStringList& keys) {
    return xdotool(
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys);
}

QPoint controlOrigin(Control c) {
    const ControlSpec& row = layoutRow(c);
    QPoint point(row.left, row.top);
    switch (row.parent) {
    case Parent::Form:
        break;
    case Parent::Panel1:
        point += QPoint(layoutRow(Control::Panel1).left, layoutRow(Control::Panel1).top);
        break;
    case Parent::Panel2:
        point += QPoint(layoutRow(Control::Panel2).left, layoutRow(Control::Panel2).top);
        break;
    case Parent::Panel3:
        point += QPoint(layoutRow(Control::Panel3).left, layoutRow(Control::Panel3).top);
        break;
    }
    return point;
}

} // namespace

void TestXServer::initTestCase() {
    FormCreate(tables);
    const QString path = qEnvironmentVariable("KOV_PROGRAM");
    QVERIFY2(!path.isEmpty(), "KOV_PROGRAM names no program");
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
             qPrintable(QGuiApplication::platformName()));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // In Czech, whatever the machine's language: the window is found by its title.
    program.start(path, {QStringLiteral("--lang"), QStringLiteral("cs")});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));

    const QString title =
        QString::fromUtf8(windowSpec().caption.data(), qsizetype(windowSpec().caption.size()));
    QElapsedTimer waited;
    waited.start();
    while (windowId.isEmpty() && waited.elapsed() < kPatienceMs &&
           program.state() == QProcess::Running) {
        QString found;
        if (xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')},
                    &found, true)) {
            windowId = found.section(QLatin1Char('\n'), 0, 0);
        } else {
            QTest::qWait(100);
        }
    }
    QVERIFY2(!windowId.isEmpty(), "the window never appeared");

    QString geometry;
    QVERIFY(xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), windowId},
                    &geometry));
    QMap<QString, int> values;
    for (const QString& line : geometry.split(QLatin1Char('\n'))) {
        values.insert(line.section(QLatin1Char('='), 0, 0),
                      line.section(QLatin1Char('='), 1).toInt());
    }
    // The simulation fills the window below its menu bar.
    const int menuBar = values.value(QStringLiteral("HEIGHT")) - windowSpec().clientHeight;
    QVERIFY2(menuBar > 0 && menuBar < 60, qPrintable(QStringLiteral("menu bar %1").arg(menuBar)));
    origin = QPoint(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")) + menuBar);
    QCOMPARE(values.value(QStringLiteral("WIDTH")), windowSpec().clientWidth);
}

void TestXServer::cleanupTestCase() {
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
}

// Where the X server has the window, as xdotool reads it; empty if it cannot.
QRect TestXServer::windowGeometry() const {
    QString geometry;
    if (!xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), windowId},
                 &geometry)) {
        return {};
    }
    QMap<QString, int> values;
    for (const QString& line : geometry.split(QLatin1Char('\n'))) {
        values.insert(line.section(QLatin1Char('='), 0, 0),
                      line.section(QLatin1Char('='), 1).toInt());
    }
    return {values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
            values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT"))};
}

QImage TestXServer::screen() const {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x(), origin.y(), windowSpec().clientWidth, windowSpec().clientHeight)
        .toImage();
}

QColor TestXServer::bandPixel(const QImage& shot, int x, int y) const {
    return shot.pixelColor(controlOrigin(Control::PaintBox1) + QPoint(x, y));
}

QColor TestXServer::markerPixel(const QImage& shot, int x, int y) const {
    return shot.pixelColor(controlOrigin(Control::PaintBox2) + QPoint(x, y));
}

// The green area reaches up to, not including, the edge; the junction line
// covers 415 and 416, so the area is read from 417 on.
bool TestXServer::depletionEdgeAt(int u) const {
    const QImage shot = screen();
    const int edge = DepletionEdge(416, u);
    return bandPixel(shot, 417, kEdgeRow) == kGreen &&
           bandPixel(shot, edge - 1, kEdgeRow) == kGreen &&
           bandPixel(shot, edge, kEdgeRow) == kWhite;
}

// The marker's vertical line runs from the voltage axis (row 104) towards the
// point; its horizontal line from the current axis (column 141) to the point.
bool TestXServer::markerAt(int p) const {
    const QImage shot = screen();
    const TPoint point = tables.IvPoints[p];
    const int midRow = (104 + point.y) / 2;
    const bool vertical = markerPixel(shot, point.x, midRow) == kRed;
    const bool horizontal =
        point.x == 141 || markerPixel(shot, (141 + point.x) / 2, point.y) == kRed;
    return vertical && horizontal;
}

// The top wire's left dash strip, over the columns it covers in every phase
// of its march (Left 26 … 12, width 59), one row inside its 3-pixel band.
int TestXServer::redDashPixels(const QImage& shot) const {
    const QPoint strip = controlOrigin(Control::Image58);
    const int row = strip.y() + 1;
    const int first = controlOrigin(Control::Panel3).x() + 26;
    const int last =
        controlOrigin(Control::Panel3).x() + 12 + layoutRow(Control::Image58).width - 1;
    int red = 0;
    for (int x = first; x <= last; ++x) {
        red += shot.pixelColor(x, row) == kRed ? 1 : 0;
    }
    return red;
}

void TestXServer::save(const QString& name) const {
    const QString directory = qEnvironmentVariable("KOV_SCREENSHOTS");
    if (!directory.isEmpty() && QDir().mkpath(directory)) {
        screen().save(directory + QLatin1Char('/') + name);
    }
}

void TestXServer::firstFrameShowsTheSeparatedPicture() {
    QTRY_VERIFY_WITH_TIMEOUT(bandPixel(screen(), 409, 60) == kBlack, kPatienceMs);
    const QImage shot = screen();
    QCOMPARE(bandPixel(shot, 423, 60), kBlack); // the semiconductor's surface
    QCOMPARE(bandPixel(shot, 416, 60), kWhite); // a gap, no junction yet
    QCOMPARE(bandPixel(shot, 417, kEdgeRow), kWhite);
    QCOMPARE(shot.pixelColor(controlOrigin(Control::Panel1) + QPoint(170, 10)), kSkyBlue);
    QCOMPARE(redDashPixels(shot), 0);
    save(QStringLiteral("1-start.png"));
}

void TestXServer::startFormsTheContactInElevenTicks() {
    const QPoint button =
        origin + controlOrigin(Control::Button1) +
        QPoint(layoutRow(Control::Button1).width / 2, layoutRow(Control::Button1).height / 2);
    QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId}));
    QElapsedTimer sincePress;
    sincePress.start();
    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(button.x()),
                     QString::number(button.y()), QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(depletionEdgeAt(0), kPatienceMs);
    // The formed picture cannot come before the eleventh tick. Qt's coarse
    // timers may fire up to 5 % early, which still leaves ten ticks well short.
    QVERIFY2(sincePress.elapsed() >= kFormationTicks * kTickMs * 95 / 100 - 50,
             qPrintable(QString::number(sincePress.elapsed())));
    QVERIFY(bandPixel(screen(), 416, 60) == kBlack); // the junction line
    QVERIFY(markerAt(0));
    save(QStringLiteral("2-formed.png"));
}

void TestXServer::arrowKeysLowerTheVoltage() {
    QVERIFY(press({QStringLiteral("Tab")}));
    QStringList lefts;
    for (int step = 0; step < 15; ++step) {
        lefts << QStringLiteral("Left");
    }
    QVERIFY(press(lefts));
    QTRY_VERIFY_WITH_TIMEOUT(depletionEdgeAt(-15), kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(markerAt(-15), kPatienceMs);
    QVERIFY(!markerAt(0));
    save(QStringLiteral("3-reverse-1.5V.png"));
}

void TestXServer::homeAndEndJumpToTheEnds() {
    QVERIFY(press({QStringLiteral("Home")}));
    QTRY_VERIFY_WITH_TIMEOUT(depletionEdgeAt(-20), kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(markerAt(-20), kPatienceMs);
    QCOMPARE(redDashPixels(screen()), 0);
    QVERIFY(press({QStringLiteral("End")}));
    QTRY_VERIFY_WITH_TIMEOUT(markerAt(4), kPatienceMs);
    QCOMPARE(bandPixel(screen(), 417, kEdgeRow), kWhite);
}

void TestXServer::currentFlowsAtPlus03Volt() {
    QVERIFY(press({QStringLiteral("Left")}));
    QTRY_VERIFY_WITH_TIMEOUT(markerAt(3), kPatienceMs);
    QVERIFY(!markerAt(4));
    QCOMPARE(bandPixel(screen(), 417, kEdgeRow), kWhite);
    // Half of every 16 pixels of a strip is red; 45 columns hold 21 to 24.
    const QImage first = screen();
    const int red = redDashPixels(first);
    QVERIFY2(red >= 20 && red <= 25, qPrintable(QString::number(red)));
    save(QStringLiteral("4-current-0.3V.png"));
    // The dashes march: the strip's pattern changes with the current's ticks.
    const QPoint strip = controlOrigin(Control::Image58);
    const QRect wire(strip.x(), strip.y(), layoutRow(Control::Image58).width, 3);
    QTRY_VERIFY_WITH_TIMEOUT(screen().copy(wire) != first.copy(wire), kPatienceMs);
}

void TestXServer::spaceOnTheButtonStops() {
    QVERIFY(press({QStringLiteral("shift+Tab"), QStringLiteral("space")}));
    QTRY_VERIFY_WITH_TIMEOUT(bandPixel(screen(), 416, 60) == kWhite, kPatienceMs);
    const QImage shot = screen();
    QCOMPARE(bandPixel(shot, 409, 60), kBlack);
    QCOMPARE(bandPixel(shot, 417, kEdgeRow), kWhite);
    QCOMPARE(redDashPixels(shot), 0);
    save(QStringLiteral("5-stopped.png"));
}

// F11 takes the window to full screen where no window manager would: it
// covers the whole screen, the simulation scaled uniformly as wide as the
// screen and centred between black bars; Escape gives the window back its
// place and size, showing the simulation as before.
void TestXServer::f11FillsTheScreenAndEscapeLeaves() {
    const QRect normal = windowGeometry();
    const QRect whole = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(press({QStringLiteral("F11")}));
    QTRY_COMPARE_WITH_TIMEOUT(windowGeometry(), whole, kPatienceMs);

    const qreal scale = std::min(qreal(whole.width()) / windowSpec().clientWidth,
                                 qreal(whole.height()) / windowSpec().clientHeight);
    const int top = (whole.height() - qRound(windowSpec().clientHeight * scale)) / 2;
    const auto shownAt = [&](QPoint p) {
        return QPoint(qFloor((p.x() + 0.5) * scale), top + qFloor((p.y() + 0.5) * scale));
    };
    const auto fullScreenShown = [&] {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QPoint panel1 = controlOrigin(Control::Panel1);
        const QPoint bands = controlOrigin(Control::PaintBox1);
        return shot.size() == whole.size() &&
               shot.pixelColor(whole.width() / 2, top / 2) == kBlack &&
               shot.pixelColor(whole.width() / 2, whole.height() - 1 - top / 2) == kBlack &&
               shot.pixelColor(shownAt(panel1 + QPoint(170, 10))) == kSkyBlue &&
               shot.pixelColor(shownAt(bands + QPoint(416, 60))) == kWhite &&
               shot.pixelColor(shownAt(bands + QPoint(409, 60))) == kBlack;
    };
    QVERIFY2(top > 0, "the screen is as wide as the simulation");
    QTRY_VERIFY_WITH_TIMEOUT(fullScreenShown(), kPatienceMs);
    if (!qEnvironmentVariable("KOV_SCREENSHOTS").isEmpty()) {
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            qEnvironmentVariable("KOV_SCREENSHOTS") + QStringLiteral("/6-full-screen.png"));
    }

    QVERIFY(press({QStringLiteral("Escape")}));
    QTRY_COMPARE_WITH_TIMEOUT(windowGeometry(), normal, kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(bandPixel(screen(), 409, 60) == kBlack, kPatienceMs);
    QCOMPARE(bandPixel(screen(), 416, 60), kWhite);
}

QTEST_MAIN(TestXServer)
#include "test_xserver.moc"
