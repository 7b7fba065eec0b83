#include "app/accessibility.h"
#include "app/appearance.h"
#include "app/commandline.h"
#include "app/explanations.h"
#include "app/keysdialog.h"
#include "app/lessonwindow.h"
#include "app/scaledview.h"
#include "app/screentest.h"

#include "assets/picturecache.h"
#include "assets/pictures.h"
#include "control/picturename.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

#include <cmath>

// The lesson window around the simulation: the pictures it saves, the
// explanations under the simulation, full screen on a 1920 × 1080 projector
// (this test runs on an offscreen screen of that size), and the menu bar's
// actions with their keys.
class TestLessonWindow : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    // A test that reads the window in another language goes back to Czech.
    void cleanup() { SetLanguage(Language::Czech); }
    void savedPictureMatchesTheWindow_data();
    void savedPictureMatchesTheWindow();
    void savedPictureIsDrawnAtItsSize();
    void saveActionProposesWhatThePictureShows();
    void explanationsFollowTheSimulation();
    void explanationsKeepTheirRoom_data();
    void explanationsKeepTheirRoom();
    void fullScreenFillsTheScreenAtOneScale_data();
    void fullScreenFillsTheScreenAtOneScale();
    void fullScreenShowsTheExplanations_data();
    void fullScreenShowsTheExplanations();
    void fullScreenTakesInput_data();
    void fullScreenTakesInput();
    void paceFollowsTheLessonMenu();
    void teachersSigns();
    void labelsFollowTheViewMenu();
    void savedPictureHoldsTheExplanations();
    void actionsHaveNamesAndKeys_data();
    void actionsHaveNamesAndKeys();
    void keysAreListed();
    void menusInTheirOrder_data();
    void menusInTheirOrder();
    void menusReadAsTheyShow();
    void aboutNamesVersionAndLicence_data();
    void aboutNamesVersionAndLicence();
    void commandLineOpensTheLesson_data();
    void commandLineOpensTheLesson();

  private:
    // The states of lesson-pixels.json, each with what it samples.
    QJsonArray states;
};

namespace {

void holdTimers(SimulationView& window) {
    window.timer1().stop();
    window.timer2().stop();
}

// The simulation formed and set to a scroll position, its clocks still; a
// position out of the range leaves it at the start, before START.
constexpr int kStart = 100;

void reach(SimulationView& window, int position) {
    if (position != kStart) {
        formContact(window);
        window.scrollBar()->setValue(position);
    }
    holdTimers(window);
}

// A state of the lesson, reached by the shortest way: formed at its
// position, and stopped again where its button says START.
void reach(SimulationView& window, const QJsonObject& state) {
    const int position = state[QStringLiteral("position")].toInt();
    const bool stopped = state[QStringLiteral("button")].toString() == QStringLiteral("START");
    if (stopped && position == 0) {
        reach(window, kStart);
        return;
    }
    reach(window, position);
    if (stopped) {
        window.button()->click();
        holdTimers(window);
    }
}

QList<QPoint> samplesOf(const QJsonObject& state) {
    QList<QPoint> points;
    for (const QJsonValue& sample : state[QStringLiteral("samples")].toArray()) {
        points << QPoint(sample[QStringLiteral("x")].toInt(), sample[QStringLiteral("y")].toInt());
    }
    return points;
}

// The window shows the state's samples; else the state was not reached.
QString unlike(const QImage& grab, const QJsonObject& state) {
    for (const QJsonValue& sample : state[QStringLiteral("samples")].toArray()) {
        const QPoint point(sample[QStringLiteral("x")].toInt(),
                           sample[QStringLiteral("y")].toInt());
        if (grab.pixelColor(point) != QColor(sample[QStringLiteral("colour")].toString())) {
            return sample[QStringLiteral("name")].toString();
        }
    }
    return {};
}

// Whether a picture drawn `scale` times larger, the window's origin at
// `origin` in it, shows the window's pixel at `point`; empty when it does,
// else what it shows. The pixel's part of the picture is the device pixels
// whose centres lie in its scaled area. Lines are drawn where they lie at
// that scale, so a pixel at a line's edge may be partly the line's and partly
// what lies beside it: at a scale below 2 its part may be a single device
// pixel, most of it the line's, so the device pixels its area only touches
// count for it too. One whose neighbours all share its colour must keep it
// throughout.
QString scaledMismatch(const QImage& window, QPoint point, const QImage& scaled, QPointF origin,
                       qreal scale) {
    const QColor wanted = window.pixelColor(point);
    bool uniform = true;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint next = point + QPoint(dx, dy);
            uniform =
                uniform && (!window.rect().contains(next) || window.pixelColor(next) == wanted);
        }
    }
    const auto firstCentreIn = [](qreal from) { return int(std::ceil(from - 0.5)); };
    const auto from = [&](qreal edge) {
        return uniform ? firstCentreIn(edge) : int(std::floor(edge));
    };
    const auto to = [&](qreal edge) {
        return uniform ? firstCentreIn(edge) : int(std::ceil(edge));
    };
    const int left = from(origin.x() + point.x() * scale);
    const int right = to(origin.x() + (point.x() + 1) * scale);
    const int top = from(origin.y() + point.y() * scale);
    const int bottom = to(origin.y() + (point.y() + 1) * scale);
    QStringList found;
    int matching = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const QColor colour = scaled.pixelColor(x, y);
            matching += colour == wanted ? 1 : 0;
            found << colour.name();
        }
    }
    const int all = int(found.size());
    if (all > 0 && (uniform ? matching == all : matching > 0)) {
        return {};
    }
    return QStringLiteral("(%1, %2) is %3%4 in the window; scaled to (%5, %6)-(%7, %8): %9")
        .arg(point.x())
        .arg(point.y())
        .arg(wanted.name(), uniform ? QStringLiteral(" all round") : QString())
        .arg(left)
        .arg(top)
        .arg(right - 1)
        .arg(bottom - 1)
        .arg(found.join(QLatin1Char(' ')));
}

// The window's own pixels, from the window's grab; its menu bar and the
// explanations are not part of them.
QImage grabSimulation(LessonWindow& window) {
    return grabWindow(window.simulationView());
}

