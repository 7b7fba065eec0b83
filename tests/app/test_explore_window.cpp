#include "app/accessibility.h"
#include "app/appearance.h"
#include "app/commandline.h"
#include "app/drawlistpainter.h"
#include "app/drawlistview.h"
#include "app/explanations.h"
#include "app/explorecontrols.h"
#include "app/explorescreen.h"
#include "app/lessonwindow.h"
#include "app/qttext.h"
#include "app/scaledview.h"
#include "app/simulationview.h"

#include "i18n/language.h"
#include "model/moment.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

// The Explore screen inside the program's window: chosen from the View menu
// or by its key beside the lesson, which stays the first screen; the
// lesson's tools acting on the screen shown; its pictures saved with the
// line that names the settings; full screen on a 1920 × 1080 projector (this
// test runs on an offscreen screen of that size); and the command line that
// opens it, read back from the screen's own link.
class TestExploreWindow : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanup() { SetLanguage(Language::Czech); }
    void switchesScreens();
    void toolsActOnTheScreenShown();
    void fullScreenScalesTheScreen();
    void savedPictures_data();
    void savedPictures();
    void commandLineOpensTheScreen_data();
    void commandLineOpensTheScreen();
    void commandLineOpensLargeLetters_data();
    void commandLineOpensLargeLetters();
};

namespace {

void holdClocks(LessonWindow& window) {
    window.exploreScreen().timer().stop();
    window.simulationView().timer1().stop();
    window.simulationView().timer2().stop();
}

// Rich text as a reader sees it, as a saved picture's texts are given.
QString plain(const QString& rich) {
    return QTextDocumentFragment::fromHtml(rich).toPlainText();
}

// The pieces of text the labels inside `room` set lowered as subscripts, in
// the labels' order.
QStringList loweredIn(const QWidget* room) {
    QStringList lowered;
    for (const QLabel* label : room->findChildren<QLabel*>()) {
        QTextDocument document;
        document.setHtml(label->text());
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().verticalAlignment() ==
                    QTextCharFormat::AlignSubScript) {
                    lowered << it.fragment().text();
                }
            }
        }
    }
    return lowered;
}

void formByStart(ExploreScreen& screen) {
    QTest::mouseClick(screen.controls().button(QStringLiteral("start")), Qt::LeftButton);
    for (int tick = 0; tick < 100 && screen.view().forming; ++tick) {
        screen.tick();
    }
    screen.timer().stop();
}

} // namespace

void TestExploreWindow::initTestCase() {
    setUpAppearance();
    installAccessibleInterfaces();
}

// The lesson opens first; Alt+2 and Alt+1, or the View menu's choice, show
// the one screen or the other, and the menu shows which is shown.
void TestExploreWindow::switchesScreens() {
    LessonWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    holdClocks(window);
    QAction* lesson = window.tool("screenLesson");
    QAction* explore = window.tool("screenExplore");
    QVERIFY(lesson != nullptr && explore != nullptr);
    QVERIFY(!window.exploreShown());
    QVERIFY(window.simulationView().isVisible());
    QVERIFY(lesson->isChecked() && !explore->isChecked());
    const QSize lessonSize = window.size();
    window.simulationView().button()->setFocus();
    QWidget* lessonFocus = QApplication::focusWidget();
    QVERIFY(lessonFocus != nullptr);

    QTest::keyClick(&window, Qt::Key_2, Qt::AltModifier);
    QVERIFY(window.exploreShown());
    QVERIFY(window.exploreScreen().isVisible());
    QVERIFY(!window.simulationView().isVisible());
    QVERIFY(explore->isChecked() && !lesson->isChecked());
    QCOMPARE(window.centralWidget()->childrenRect().size(), window.exploreScreen().size());

    // The keys reach the Explore screen's first control, and come back to
    // the lesson's where they were.
    QWidget* first = window.exploreScreen().controls().editor(
        QString::fromStdString(window.exploreScreen().view().controls.front().id));
    QCOMPARE(QApplication::focusWidget(), first);

    QTest::keyClick(&window, Qt::Key_1, Qt::AltModifier);
    QVERIFY(!window.exploreShown());
    QCOMPARE(QApplication::focusWidget(), lessonFocus);
    QVERIFY(window.simulationView().isVisible());
    QCOMPARE(window.size(), lessonSize);

    explore->trigger();
    QVERIFY(window.exploreShown());
    lesson->trigger();
    QVERIFY(!window.exploreShown());
    // Both choices are in one menu, the lesson first.
    QMenu* menu = nullptr;
    for (QObject* holder : lesson->associatedObjects()) {
        menu = menu != nullptr ? menu : qobject_cast<QMenu*>(holder);
    }
    QVERIFY(menu != nullptr);
    const QList<QAction*> items = menu->actions();
    QVERIFY(items.indexOf(lesson) >= 0 && items.indexOf(lesson) < items.indexOf(explore));
}

// Pause, step, speed, labels and explanations act on the Explore screen while
// it is shown, and leave the lesson as it was.
void TestExploreWindow::toolsActOnTheScreenShown() {
    LessonWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showExplore(true);
    holdClocks(window);
    ExploreScreen& screen = window.exploreScreen();

    window.labelsAction()->trigger();
    QVERIFY(screen.view().switches.labels);
    QVERIFY(!window.simulationView().stateView().labels);
    QVERIFY(window.labelsAction()->isChecked());

    window.explanationsAction()->trigger();
    QVERIFY(screen.view().switches.explanations);
    QVERIFY(!window.simulationView().stateView().explanations);
    QVERIFY(!window.explanations().isVisible());
    // Each explanation reads as the core words it, its symbols set lowered
    // as the core marks them (φ_M, φ_S before contact).
    QStringList captions;
    QStringList subscripts;
    for (const Caption& caption : screen.view().captions) {
        captions << plain(qtText(caption.name + ": " + caption.text).toHtmlEscaped());
        for (const draw::TextRun& run : caption.runs) {
            if (run.script == draw::Script::Subscript) {
                subscripts << qtText(run.text);
            }
        }
    }
    QVERIFY(!captions.isEmpty());
    QCOMPARE(screen.captionTexts(), captions);
    QVERIFY(subscripts.size() >= 2);
    QCOMPARE(loweredIn(screen.findChild<QWidget*>(QStringLiteral("captions"))), subscripts);
    // The explanations below the screen make the window taller.
    QCOMPARE(window.centralWidget()->childrenRect().size(), screen.size());
    QVERIFY(screen.height() > screen.arrangement().height);

    const int normalHeight = screen.height();
    window.tool("largeCaptions")->trigger();
    QVERIFY(screen.view().switches.largeCaptions);
    QVERIFY(!window.simulationView().stateView().largeCaptions);
    QVERIFY(screen.height() > normalHeight);

    window.speedAction(4)->trigger();
    QCOMPARE(screen.view().pace.slowdown, 4);
    QCOMPARE(window.simulationView().stateView().slowdown, 1);
    QVERIFY(window.speedAction(4)->isChecked());

    // START, then held: a step forward runs one tick of the formation.
    QTest::mouseClick(screen.controls().button(QStringLiteral("start")), Qt::LeftButton);
    screen.timer().stop();
    QVERIFY(screen.view().forming);
    window.pauseAction()->trigger();
    QVERIFY(screen.view().pace.paused);
    QVERIFY(!window.simulationView().stateView().paused);
    QVERIFY(!screen.timer().isActive());
    QVERIFY(window.stepForwardAction()->isEnabled());
    const ExploreView held = screen.view();
    window.stepForwardAction()->trigger();
    QVERIFY(window.stepBackAction()->isEnabled());
    window.stepBackAction()->trigger();
    QCOMPARE(screen.view().pictures.size(), held.pictures.size());
    window.pauseAction()->trigger();
    QVERIFY(!screen.view().pace.paused);
    QCOMPARE(screen.timer().isActive(), screen.view().timer.enabled);
    QCOMPARE(screen.timer().interval(), screen.view().timer.interval);

    // Back on the lesson, the tools show the lesson's switches again.
    window.showExplore(false);
    QVERIFY(!window.labelsAction()->isChecked());
    QVERIFY(!window.pauseAction()->isChecked());
    QVERIFY(window.speedAction(1)->isChecked());
}

// Full screen shows the Explore screen whole, at one scale, centred; Escape
// leaves it.
void TestExploreWindow::fullScreenScalesTheScreen() {
    LessonWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showExplore(true);
    holdClocks(window);
    ExploreScreen& screen = window.exploreScreen();
    window.fullScreenAction()->trigger();
    QVERIFY(screen.view().switches.fullScreen);
    QVERIFY(window.simulationView().stateView().fullScreen);
    const ScaledView& scaled = window.fullScreenView();
    QTRY_VERIFY(scaled.isVisible());
    QCOMPARE(scaled.sourceRect(), screen.geometry());
    const qreal scale =
        std::min(qreal(scaled.width()) / screen.width(), qreal(scaled.height()) / screen.height());
    QCOMPARE(scaled.scale(), scale);
    QVERIFY(scale > 1);
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!screen.view().switches.fullScreen);
    QVERIFY(!scaled.isVisible());
}