QString withoutMnemonic(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// The menu of the menu bar that holds an action, or null.
QMenu* menuHolding(const QMenuBar& bar, const QAction* action) {
    for (QAction* entry : bar.actions()) {
        if (entry->menu() != nullptr && entry->menu()->actions().contains(action)) {
            return entry->menu();
        }
    }
    return nullptr;
}

void showAndWait(QWidget& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

void TestLessonWindow::initTestCase() {
    setUpAppearance();
    installAccessibleInterfaces();
    QFile file(QStringLiteral(KOV_LESSON_PIXELS));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    states = QJsonDocument::fromJson(file.readAll())[QStringLiteral("states")].toArray();
    QVERIFY(!states.isEmpty());
}

void TestLessonWindow::savedPictureMatchesTheWindow_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("subject");
    for (qsizetype i = 0; i < states.size(); ++i) {
        const QString name = states[i][QStringLiteral("name")].toString();
        QTest::addRow("%s, whole simulation", qPrintable(name))
            << int(i) << int(PictureSubject::Simulation);
        QTest::addRow("%s, band diagram", qPrintable(name))
            << int(i) << int(PictureSubject::BandDiagram);
    }
}

// The saved file decodes as a PNG with twice the pixels each way, and shows
// each sampled pixel of the window where it lands.
void TestLessonWindow::savedPictureMatchesTheWindow() {
    QFETCH(int, state);
    QFETCH(int, subject);
    const auto what = PictureSubject(subject);
    LessonWindow window;
    showAndWait(window);
    SimulationView& simulation = window.simulationView();
    const QJsonObject lesson = states[state].toObject();
    reach(simulation, lesson);
    const QImage grab = grabSimulation(window);
    QVERIFY2(unlike(grab, lesson).isEmpty(), qPrintable(unlike(grab, lesson)));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    QVERIFY(window.writePicture(what, path));
    QImage saved;
    QVERIFY(saved.load(path, "PNG"));

    const QRect shown = what == PictureSubject::BandDiagram
                            ? simulation.control(Control::Panel2)->geometry()
                            : simulation.rect();
    QCOMPARE(saved.width(), shown.width() * 2);
    QVERIFY2(saved.height() > shown.height() * 2, "no line under the picture");
    // The line says the moment as the page's does.
    const QJsonObject lines = lesson[QStringLiteral("pictureLines")].toObject();
    QCOMPARE(window.pictureTexts(what).last(),
             lines[what == PictureSubject::BandDiagram ? QStringLiteral("bandDiagram")
                                                       : QStringLiteral("simulation")]
                 .toString());
    int compared = 0;
    for (const QPoint point : samplesOf(lesson)) {
        if (!shown.contains(point)) {
            continue;
        }
        const QString wrong = scaledMismatch(grab, point, saved, -QPointF(shown.topLeft()) * 2, 2);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        ++compared;
    }
    QVERIFY2(compared > 0, "no sample lies in the saved picture");
}

// The pictures are drawn anew at the saved picture's ratio, not enlarged
// from the screen's: the concentration graph in the saved picture is, pixel
// for pixel, the graph drawn at twice the size.
void TestLessonWindow::savedPictureIsDrawnAtItsSize() {
    LessonWindow window;
    showAndWait(window);
    holdTimers(window.simulationView());
    const QWidget* frame = window.simulationView().control(Control::Image32);
    QVERIFY(frame->isVisible());
    const QImage saved = window.picture(PictureSubject::Simulation);
    const QImage graph = frameImage(Picture::GraphSeparated, false, 2);
    const QSize compared = frame->size().boundedTo(pictureSize(Picture::GraphSeparated)) * 2;
    int differing = 0;
    for (int y = 0; y < compared.height(); ++y) {
        for (int x = 0; x < compared.width(); ++x) {
            const QPoint at = frame->pos() * 2 + QPoint(x, y);
            if (saved.pixel(at) != graph.pixel(x, y)) {
                ++differing;
            }
        }
    }
    QCOMPARE(differing, 0);
}

// Save picture opens the file dialog with a name that says what it shows,
// and writes the file chosen there.
void TestLessonWindow::saveActionProposesWhatThePictureShows() {
    LessonWindow window;
    showAndWait(window);
    SimulationView& simulation = window.simulationView();
    reach(simulation, -15);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString chosen = folder.filePath(QStringLiteral("chosen.png"));

    QString proposed;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        dialog->selectFile(chosen);
        static_cast<QDialog*>(dialog)->accept();
    });
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    window.saveBandDiagramAction()->trigger();
    QCOMPARE(proposed, QStringLiteral("kov-p-band-diagram-minus-1.5V-cs.png"));
    QImage saved;
    QVERIFY(saved.load(chosen, "PNG"));
    QCOMPARE(saved.width(), simulation.control(Control::Panel2)->width() * 2);
}

// Each shown picture's explanation is what a screen reader hears of it: its
// name and its description, in reading order, following every change; the
// simulation keeps its size and the window grows to show them below it.
void TestLessonWindow::explanationsFollowTheSimulation() {
    LessonWindow window;
    showAndWait(window);
    SimulationView& simulation = window.simulationView();
    holdTimers(simulation);
    const QSize without = window.size();
    QVERIFY(window.explanations().isHidden());

    const auto heard = [&simulation] {
        QStringList parts;
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&simulation);
        for (int i = 0; i < root->childCount(); ++i) {
            QAccessibleInterface* part = root->child(i);
            const QString description = part->text(QAccessible::Description);
            if (part->role() == QAccessible::Graphic && !description.isEmpty()) {
                parts << part->text(QAccessible::Name) + QStringLiteral(": ") + description;
            }
        }
        return parts;
    };

    window.explanationsAction()->trigger();
    QVERIFY(window.explanationsAction()->isChecked());
    QVERIFY(window.explanations().isVisible());
    QCOMPARE(window.explanations().texts().size(), 4);
    QCOMPARE(window.explanations().texts(), heard());
    const QStringList atStart = window.explanations().texts();

    reach(simulation, -15);
    QCOMPARE(window.explanations().texts(), heard());
    QVERIFY(window.explanations().texts() != atStart);
    QVERIFY(window.explanations().texts().join(QLatin1Char(' ')).contains(QStringLiteral("1,5")));

    QCOMPARE(simulation.size(), QSize(windowSpec().clientWidth, windowSpec().clientHeight));
    QCOMPARE(window.width(), without.width());
    QVERIFY(window.height() >= without.height() + window.explanations().height());
    const QRect below = window.explanations().geometry();
    QVERIFY2(below.top() >= simulation.geometry().bottom(),
             "the explanations cover the simulation");

    window.explanationsAction()->trigger();
    QVERIFY(window.explanations().isHidden());
    QCOMPARE(window.size(), without);
}