void TestExploreWindow::savedPictures_data() {
    QTest::addColumn<int>("part"); // -1: the whole screen
    QTest::addColumn<bool>("explanations");
    QTest::newRow("the whole screen") << -1 << false;
    QTest::newRow("the whole screen, explained") << -1 << true;
    QTest::newRow("band diagram") << int(ExplorePart::Bands) << false;
    QTest::newRow("band diagram, explained") << int(ExplorePart::Bands) << true;
    QTest::newRow("characteristic, explained") << int(ExplorePart::Characteristic) << true;
}

// A picture at twice the screen's pixels, with the line naming every
// setting under it, and the picture's own explanation above that line while
// they are shown.
void TestExploreWindow::savedPictures() {
    QFETCH(int, part);
    QFETCH(bool, explanations);
    LessonWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showExplore(true);
    holdClocks(window);
    ExploreScreen& screen = window.exploreScreen();
    formByStart(screen);
    ExploreSlider* voltage = screen.controls().slider(QStringLiteral("voltage"));
    voltage->setFocus();
    QTest::keyClick(voltage, Qt::Key_PageDown);
    screen.setExplanationsShown(explanations);
    holdClocks(window);

    const std::optional<ExplorePart> subject =
        part < 0 ? std::nullopt : std::optional<ExplorePart>(static_cast<ExplorePart>(part));
    QWidget* shown = subject ? static_cast<QWidget*>(screen.picture(*subject)) : &screen;
    const QImage image = window.explorePicture(subject);
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QCOMPARE(image.width(), shown->width() * 2);
    QVERIFY(image.height() > shown->height() * 2);

    const QStringList texts = window.explorePictureTexts(subject);
    const QString line = texts.last();
    QCOMPARE(line, plain(screen.pictureLine().toHtmlEscaped()));
    for (const ExploreControl& control : screen.view().controls) {
        if (control.kind == ExploreControlKind::Steps) {
            QVERIFY2(line.contains(plain(qtText(control.valueText))), qPrintable(line));
        } else if (control.kind == ExploreControlKind::Choice) {
            QVERIFY2(line.contains(plain(qtText(control.options[std::size_t(control.value)].text))),
                     qPrintable(line));
        }
    }
    const bool ownCaption = subject && explanations;
    QCOMPARE(texts.size(), ownCaption ? 2 : 1);
    if (ownCaption) {
        for (const Caption& caption : screen.view().captions) {
            if (caption.part == part) {
                QCOMPARE(texts.first(), plain(Explanations::paragraph(caption)));
            }
        }
    }
    // Drawn anew at its size, not enlarged: a picture's pixels are those its
    // list gives at twice the scale.
    if (subject) {
        QImage alone(image.size(), QImage::Format_RGB32);
        alone.setDevicePixelRatio(2);
        alone.fill(window.simulationView().palette().color(QPalette::Window));
        QPainter painter(&alone);
        replayDrawList(painter, screen.picture(*subject)->list(), 2);
        painter.end();
        const int rows = shown->height() * 2;
        int differing = 0;
        for (int y = 0; y < rows; y += 3) {
            for (int x = 0; x < image.width(); x += 3) {
                differing += image.pixel(x, y) != alone.pixel(x, y) ? 1 : 0;
            }
        }
        QCOMPARE(differing, 0);
    }
}

void TestExploreWindow::commandLineOpensTheScreen_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("explore");
    QTest::addColumn<int>("metal");
    QTest::addColumn<int>("semiconductor");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("doping");
    QTest::addColumn<int>("voltage");
    QTest::addColumn<bool>("formed");
    QTest::addColumn<int>("warnings");
    const auto al = int(Metal::Al), au = int(Metal::Au), pt = int(Metal::Pt);
    const auto si = int(Semiconductor::Si), gaas = int(Semiconductor::GaAs);
    const auto n = int(DopingType::N), p = int(DopingType::P);
    QTest::newRow("as always: the lesson")
        << QStringList{} << false << al << si << p << 20 << 0 << false << 0;
    QTest::newRow("Au on n-Si at -1.5 V")
        << QStringList{"--screen", "explore", "--metal",  "Au",   "--semiconductor", "Si",
                       "--type",   "n",       "--doping", "1e16", "--voltage",       "-1.5"}
        << true << au << si << n << 20 << -75 << true << 0;
    QTest::newRow("apart, without a voltage")
        << QStringList{"--screen=explore", "--metal=Pt", "--semiconductor=GaAs", "--doping=3e16"}
        << true << pt << gaas << p << 25 << 0 << false << 0;
    QTest::newRow("forward on the Explore grid")
        << QStringList{"--screen", "explore", "--voltage", "0.56"} << true << al << si << p << 20
        << 28 << true << 0;
    QTest::newRow("a bad metal: its default, the rest taken")
        << QStringList{"--screen", "explore", "--metal", "Fe", "--type", "n"} << true << al << si
        << n << 20 << 0 << false << 1;
    QTest::newRow("a bad doping and a bad voltage: one line each")
        << QStringList{"--screen", "explore", "--doping", "7e16", "--voltage", "1"} << true << al
        << si << p << 20 << 0 << false << 2;
    QTest::newRow("a bad screen: the lesson") << QStringList{"--screen", "x", "--metal", "Au"}
                                              << false << au << si << p << 20 << 0 << false << 1;
}