void TestLessonWindow::explanationsKeepTheirRoom_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("large");
    for (Language language : kLanguages) {
        QTest::addRow("%s", LanguageTag(language).data()) << int(language) << false;
        QTest::addRow("%s, large letters", LanguageTag(language).data()) << int(language) << true;
    }
}

// With the explanations on, nothing the lesson does moves the simulation, the
// voltage control or the explanations, nor changes the window's size, in
// any language: each caption has the room of the longest its place holds,
// and the text shown always fits it.
void TestLessonWindow::explanationsKeepTheirRoom() {
    QFETCH(int, language);
    QFETCH(bool, large);
    SetLanguage(Language(language));
    LessonWindow window;
    showAndWait(window);
    SimulationView& simulation = window.simulationView();
    holdTimers(simulation);
    window.explanationsAction()->trigger();
    const Explanations& captions = window.explanations();
    // The larger letters take more room, and keep it as well.
    const int normal = captions.height();
    const std::array<int, 2> heights = simulation.fixedView().captionHeights;
    QCOMPARE(captions.font().pixelSize(), heights[0]);
    if (large) {
        window.tool("largeCaptions")->trigger();
        QVERIFY(window.tool("largeCaptions")->isChecked());
        QCOMPARE(captions.font().pixelSize(), heights[1]);
        QVERIFY2(captions.height() > normal * heights[1] / heights[0] * 9 / 10,
                 qPrintable(QStringLiteral("%1 against %2").arg(captions.height()).arg(normal)));
    }
    const auto where = [&] {
        const QPoint bar = simulation.scrollBar()->mapTo(&window, QPoint(0, 0));
        return QStringLiteral("window %1 × %2, explanations at %3 × %4, voltage control at %5, %6")
            .arg(window.width())
            .arg(window.height())
            .arg(captions.y())
            .arg(captions.height())
            .arg(bar.x())
            .arg(bar.y());
    };
    const QString first = where();
    const auto check = [&](const QString& when) {
        QCOMPARE(where(), first);
        for (const QLabel* caption : captions.findChildren<QLabel*>()) {
            QVERIFY2(caption->heightForWidth(caption->width()) <= caption->height(),
                     qPrintable(when + QStringLiteral(": ") + caption->text()));
        }
    };
    check(QStringLiteral("start"));
    simulation.button()->click();
    holdTimers(simulation);
    for (int tick = 0; tick < 64 && simulation.stateView().timers[1].enabled; ++tick) {
        simulation.tickTimer2();
        check(QStringLiteral("formation"));
    }
    for (int p = kScrollMax; p >= kScrollMin; --p) {
        simulation.scrollBar()->setValue(p);
        holdTimers(simulation);
        check(QStringLiteral("at %1").arg(p));
    }
    for (int p = kScrollMin; p <= kScrollMax; ++p) {
        simulation.scrollBar()->setValue(p);
        holdTimers(simulation);
        check(QStringLiteral("at %1").arg(p));
    }
    simulation.button()->click();
    check(QStringLiteral("stopped"));
}

void TestLessonWindow::fullScreenFillsTheScreenAtOneScale_data() {
    QTest::addColumn<int>("state");
    for (qsizetype i = 0; i < states.size(); ++i) {
        QTest::newRow(qPrintable(states[i][QStringLiteral("name")].toString())) << int(i);
    }
}

// On a 1920 × 1080 screen the simulation, 922 × 586, is drawn 1080 / 586
// times larger both ways: as high as the screen, centred across it, and
// each sampled pixel of the window shows where it lands.
void TestLessonWindow::fullScreenFillsTheScreenAtOneScale() {
    QFETCH(int, state);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(screen.size(), QSize(1920, 1080));
    LessonWindow window;
    showAndWait(window);
    SimulationView& simulation = window.simulationView();
    const QJsonObject lesson = states[state].toObject();
    reach(simulation, lesson);
    const QImage normal = grabSimulation(window);
    QVERIFY2(unlike(normal, lesson).isEmpty(), qPrintable(unlike(normal, lesson)));

    window.fullScreenAction()->trigger();
    QVERIFY(window.fullScreenAction()->isChecked());
    QTRY_COMPARE(window.geometry(), screen);
    QVERIFY(window.menuBar()->isHidden());
    const ScaledView& view = window.fullScreenView();
    QVERIFY(view.isVisible());
    QCOMPARE(view.geometry(), window.rect());

    const qreal scale = 1080.0 / 586;
    QCOMPARE(view.scale(), scale);
    const QRect content = view.contentRect();
    QCOMPARE(content.height(), 1080);
    QCOMPARE(content.width(), qRound(922 * scale));
    QCOMPARE(content.left(), (1920 - content.width()) / 2);
    QCOMPARE(content.top(), 0);

    const QImage shown = const_cast<ScaledView&>(view).grab().toImage();
    QCOMPARE(shown.size(), QSize(1920, 1080));
    QCOMPARE(shown.pixelColor(content.left() - 1, 540), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(content.right() + 1, 540), QColor(Qt::black));
    for (const QPoint point : samplesOf(lesson)) {
        const QString wrong =
            scaledMismatch(normal, point, shown, QPointF(content.topLeft()), view.scale());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    window.fullScreenAction()->trigger();
    QTRY_VERIFY(!window.isFullScreen());
    QVERIFY(view.isHidden());
    QVERIFY(window.menuBar()->isVisible());
    QCOMPARE(simulation.size(), QSize(922, 586));
}

// With the explanations on, full screen shows the simulation and the
// explanations below it at one scale, as high as the screen: the simulation's
// sampled pixels where they land, and the explanations' text drawn at that
// scale, the same as the explanations drawn by themselves at that size, not
// the window's pixels enlarged.
void TestLessonWindow::fullScreenShowsTheExplanations() {
    QFETCH(bool, switchedOnInFullScreen);
    LessonWindow window;
    showAndWait(window);
    SimulationView& simulation = window.simulationView();
    const QJsonObject lesson = states[0].toObject();
    reach(simulation, lesson);
    const QImage normal = grabSimulation(window);
    QVERIFY2(unlike(normal, lesson).isEmpty(), qPrintable(unlike(normal, lesson)));
    const Explanations& captions = window.explanations();
    const ScaledView& view = window.fullScreenView();

    if (switchedOnInFullScreen) {
        window.setFullScreenShown(true);
        QTRY_COMPARE(window.geometry(), QGuiApplication::primaryScreen()->geometry());
        QCOMPARE(view.scale(), 1080.0 / 586);
        window.explanationsAction()->trigger();
    } else {
        window.explanationsAction()->trigger();
        window.setFullScreenShown(true);
        QTRY_COMPARE(window.geometry(), QGuiApplication::primaryScreen()->geometry());
    }
    QVERIFY(captions.isVisible());
    const QSize shownSize(922, 586 + captions.height());
    QVERIFY(captions.height() > 0);
    QCOMPARE(view.sourceRect(), QRect(QPoint(0, 0), shownSize));
    QCOMPARE(captions.geometry().topLeft(), QPoint(0, 586));
    const qreal scale = std::min(1920.0 / shownSize.width(), 1080.0 / shownSize.height());
    QCOMPARE(view.scale(), scale);
    const QRect content = view.contentRect();
    QCOMPARE(content.size(),
             QSize(int(shownSize.width() * scale), int(shownSize.height() * scale)));
    QVERIFY(content.width() == 1920 || content.height() == 1080);
    QCOMPARE(content.center(), QRect(0, 0, 1920, 1080).center());

    const QImage shown = const_cast<ScaledView&>(view).grab().toImage();
    for (const QPoint point : samplesOf(lesson)) {
        const QString wrong =
            scaledMismatch(normal, point, shown, QPointF(content.topLeft()), scale);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    QImage drawn(content.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(scale);
    drawn.fill(simulation.palette().color(QPalette::Window));
    const_cast<Explanations&>(captions).render(&drawn, captions.pos());
    const QRect area(QPoint(0, int(std::ceil(586 * scale))),
                     QPoint(content.width() - 1, content.height() - 1));
    int ink = 0;
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb wanted = drawn.pixel(x, y);
            ink += qGray(wanted) < 96 ? 1 : 0;
            differing += shown.pixel(content.topLeft() + QPoint(x, y)) != wanted ? 1 : 0;
        }
    }
    QVERIFY2(ink > 1000, "the explanations show no text");
    QCOMPARE(differing, 0);

    window.setExplanationsShown(false);
    QCOMPARE(view.sourceRect(), QRect(0, 0, 922, 586));
    QCOMPARE(view.scale(), 1080.0 / 586);
    window.setFullScreenShown(false);
    QTRY_VERIFY(!window.isFullScreen());
}

void TestLessonWindow::fullScreenShowsTheExplanations_data() {
    QTest::addColumn<bool>("switchedOnInFullScreen");
    QTest::newRow("on before full screen") << false;
    QTest::newRow("switched on in full screen") << true;
}

void TestLessonWindow::fullScreenTakesInput_data() {
    QTest::addColumn<bool>("explanations");
    QTest::newRow("simulation alone") << false;
    QTest::newRow("explanations below") << true;
}

// In full screen the pointer works the simulation where its controls are
// drawn: a click on the drawn START starts it, a click on the drawn arrow of
// the voltage control steps it; keys go to the control that has the focus;
// Escape leaves full screen.
void TestLessonWindow::fullScreenTakesInput() {
    QFETCH(bool, explanations);
    LessonWindow window;
    showAndWait(window);
    SimulationView& simulation = window.simulationView();
    holdTimers(simulation);
    window.setExplanationsShown(explanations);
    window.setFullScreenShown(true);
    QTRY_COMPARE(window.geometry(), QGuiApplication::primaryScreen()->geometry());
    auto& view = const_cast<ScaledView&>(window.fullScreenView());

    const auto onScreen = [&](const QWidget* part, QPoint local) {
        const QPointF inWindow = part->mapTo(&simulation, local);
        return (QPointF(view.contentRect().topLeft()) + inWindow * view.scale()).toPoint();
    };

    QPushButton* button = simulation.button();
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                      onScreen(button, button->rect().center()));
    QCOMPARE(simulation.simulation().Running, 1);
    for (int tick = 0; tick < 40 && simulation.simulation().timer2.enabled; ++tick) {
        simulation.tickTimer2();
    }
    holdTimers(simulation);
    QVERIFY(simulation.scrollBar()->isEnabled());

    QScrollBar* bar = simulation.scrollBar();
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                      onScreen(bar, scrollBarPart(bar, QStyle::SC_ScrollBarSubLine)));
    holdTimers(simulation);
    QCOMPARE(simulation.simulation().scrollBar.position, -1);

    QCOMPARE(QApplication::focusWidget(), bar);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    holdTimers(simulation);
    QCOMPARE(simulation.simulation().scrollBar.position, -2);

    QTest::keyClick(&window, Qt::Key_Escape);
    QTRY_VERIFY(!window.isFullScreen());
    QVERIFY(!window.fullScreenAction()->isChecked());
}