// The command line opens the screen at its settings, and the screen's link
// reads back as the same settings.
void TestExploreWindow::commandLineOpensTheScreen() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, explore);
    QFETCH(int, metal);
    QFETCH(int, semiconductor);
    QFETCH(int, type);
    QFETCH(int, doping);
    QFETCH(int, voltage);
    QFETCH(bool, formed);
    QFETCH(int, warnings);
    const CommandLine command = ReadCommandLine(QStringList{"kov-p"} + arguments, {"cs"});
    QVERIFY(command.run);
    QCOMPARE(command.warnings.size(), warnings);
    for (const QString& warning : command.warnings) {
        QVERIFY2(warning.startsWith(QStringLiteral("kov-p: ")) && !warning.contains('\n'),
                 qPrintable(warning));
    }
    LessonWindow window;
    window.open(command.moment);
    holdClocks(window);
    QCOMPARE(window.exploreShown(), explore);
    if (!explore) {
        return;
    }
    const ExploreView& view = window.exploreScreen().view();
    const ContactSettings wanted{static_cast<Metal>(metal),
                                 static_cast<Semiconductor>(semiconductor),
                                 static_cast<DopingType>(type), doping, voltage};
    QVERIFY(view.settings == wanted);
    QCOMPARE(view.formed, formed);
    QCOMPARE(window.exploreScreen().controls().slider(QStringLiteral("voltage"))->isEnabled(),
             formed);
    const MomentReading back = ReadMomentQuery(view.link);
    QVERIFY(back.problems.empty());
    QVERIFY(back.moment.screen == Screen::Explore);
    QVERIFY(back.moment.contact == wanted);
    QCOMPARE(back.moment.contactFormed, formed);
}

void TestExploreWindow::commandLineOpensLargeLetters_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("explore");
    QTest::addColumn<bool>("large");
    QTest::newRow("the lesson") << QStringList{"--explain", "--large"} << false << true;
    QTest::newRow("the lesson, normal letters") << QStringList{"--explain"} << false << false;
    QTest::newRow("the Explore screen")
        << QStringList{"--screen", "explore", "--large", "--explain"} << true << true;
    QTest::newRow("the Explore screen, normal letters")
        << QStringList{"--screen", "explore", "--explain"} << true << false;
}

// --large opens the explanations in large letters on the screen it opens,
// the menu's switch checked; the Explore screen's link then carries them.
void TestExploreWindow::commandLineOpensLargeLetters() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, explore);
    QFETCH(bool, large);
    const CommandLine command = ReadCommandLine(QStringList{"kov-p"} + arguments, {"cs"});
    QVERIFY(command.run);
    QVERIFY(command.warnings.isEmpty());
    LessonWindow window;
    window.open(command.moment);
    holdClocks(window);
    QCOMPARE(window.exploreShown(), explore);
    QCOMPARE(window.tool("largeCaptions")->isChecked(), large);
    if (!explore) {
        QCOMPARE(window.simulationView().stateView().largeCaptions, large);
        QVERIFY(window.simulationView().stateView().explanations);
        return;
    }
    const ExploreView& view = window.exploreScreen().view();
    QCOMPARE(view.switches.largeCaptions, large);
    QVERIFY(!window.simulationView().stateView().largeCaptions);
    const MomentReading back = ReadMomentQuery(view.link);
    QVERIFY(back.problems.empty());
    QCOMPARE(back.moment.largeCaptions, large);
    QCOMPARE(QString::fromStdString(view.link).contains(QStringLiteral("large=1")), large);
}

QTEST_MAIN(TestExploreWindow)
#include "test_explore_window.moc"