// Pause holds the current, a step moves it one tick and a step back undoes
// it, a slower speed lengthens the clock's interval; the menu shows the
// pace however it was changed.
void TestLessonWindow::paceFollowsTheLessonMenu() {
    LessonWindow window;
    showAndWait(window);
    SimulationView& simulation = window.simulationView();
    reach(simulation, 3);
    simulation.tickTimer1();
    const int interval = simulation.timer1().interval();
    simulation.timer1().start();
    QVERIFY(!window.pauseAction()->isChecked());
    QVERIFY(!window.stepForwardAction()->isEnabled());

    window.pauseAction()->trigger();
    QVERIFY(simulation.session().paused());
    QVERIFY(!simulation.timer1().isActive());
    QVERIFY(window.stepForwardAction()->isEnabled());
    QVERIFY(window.stepBackAction()->isEnabled());
    const int phase = simulation.simulation().WirePhase;
    window.stepForwardAction()->trigger();
    QVERIFY(simulation.simulation().WirePhase != phase);
    window.stepBackAction()->trigger();
    QCOMPARE(simulation.simulation().WirePhase, phase);

    QTest::keySequence(&window, window.pauseAction()->shortcut());
    QVERIFY(!simulation.session().paused());
    QVERIFY(simulation.timer1().isActive());
    QVERIFY(!window.pauseAction()->isChecked());

    QVERIFY(window.speedAction(1)->isChecked());
    window.speedAction(4)->trigger();
    QCOMPARE(simulation.session().slowdown(), 4);
    QCOMPARE(simulation.timer1().interval(), 4 * interval);
    QVERIFY(!window.speedAction(1)->isChecked());

    // Changed elsewhere than in the menu, the pace still shows in it.
    simulation.pause();
    QVERIFY(window.pauseAction()->isChecked());
    simulation.setSlowdown(2);
    QVERIFY(window.speedAction(2)->isChecked());
    holdTimers(simulation);
}

// The labels' switch shows and hides the band diagram's labels, in the
// window and in a saved picture.
void TestLessonWindow::labelsFollowTheViewMenu() {
    LessonWindow window;
    showAndWait(window);
    SimulationView& simulation = window.simulationView();
    reach(simulation, -15);
    const QImage without = window.picture(PictureSubject::BandDiagram);
    QVERIFY(!simulation.labelsShown());
    window.labelsAction()->trigger();
    QVERIFY(simulation.labelsShown());
    QVERIFY(window.picture(PictureSubject::BandDiagram) != without);
    window.labelsAction()->trigger();
    QVERIFY(!simulation.labelsShown());
    QCOMPARE(window.picture(PictureSubject::BandDiagram), without);
}

// Dark pixels of `image` from row `top` down: the ink of the texts there.
int inkBelow(const QImage& image, int top) {
    int ink = 0;
    for (int y = top; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        }
    }
    return ink;
}

// Each picture says what it shows: under it, the line of the moment (the
// voltage, its direction and, where the circuit is in it, the source's
// poles); while the explanations are shown, the whole simulation's picture
// holds them all below the simulation, as the window shows them, and the band
// diagram's picture its own caption; what is drawn above stays as it was.
void TestLessonWindow::savedPictureHoldsTheExplanations() {
    LessonWindow window;
    showAndWait(window);
    SimulationView& simulation = window.simulationView();
    reach(simulation, -15);
    const QImage alone = window.picture(PictureSubject::Simulation);
    const QImage bands = window.picture(PictureSubject::BandDiagram);
    const QStringList wholeLine = window.pictureTexts(PictureSubject::Simulation);
    const QStringList bandsLine = window.pictureTexts(PictureSubject::BandDiagram);
    QCOMPARE(wholeLine.size(), 1);
    QCOMPARE(bandsLine.size(), 1);
    for (const QString& line : {wholeLine[0], bandsLine[0]}) {
        QVERIFY2(line.contains(QStringLiteral("-1,5 V")), qPrintable(line));
    }
    // Only the picture with the circuit in it names the source's poles.
    QVERIFY2(wholeLine[0].startsWith(bandsLine[0].chopped(1)) &&
                 wholeLine[0].size() > bandsLine[0].size(),
             qPrintable(wholeLine[0] + QStringLiteral(" / ") + bandsLine[0]));
    QVERIFY(inkBelow(alone, 586 * 2) > 200);
    QVERIFY(inkBelow(bands, simulation.control(Control::Panel2)->height() * 2) > 200);

    window.explanationsAction()->trigger();
    const int below = window.explanations().height();
    QVERIFY(below > 0);
    const QImage both = window.picture(PictureSubject::Simulation);
    QCOMPARE(both.width(), 922 * 2);
    QCOMPARE(both.height(), alone.height() + below * 2);
    const QRect simulationPart(0, 0, 922 * 2, 586 * 2);
    QCOMPARE(both.copy(simulationPart), alone.copy(simulationPart).convertToFormat(both.format()));
    QVERIFY2(inkBelow(both, 586 * 2) > inkBelow(alone, 586 * 2) + 1000,
             "the explanations are not in the picture");
    QCOMPARE(window.pictureTexts(PictureSubject::Simulation), wholeLine);

    const QImage bandsExplained = window.picture(PictureSubject::BandDiagram);
    const QStringList texts = window.pictureTexts(PictureSubject::BandDiagram);
    const QString caption = window.explanations().texts().value(0);
    QVERIFY(!caption.isEmpty());
    QCOMPARE(texts, QStringList({caption, bandsLine[0]}));
    const QRect bandPart(QPoint(0, 0), simulation.control(Control::Panel2)->size() * 2);
    QCOMPARE(bandsExplained.copy(bandPart), bands.copy(bandPart));
    QVERIFY(bandsExplained.height() > bands.height());
    QVERIFY2(inkBelow(bandsExplained, bandPart.height()) > inkBelow(bands, bandPart.height()) + 500,
             "the band diagram's caption is not in its picture");

    window.explanationsAction()->trigger();
    QCOMPARE(window.picture(PictureSubject::Simulation), alone);
    QCOMPARE(window.picture(PictureSubject::BandDiagram), bands);
}

// What a class sees of how the lesson runs: while paused, a mark on the
// band diagram, where the core puts it, that a saved picture leaves out;
// before START, why the voltage control cannot be used yet, where the
// pointer tries it and in what it says of itself; and what START and STOP do.
void TestLessonWindow::teachersSigns() {
    LessonWindow window;
    showAndWait(window);
    SimulationView& simulation = window.simulationView();
    holdTimers(simulation);
    const PausedMarkView& mark = simulation.fixedView().pausedMark;
    const QLabel* shown = simulation.pausedMark();
    QVERIFY(shown->isHidden());

    const QString hint = simulation.scrollBar()->toolTip();
    QVERIFY(!hint.isEmpty());
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(simulation.scrollBar());
    QVERIFY2(bar->text(QAccessible::Description).endsWith(hint),
             qPrintable(bar->text(QAccessible::Description)));
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(simulation.button());
    QVERIFY(button->text(QAccessible::Description).contains(QStringLiteral("STOP")));

    formContact(simulation);
    holdTimers(simulation);
    QVERIFY(simulation.scrollBar()->toolTip().isEmpty());
    QVERIFY(!bar->text(QAccessible::Description).contains(hint));

    const QImage running = window.picture(PictureSubject::Simulation);
    const QImage runningBands = window.picture(PictureSubject::BandDiagram);
    window.pauseAction()->trigger();
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->text(), QString::fromStdString(mark.text));
    QCOMPARE(shown->parentWidget(), simulation.control(Control::Panel2));
    QCOMPARE(shown->geometry(),
             QRect(mark.rect.left, mark.rect.top, mark.rect.width, mark.rect.height));
    const QImage grab = simulation.grab().toImage();
    const QPoint corner = shown->mapTo(&simulation, QPoint(2, 2));
    QCOMPARE(grab.pixelColor(corner), QColor(QRgb(mark.background)));
    QCOMPARE(window.picture(PictureSubject::Simulation), running);
    QCOMPARE(window.picture(PictureSubject::BandDiagram), runningBands);
    QVERIFY(shown->isVisible());

    window.pauseAction()->trigger();
    QVERIFY(shown->isHidden());
}

void TestLessonWindow::actionsHaveNamesAndKeys_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("save picture") << "savePicture" << QKeySequence(QKeySequence::Save) << false;
    QTest::newRow("save band diagram")
        << "saveBandDiagram" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) << false;
    QTest::newRow("quit") << "quit" << QKeySequence(Qt::CTRL | Qt::Key_Q) << false;
    QTest::newRow("pause") << "pause" << QKeySequence(Qt::CTRL | Qt::Key_P) << true;
    QTest::newRow("step forward") << "stepForward" << QKeySequence(Qt::CTRL | Qt::Key_Right)
                                  << false;
    QTest::newRow("step back") << "stepBack" << QKeySequence(Qt::CTRL | Qt::Key_Left) << false;
    QTest::newRow("full speed") << "speed1" << QKeySequence(Qt::CTRL | Qt::Key_1) << true;
    QTest::newRow("half speed") << "speed2" << QKeySequence(Qt::CTRL | Qt::Key_2) << true;
    QTest::newRow("quarter speed") << "speed4" << QKeySequence(Qt::CTRL | Qt::Key_4) << true;
    QTest::newRow("labels") << "labels" << QKeySequence(Qt::CTRL | Qt::Key_L) << true;
    QTest::newRow("explanations") << "explanations" << QKeySequence(Qt::CTRL | Qt::Key_E) << true;
    QTest::newRow("full screen") << "fullScreen" << QKeySequence(QKeySequence::FullScreen) << true;
    QTest::newRow("keys") << "keys" << QKeySequence(QKeySequence::HelpContents) << false;
}

// Each action has a name, its key, a place in a menu of the menu bar where
// assistive tools meet it by that name, and a key that still works while the
// menu bar is hidden.
void TestLessonWindow::actionsHaveNamesAndKeys() {
    QFETCH(QString, action);
    QFETCH(QKeySequence, key);
    QFETCH(bool, checkable);
    LessonWindow window;
    showAndWait(window);
    const std::map<QString, QAction*> actions{{"savePicture", window.savePictureAction()},
                                              {"saveBandDiagram", window.saveBandDiagramAction()},
                                              {"quit", window.quitAction()},
                                              {"pause", window.pauseAction()},
                                              {"stepForward", window.stepForwardAction()},
                                              {"stepBack", window.stepBackAction()},
                                              {"speed1", window.speedAction(1)},
                                              {"speed2", window.speedAction(2)},
                                              {"speed4", window.speedAction(4)},
                                              {"labels", window.labelsAction()},
                                              {"explanations", window.explanationsAction()},
                                              {"fullScreen", window.fullScreenAction()},
                                              {"keys", window.keysAction()}};
    QAction* entry = actions.at(action);
    QVERIFY(!withoutMnemonic(entry->text()).trimmed().isEmpty());
    QVERIFY(!key.isEmpty());
    QCOMPARE(entry->shortcut(), key);
    QCOMPARE(entry->isCheckable(), checkable);
    QVERIFY(window.actions().contains(entry));

    QMenu* menu = menuHolding(*window.menuBar(), entry);
    QVERIFY2(menu != nullptr, "in no menu of the menu bar");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(list != nullptr);
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i) {
        names << list->child(i)->text(QAccessible::Name);
    }
    QVERIFY2(names.contains(withoutMnemonic(entry->text())), qPrintable(names.join(", ")));
    // Every action of the window answers a different key.
    for (const auto& [name, other] : actions) {
        QVERIFY2(other == entry || !other->shortcuts().contains(key), qPrintable(name));
    }
}

// The keys' dialog lists every action of every menu with its keys.
void TestLessonWindow::keysAreListed() {
    SetLanguage(Language::English);
    LessonWindow window;
    showAndWait(window);
    const KeysDialog dialog(*window.menuBar(), window.simulationView().fixedView(), &window);
    const QTableWidget& table = dialog.table();
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        rows << table.item(row, 0)->text() + QStringLiteral(" = ") + table.item(row, 1)->text();
    }
    SetLanguage(Language::Czech);
    const QString all = rows.join(QLatin1Char('\n'));
    for (const char* row :
         {"Controls › Move between the START/STOP button and the voltage = Tab, Shift+Tab",
          "Controls › Press START/STOP: START forms the contact, STOP takes the metal and the "
          "semiconductor apart again = Space",
          "Controls › Raise / lower the voltage by 0.1 V = Right, Left",
          "Controls › Set the voltage to -2.0 V / 0.4 V = Home, End",
          "Controls › Leave full screen = Esc", "File › Save picture… = Ctrl+S",
          "File › Save band diagram… = Ctrl+Shift+S", "File › Quit = Ctrl+Q",
          "Simulation › Pause = Ctrl+P, Pause", "Simulation › Step back = Ctrl+Left",
          "Simulation › Quarter speed = Ctrl+4", "View › Labels = Ctrl+L",
          "View › Explanations = Ctrl+E", "Help › Keyboard shortcuts… = F1"}) {
        QVERIFY2(rows.contains(QString::fromUtf8(row)),
                 qPrintable(row + QStringLiteral(" in\n") + all));
    }
    // F11 on every desktop, whatever key the platform has for full screen.
    QVERIFY(window.fullScreenAction()->shortcuts().contains(QKeySequence(Qt::Key_F11)));
    QVERIFY2(all.contains(QRegularExpression(QStringLiteral("^View › Full screen = .*F11"),
                                             QRegularExpression::MultilineOption)),
             qPrintable(all));
    int actionsInMenus = 0;
    for (QAction* entry : window.menuBar()->actions()) {
        for (QAction* action : entry->menu()->actions()) {
            actionsInMenus += action->isSeparator() ? 0 : 1;
        }
    }
    QCOMPARE(table.rowCount(),
             actionsInMenus + int(window.simulationView().fixedView().controlKeys.size()));
    // Each name and its keys shown whole: no column narrower than its
    // longest text, and the dialog as wide as its columns.
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < table.rowCount(); ++row) {
            const QTableWidgetItem* item = table.item(row, column);
            QVERIFY2(table.fontMetrics().horizontalAdvance(item->text()) <
                         table.columnWidth(column),
                     qPrintable(item->text()));
        }
    }
    QVERIFY(table.minimumWidth() >= table.columnWidth(0) + table.columnWidth(1));
}

void TestLessonWindow::menusInTheirOrder_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("titles"); // as the menu bar shows them; empty: not compared
    for (const Language language : kLanguages) {
        QStringList titles;
        if (language == Language::Czech) {
            titles = QStringList{"Soubor", "Zobrazení", "Simulace", "Nápověda"};
        } else if (language == Language::English) {
            titles = QStringList{"File", "View", "Simulation", "Help"};
        }
        QTest::newRow(LanguageTag(language).data()) << int(language) << titles;
    }
}

// File, View, Simulation and Help, in that order in every language, each
// holding its actions, and each opened by a letter of its own with Alt.
void TestLessonWindow::menusInTheirOrder() {
    QFETCH(int, language);
    QFETCH(QStringList, titles);
    SetLanguage(Language(language));
    LessonWindow window;
    SetLanguage(Language::Czech);
    QList<QMenu*> menus;
    QStringList shown;
    QStringList letters;
    for (QAction* entry : window.menuBar()->actions()) {
        menus << entry->menu();
        shown << withoutMnemonic(entry->text());
        const QRegularExpressionMatch mark =
            QRegularExpression(QStringLiteral("&([^&])")).match(entry->text());
        QVERIFY2(mark.hasMatch(), qPrintable(entry->text() + " has no Alt letter"));
        const QString letter = mark.captured(1).toLower();
        QVERIFY2(!letters.contains(letter), qPrintable(entry->text() + " shares its Alt letter"));
        letters << letter;
    }
    const QList<QMenu*> holding{menuHolding(*window.menuBar(), window.savePictureAction()),
                                menuHolding(*window.menuBar(), window.labelsAction()),
                                menuHolding(*window.menuBar(), window.pauseAction()),
                                menuHolding(*window.menuBar(), window.aboutAction())};
    QCOMPARE(menus, holding);
    if (!titles.isEmpty()) {
        QCOMPARE(shown, titles);
    }
}

// What a screen reader meets in the menu bar: each menu a menu item named as
// it shows, and in each menu every action a menu item with its name, whether
// it can be switched and is on, and whether it can be used now, following
// the window's state.
void TestLessonWindow::menusReadAsTheyShow() {
    LessonWindow window;
    showAndWait(window);
    holdTimers(window.simulationView());
    window.labelsAction()->trigger();
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window.menuBar());
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->role(), QAccessible::MenuBar);
    QCOMPARE(bar->childCount(), window.menuBar()->actions().size());
    int checked = 0;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface* title = bar->child(i);
        QAction* entry = window.menuBar()->actions().at(i);
        QCOMPARE(title->role(), QAccessible::MenuItem);
        QCOMPARE(title->text(QAccessible::Name), withoutMnemonic(entry->text()));
        QCOMPARE(title->childCount(), 1);
        QAccessibleInterface* list = title->child(0);
        QCOMPARE(list->object(), entry->menu());
        QCOMPARE(list->role(), QAccessible::PopupMenu);
        QCOMPARE(list->childCount(), entry->menu()->actions().size());
        for (int j = 0; j < list->childCount(); ++j) {
            QAccessibleInterface* item = list->child(j);
            const QAction* action = entry->menu()->actions().at(j);
            const QString where = withoutMnemonic(entry->text()) + " › " + action->text();
            if (action->isSeparator()) {
                QCOMPARE(item->role(), QAccessible::Separator);
                continue;
            }
            QCOMPARE(item->role(), QAccessible::MenuItem);
            QVERIFY2(!item->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(where));
            QCOMPARE(item->text(QAccessible::Name), withoutMnemonic(action->text()));
            QVERIFY2(bool(item->state().checkable) == action->isCheckable(), qPrintable(where));
            QVERIFY2(bool(item->state().checked) == action->isChecked(), qPrintable(where));
            QVERIFY2(bool(item->state().disabled) == !action->isEnabled(), qPrintable(where));
            checked += item->state().checked ? 1 : 0;
        }
    }
    // The labels, switched on, the full speed and the lesson among the screens.
    QCOMPARE(checked, 3);
    QAccessibleInterface* labels = QAccessible::queryAccessibleInterface(
        menuHolding(*window.menuBar(), window.labelsAction()));
    QVERIFY(labels->child(0)->state().checked);
    window.labelsAction()->trigger();
    QVERIFY(!labels->child(0)->state().checked);
}

void TestLessonWindow::aboutNamesVersionAndLicence_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines"); // each in the box's text
    QTest::newRow("cs") << int(Language::Czech) << "O programu Kov - P"
                        << QStringList{"Kov - P", "Verze " KOV_VERSION, "licencí MIT"};
    QTest::newRow("en") << int(Language::English) << "About Metal - P"
                        << QStringList{"Metal - P", "Version " KOV_VERSION, "MIT licence"};
    QTest::newRow("uk") << int(Language::Ukrainian) << "Про програму Метал - P"
                        << QStringList{"Метал - P", "Версія " KOV_VERSION, "MIT"};
}

// Help's last entry opens the About box, reached by the keyboard as a person
// would: it names the program, its version and its licence in the window's
// language, to a screen reader as well, and its button closes it.
void TestLessonWindow::aboutNamesVersionAndLicence() {
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QStringList, lines);
    SetLanguage(Language(language));
    LessonWindow window;
    showAndWait(window);
    holdTimers(window.simulationView());

    QMenu* help = menuHolding(*window.menuBar(), window.aboutAction());
    QVERIFY(help != nullptr);
    QCOMPARE(help->actions().constLast(), window.aboutAction());
    const QString helpTitle = help->menuAction()->text();
    const QChar letter = helpTitle.at(helpTitle.indexOf(QLatin1Char('&')) + 1);
    QTest::sendKeyEvent(QTest::Click, &window, Qt::Key(letter.toUpper().unicode()), QString(letter),
                        Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), help);
    QTest::keyClick(help, Qt::Key_Up);
    QCOMPARE(help->activeAction(), window.aboutAction());
    QTest::keyClick(help, Qt::Key_Return);

    QMessageBox* box = nullptr;
    QTRY_VERIFY((box = window.findChild<QMessageBox*>()) != nullptr && box->isVisible());
    QCOMPARE(box->windowTitle(), title);
    const QString text = QTextDocumentFragment::fromHtml(box->text()).toPlainText();
    for (const QString& line : lines) {
        QVERIFY2(text.contains(line), qPrintable(line + " not in\n" + text));
    }

    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(box);
    QVERIFY(dialog != nullptr);
    QVERIFY2(dialog->role() == QAccessible::Dialog || dialog->role() == QAccessible::AlertMessage,
             qPrintable(QString::number(dialog->role())));
    QCOMPARE(dialog->text(QAccessible::Name), title);
    QStringList heard;
    QAccessibleInterface* ok = nullptr;
    QList<QAccessibleInterface*> parts{dialog};
    while (!parts.isEmpty()) {
        QAccessibleInterface* part = parts.takeFirst();
        heard << part->text(QAccessible::Name) << part->text(QAccessible::Value);
        if (part->role() == QAccessible::PushButton) {
            ok = part;
        }
        for (int i = 0; i < part->childCount(); ++i) {
            parts << part->child(i);
        }
    }
    const QString all = heard.join(QLatin1Char('\n'));
    for (const QString& line : lines) {
        QVERIFY2(all.contains(line), qPrintable(line + " not heard in\n" + all));
    }
    QVERIFY(ok != nullptr);
    QVERIFY(!ok->text(QAccessible::Name).isEmpty());
    QVERIFY(ok->state().focusable);

    QPointer<QMessageBox> open(box);
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(open.isNull());
    QVERIFY(window.isVisible());
}

void TestLessonWindow::commandLineOpensTheLesson_data() {
    constexpr int none = kStart;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<bool>("explanations");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QString>("warning"); // what the one line on stderr says; empty: none
    QTest::newRow("as always") << QStringList{} << none << false << false << false << "";
    QTest::newRow("labels") << QStringList{"--labels"} << none << true << false << false << "";
    QTest::newRow("explanations") << QStringList{"--explain"} << none << false << true << false
                                  << "";
    QTest::newRow("full screen") << QStringList{"--fullscreen"} << none << false << false << true
                                 << "";
    QTest::newRow("reverse voltage")
        << QStringList{"--voltage", "-1.5"} << -15 << false << false << false << "";
    QTest::newRow("decimal comma, joined")
        << QStringList{"--voltage=-1,5"} << -15 << false << false << false << "";
    QTest::newRow("forward with a plus")
        << QStringList{"--voltage", "+0.3"} << 3 << false << false << false << "";
    QTest::newRow("whole volts") << QStringList{"-voltage", "-2"} << -20 << false << false << false
                                 << "";
    QTest::newRow("everything, with a language")
        << QStringList{"--fullscreen", "--lang", "uk", "--explain", "--voltage", "0.4", "--labels"}
        << 4 << true << true << true << "";
    QTest::newRow("out of range: starts as always")
        << QStringList{"--voltage", "7", "--explain"} << none << false << true << false
        << "kov-p: napětí '7' je mimo rozsah";
    QTest::newRow("not a number, told in English")
        << QStringList{"--lang", "en", "--voltage", "abc"} << none << false << false << false
        << "kov-p: voltage 'abc'";
    QTest::newRow("finer than a step") << QStringList{"--voltage", "-1.55"} << none << false
                                       << false << false << "kov-p: napětí '-1.55'";
}

// The options open the lesson as a link would; a voltage refused is said once
// and the program starts as it would without it.
void TestLessonWindow::commandLineOpensTheLesson() {
    QFETCH(QStringList, arguments);
    QFETCH(int, step);
    QFETCH(bool, labels);
    QFETCH(bool, explanations);
    QFETCH(bool, fullScreen);
    QFETCH(QString, warning);
    const CommandLine command = ReadCommandLine(QStringList{"kov-p"} + arguments, {"cs"});
    QVERIFY(command.run);
    QCOMPARE(command.status, 0);
    QCOMPARE(command.moment.voltageStep.value_or(kStart), step);
    QCOMPARE(command.moment.labels, labels);
    QCOMPARE(command.moment.explanations, explanations);
    QCOMPARE(command.fullScreen, fullScreen);
    if (warning.isEmpty()) {
        QVERIFY2(command.warnings.isEmpty(), qPrintable(command.warnings.join('\n')));
    } else {
        QCOMPARE(command.warnings.size(), 1);
        QVERIFY2(command.warnings.first().startsWith(warning),
                 qPrintable(command.warnings.first()));
    }
}

QTEST_MAIN(TestLessonWindow)
#include "test_lessonwindow.moc"
