#include "app/accessibility.h"
#include "app/appearance.h"
#include "app/drawlistview.h"
#include "app/explorecontrols.h"
#include "app/explorereadouts.h"
#include "app/explorescreen.h"
#include "app/qttext.h"

#include "i18n/language.h"
#include "model/characteristic.h"
#include "model/profiles.h"
#include "paint/explorepictures.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>
#include <functional>
#include <optional>
#include <variant>

// The Explore screen driven through its real widgets, as a learner works
// them: the lists, the type's radio buttons, the doping's and the voltage's
// sliders by keys, START and the formation's ticks. Each row of the table
// is a contact of one of the four cases at a reverse, zero or forward
// voltage, in Czech and in English; the screen must then show what the
// core's view says: the texts of the controls and read-outs, what a screen
// reader hears of them, and, at the points the core's pictures say they
// drew them, the band edges, the depletion layer's edge and the operating
// point.
class TestExplore : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanup() { SetLanguage(Language::Czech); }
    void settings_data();
    void settings();
    void stepButtonsAndDisabledVoltage();
    void announcesWhatChanged();
    void redrawsOnlyWhatChanged();
};

namespace {

struct Contact {
    Metal metal;
    Semiconductor semiconductor;
    DopingType type;
    std::int32_t doping;
};

// What the grab should show at a point of a picture: the colour the list
// leaves there over the screen's background, and whether a line, an arrow
// or a filled shape other than a rectangle is what lies on top. None where
// a text covers the point, whose glyphs no pixel test reads.
struct Ink {
    QColor colour;
    bool stroke = false; // a line, a polyline or an arrow's shaft lies on top
    bool shape = false;  // a polygon or an arrow's head lies on top
};

double distanceToSegment(draw::PointF p, draw::PointF a, draw::PointF b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool onStroke(draw::PointF p, const std::vector<draw::PointF>& points, double width) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (distanceToSegment(p, points[i - 1], points[i]) <= std::max(width, 1.0) / 2) {
            return true;
        }
    }
    return false;
}

// A label's rich text as a reader sees it, and the pieces it sets lowered
// as subscripts, in their order.
QString shownText(const QLabel* label) {
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

QStringList subscriptsShown(const QLabel* label) {
    QTextDocument document;
    document.setHtml(label->text());
    QStringList lowered;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().verticalAlignment() == QTextCharFormat::AlignSubScript) {
                lowered << fragment.text();
            }
        }
    }
    return lowered;
}

QStringList subscriptsOf(const std::vector<draw::TextRun>& runs) {
    QStringList lowered;
    for (const draw::TextRun& run : runs) {
        if (run.script == draw::Script::Subscript) {
            lowered << qtText(run.text);
        }
    }
    return lowered;
}

bool inside(draw::PointF p, const std::vector<draw::PointF>& polygon) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const draw::PointF a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

QColor over(const QColor& below, const draw::Colour& c) {
    const double a = c.alpha / 255.0;
    const auto mix = [a](int under, std::uint32_t top) {
        return int(std::lround(under * (1 - a) + double(top & 0xFF) * a));
    };
    return QColor(mix(below.red(), c.rgb >> 16), mix(below.green(), c.rgb >> 8),
                  mix(below.blue(), c.rgb));
}

std::optional<Ink> inkAt(const draw::List& list, draw::PointF p, QColor background) {
    Ink ink{background};
    const auto paint = [&](const draw::Colour& c, bool stroke, bool shape) {
        ink.colour = over(ink.colour, c);
        ink.stroke = stroke;
        ink.shape = shape;
    };
    for (const draw::Command& command : list.commands) {
        if (const auto* line = std::get_if<draw::Line>(&command)) {
            if (onStroke(p, {line->from, line->to}, line->pen.width)) {
                paint(line->pen.colour, true, false);
            }
        } else if (const auto* polyline = std::get_if<draw::Polyline>(&command)) {
            if (onStroke(p, polyline->points, polyline->pen.width)) {
                paint(polyline->pen.colour, true, false);
            }
        } else if (const auto* polygon = std::get_if<draw::Polygon>(&command)) {
            if (inside(p, polygon->points)) {
                paint(polygon->colour, false, true);
            }
        } else if (const auto* rect = std::get_if<draw::FilledRect>(&command)) {
            const draw::RectF& r = rect->rect;
            if (p.x >= r.left && p.x < r.left + r.width && p.y >= r.top && p.y < r.top + r.height) {
                paint(rect->colour, false, false);
            }
        } else if (const auto* arrow = std::get_if<draw::Arrow>(&command)) {
            const draw::ArrowShape shape = draw::Shape(*arrow);
            if (shape.hasShaft && onStroke(p, {shape.shaftFrom, shape.shaftTo}, arrow->pen.width)) {
                paint(arrow->pen.colour, true, false);
            }
            for (const std::vector<draw::PointF>& head : shape.heads) {
                if (inside(p, head)) {
                    paint(arrow->pen.colour, false, true);
                }
            }
        } else if (const auto* text = std::get_if<draw::Text>(&command)) {
            const draw::RectF box = draw::Bounds(*text);
            if (p.x >= box.left - 1 && p.x <= box.left + box.width + 1 && p.y >= box.top - 1 &&
                p.y <= box.top + box.height + 1) {
                return std::nullopt;
            }
        }
    }
    return ink;
}

bool near(const QColor& a, const QColor& b) {
    constexpr int kTolerance = 48; // a smooth line's edge blends into what lies below
    return std::abs(a.red() - b.red()) <= kTolerance &&
           std::abs(a.green() - b.green()) <= kTolerance &&
           std::abs(a.blue() - b.blue()) <= kTolerance;
}

// Whether the grab shows `expected` at the picture's point `p` or a pixel
// beside it (where a crisp line moved onto the pixel grid).
bool shows(const QImage& grab, QPoint origin, draw::PointF p, const QColor& expected) {
    const QPoint centre = origin + QPoint(int(std::floor(p.x)), int(std::floor(p.y)));
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (near(grab.pixelColor(centre + QPoint(dx, dy)), expected)) {
                return true;
            }
        }
    }
    return false;
}

void holdClock(ExploreScreen& screen) {
    screen.timer().stop();
}

// A list's option chosen by keys: Home, then Down to it.
void chooseByKeys(QComboBox* list, int option) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < option; ++i) {
        QTest::keyClick(list, Qt::Key_Down);
    }
}

// A slider set by keys: Home to its least value, then Right a step at a time.
void slideByKeys(QSlider* slider, int value) {
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    for (int i = slider->minimum(); i < value; ++i) {
        QTest::keyClick(slider, Qt::Key_Right);
    }
}

void formByStart(ExploreScreen& screen) {
    QTest::mouseClick(screen.controls().button(QStringLiteral("start")), Qt::LeftButton);
    for (int tick = 0; tick < 100 && screen.view().forming; ++tick) {
        screen.tick();
    }
    holdClock(screen);
}

int indexOf(const ExploreView& view, const char* id) {
    for (const ExploreControl& control : view.controls) {
        if (control.id == id) {
            return control.value;
        }
    }
    return -1;
}

QString accessible(QWidget* widget, QAccessible::Text t) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face == nullptr ? QString() : face->text(t);
}

} // namespace

void TestExplore::initTestCase() {
    setUpAppearance();
    installAccessibleInterfaces();
}

void TestExplore::settings_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("metal");
    QTest::addColumn<int>("semiconductor");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("doping");
    QTest::addColumn<int>("voltage");
    struct Case {
        const char* name;
        Contact contact;
    };
    // One contact of each of the four cases.
    const Case cases[] = {
        {"Al on p-Si, rectifying", {Metal::Al, Semiconductor::Si, DopingType::P, 20}},
        {"Pt on p-Si, ohmic", {Metal::Pt, Semiconductor::Si, DopingType::P, 30}},
        {"Au on n-Si, rectifying", {Metal::Au, Semiconductor::Si, DopingType::N, 20}},
        {"Ag on n-Ge, ohmic", {Metal::Ag, Semiconductor::Ge, DopingType::N, 10}},
    };
    const std::pair<const char*, int> voltages[] = {
        {"reverse -1.5 V", -75}, {"0 V", 0}, {"forward +0.3 V", 15}};
    for (const Language language : {Language::Czech, Language::English}) {
        for (const Case& c : cases) {
            for (const auto& [voltageName, step] : voltages) {
                QTest::addRow("%s, %s, %s", LanguageTag(language).data(), c.name, voltageName)
                    << int(language) << int(c.contact.metal) << int(c.contact.semiconductor)
                    << int(c.contact.type) << c.contact.doping << step;
            }
        }
    }
}

void TestExplore::settings() {
    QFETCH(int, language);
    QFETCH(int, metal);
    QFETCH(int, semiconductor);
    QFETCH(int, type);
    QFETCH(int, doping);
    QFETCH(int, voltage);
    SetLanguage(static_cast<Language>(language));
    ExploreScreen screen;
    holdClock(screen);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    ExploreControls& controls = screen.controls();

    // The materials while they stand apart, then START and the voltage.
    const ExploreView& first = screen.view();
    const auto optionOf = [&first](const char* id, std::string_view name) {
        for (const ExploreControl& control : first.controls) {
            if (control.id == id) {
                for (std::size_t i = 0; i < control.options.size(); ++i) {
                    if (control.options[i].id == name) {
                        return int(i);
                    }
                }
            }
        }
        return -1;
    };
    const int metalOption = optionOf("metal", NameOf(static_cast<Metal>(metal)));
    const int semiconductorOption =
        optionOf("semiconductor", NameOf(static_cast<Semiconductor>(semiconductor)));
    const int typeOption = optionOf("type", NameOf(static_cast<DopingType>(type)));
    QVERIFY(metalOption >= 0 && semiconductorOption >= 0 && typeOption >= 0);
    chooseByKeys(controls.comboBox(QStringLiteral("metal")), metalOption);
    chooseByKeys(controls.comboBox(QStringLiteral("semiconductor")), semiconductorOption);
    QTest::mouseClick(controls.radioButton(QStringLiteral("type"), typeOption), Qt::LeftButton);
    slideByKeys(controls.slider(QStringLiteral("doping")), doping);
    holdClock(screen);
    formByStart(screen);
    QVERIFY(screen.view().formed);
    slideByKeys(controls.slider(QStringLiteral("voltage")), voltage);
    holdClock(screen);

    const ExploreView& view = screen.view();
    const ContactSettings wanted{static_cast<Metal>(metal),
                                 static_cast<Semiconductor>(semiconductor),
                                 static_cast<DopingType>(type), doping, voltage};
    QVERIFY(view.settings == wanted);
    QCOMPARE(indexOf(view, "voltage"), voltage);

    // What the controls show and say, as the core words it.
    for (const ExploreControl& control : view.controls) {
        const QString id = QString::fromStdString(control.id);
        QWidget* editor = controls.editor(id);
        QVERIFY2(editor != nullptr, control.id.c_str());
        QCOMPARE(editor->isEnabled(), control.enabled);
        if (control.kind == ExploreControlKind::Steps) {
            QCOMPARE(controls.slider(id)->value(), control.value);
            QCOMPARE(controls.valueLabel(id)->text(), qtText(control.valueText));
            QCOMPARE(accessible(editor, QAccessible::Value), qtText(control.valueText));
        } else if (QComboBox* list = controls.comboBox(id)) {
            QCOMPARE(list->currentText(), qtText(control.options[std::size_t(control.value)].text));
        } else if (control.kind == ExploreControlKind::Choice) {
            QVERIFY(controls.radioButton(id, control.value)->isChecked());
        } else {
            QCOMPARE(controls.button(id)->text(), qtText(control.valueText));
        }
        // A list on Linux is named by its label's relation and reads its
        // choice as its name too; every other control reads its own name.
        if (control.kind != ExploreControlKind::Button) {
            QCOMPARE(editor->accessibleName(), qtText(control.accessibleName));
        }
        if (control.kind == ExploreControlKind::Steps) {
            QCOMPARE(accessible(editor, QAccessible::Name), qtText(control.accessibleName));
        }
    }
    // The verdict and the read-outs' names set their subscripts as the core
    // marks them; a screen reader hears their plain words.
    ExploreReadOuts& readOuts = screen.readOuts();
    QCOMPARE(shownText(readOuts.verdict()), qtText(view.verdict));
    QCOMPARE(subscriptsShown(readOuts.verdict()), subscriptsOf(view.verdictRuns));
    QCOMPARE(subscriptsShown(readOuts.verdict()), QStringList({"M", "S"}));
    QCOMPARE(accessible(readOuts.verdict(), QAccessible::Name), qtText(view.verdict));
    for (const ExploreReadOut& readOut : view.readOuts) {
        QLabel* name = readOuts.name(QString::fromStdString(readOut.id));
        QCOMPARE(shownText(name), qtText(draw::PlainText(readOut.name)));
        QCOMPARE(subscriptsShown(name), subscriptsOf(readOut.name));
    }
    QVERIFY(!view.readOuts.empty());
    for (const ExploreReadOut& readOut : view.readOuts) {
        QLabel* value = readOuts.value(QString::fromStdString(readOut.id));
        QVERIFY2(value != nullptr, readOut.id.c_str());
        QCOMPARE(value->text(), qtText(readOut.value));
        QCOMPARE(accessible(value, QAccessible::Name), qtText(readOut.accessibleText));
    }
    // A screen reader meets the pictures in the view's order.
    QList<QObject*> read;
    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(&screen);
    for (int i = 0; i < whole->childCount(); ++i) {
        if (qobject_cast<DrawListView*>(whole->child(i)->object()) != nullptr) {
            read << whole->child(i)->object();
        }
    }
    QList<QObject*> order;
    for (const ExplorePicture& shown : view.pictures) {
        order << screen.picture(shown.part);
    }
    QCOMPARE(read, order);
    for (const ExplorePicture& shown : view.pictures) {
        DrawListView* widget = screen.picture(shown.part);
        QVERIFY(widget->isVisible());
        QCOMPARE(accessible(widget, QAccessible::Name), qtText(shown.name));
        QCOMPARE(accessible(widget, QAccessible::Description), qtText(shown.description));
    }

    // The pictures' pixels where the core says it drew.
    const ContactFigures& figures = screen.session().figures();
    const ContactProfile profile = ComputeProfile(figures);
    const Characteristic characteristic = ComputeCharacteristic(figures);
    ExplorePictureInput in;
    in.figures = &figures;
    in.profile = &profile;
    in.characteristic = &characteristic;
    in.labels = view.switches.labels;
    DrawListView* bands = screen.picture(ExplorePart::Bands);
    DrawListView* curve = screen.picture(ExplorePart::Characteristic);
    const bool rectifying = figures.verdict == Verdict::Rectifying;
    const double depth = rectifying ? figures.depletionWidth / 2 : profile.span / 4;
    const ExplorePicturePoints points =
        PicturePoints(in, depth, bands->width(), bands->height(), curve->width(), curve->height());
    const QImage grab = screen.grab().toImage();
    const QColor background = screen.palette().color(QPalette::Window);
    QCOMPARE(bands->pos(),
             QPoint(screen.arrangement().parts[1].left, screen.arrangement().parts[1].top));

    const auto sample = [&](DrawListView* picture, draw::PointF p, const char* what,
                            bool onLine) -> std::optional<QColor> {
        const std::optional<Ink> ink = inkAt(picture->list(), p, background);
        if (!ink) {
            qWarning("%s at (%.1f, %.1f) lies under a text: not sampled", what, p.x, p.y);
            return std::nullopt;
        }
        if (onLine) {
            [&] { QVERIFY2(ink->stroke || ink->shape, what); }();
        }
        [&] {
            QVERIFY2(
                shows(grab, picture->pos(), p, ink->colour),
                qPrintable(
                    QStringLiteral("%1 at (%2, %3): %4 expected, %5 shown")
                        .arg(QLatin1String(what))
                        .arg(p.x)
                        .arg(p.y)
                        .arg(ink->colour.name(),
                             grab.pixelColor(picture->pos() + QPoint(int(p.x), int(p.y))).name())));
        }();
        return ink->colour;
    };
    sample(bands, points.conductionAtDepth, "E_C", true);
    QVERIFY(!QTest::currentTestFailed());
    sample(bands, points.valenceAtDepth, "E_V", true);
    QVERIFY(!QTest::currentTestFailed());
    sample(curve, points.operatingPointLinear, "the operating point", true);
    QVERIFY(!QTest::currentTestFailed());
    if (rectifying) {
        // Between the bands, just inside and just beyond the shaded layer.
        const ExplorePicturePoints edge =
            PicturePoints(in, figures.depletionWidth, bands->width(), bands->height(), 1, 1);
        const double middle = (edge.conductionAtDepth.y + edge.valenceAtDepth.y) / 2;
        const auto inLayer = sample(bands, {points.depletionEdgeX - 3, middle}, "the layer", false);
        const auto beyond = sample(bands, {points.depletionEdgeX + 3, middle}, "the bulk", false);
        QVERIFY(!QTest::currentTestFailed());
        if (inLayer && beyond) {
            QVERIFY2(*inLayer != *beyond, "the layer's shading ends at W");
        }
    }
}

// The step buttons move a slider a step, to its ends and no further; the
// voltage waits for the contact to form, and says why.
void TestExplore::stepButtonsAndDisabledVoltage() {
    ExploreScreen screen;
    holdClock(screen);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    ExploreControls& controls = screen.controls();
    const QString doping = QStringLiteral("doping");
    const int start = controls.slider(doping)->value();
    QTest::mouseClick(controls.stepButton(doping, +1), Qt::LeftButton);
    QCOMPARE(screen.view().settings.dopingIndex, start + 1);
    QTest::mouseClick(controls.stepButton(doping, -1), Qt::LeftButton);
    QTest::mouseClick(controls.stepButton(doping, -1), Qt::LeftButton);
    QCOMPARE(screen.view().settings.dopingIndex, start - 1);
    slideByKeys(controls.slider(doping), kDopingIndexMin);
    QVERIFY(!controls.stepButton(doping, -1)->isEnabled());
    QTest::keyClick(controls.slider(doping), Qt::Key_End);
    QCOMPARE(screen.view().settings.dopingIndex, kDopingIndexMax);
    QVERIFY(!controls.stepButton(doping, +1)->isEnabled());

    const QString voltage = QStringLiteral("voltage");
    QVERIFY(!screen.view().formed);
    QVERIFY(!controls.slider(voltage)->isEnabled());
    QVERIFY(!controls.stepButton(voltage, +1)->isEnabled());
    QTest::keyClick(controls.slider(voltage), Qt::Key_End);
    QCOMPARE(screen.view().settings.voltageStep, 0);
    for (const ExploreControl& control : screen.view().controls) {
        if (control.id == "voltage") {
            QCOMPARE(accessible(controls.slider(voltage), QAccessible::Description),
                     qtText(control.accessibleDescription));
            QVERIFY(!control.accessibleDescription.empty());
        }
    }
    formByStart(screen);
    QVERIFY(controls.slider(voltage)->isEnabled());
    QTest::mouseClick(controls.stepButton(voltage, -1), Qt::LeftButton);
    QCOMPARE(screen.view().settings.voltageStep, -1);
}

namespace {

// Every announcement the screen makes, seen as it stores what is heard (Qt's
// offscreen platform has no screen reader to pass the events to).
class AnnouncementSpy : public QObject {
  public:
    explicit AnnouncementSpy(QWidget& screen) { screen.installEventFilter(this); }
    QStringList heard;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() ==
                kAnnouncedDescription &&
            watched->property(kAnnouncedDescription).isValid()) {
            heard << watched->property(kAnnouncedDescription).toString();
        }
        return false;
    }
};

} // namespace

// What the view says a screen reader should hear after each action reaches
// it, once, and nothing after an action that changed nothing.
void TestExplore::announcesWhatChanged() {
    ExploreScreen screen;
    holdClock(screen);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    AnnouncementSpy spy(screen);
    QStringList expected;
    // What the view says after an action that changes something is heard.
    const auto after = [&](const std::function<void()>& action, bool changes = true) {
        action();
        holdClock(screen);
        if (changes && !screen.view().announcement.empty()) {
            expected << qtText(screen.view().announcement);
        }
    };
    QComboBox* metal = screen.controls().comboBox(QStringLiteral("metal"));
    metal->setFocus();
    after([&] { QTest::keyClick(metal, Qt::Key_Down); });
    after([&] { QTest::keyClick(metal, Qt::Key_End); });
    after([&] { QTest::keyClick(metal, Qt::Key_End); }, false); // the last already
    after([&] {
        QTest::mouseClick(screen.controls().button(QStringLiteral("start")), Qt::LeftButton);
    });
    while (screen.view().forming) {
        after([&] { screen.tick(); });
    }
    QSlider* voltage = screen.controls().slider(QStringLiteral("voltage"));
    voltage->setFocus();
    after([&] { QTest::keyClick(voltage, Qt::Key_PageDown); });
    after([&] { QTest::keyClick(voltage, Qt::Key_Left); });
    QVERIFY(expected.size() >= 3);
    QCOMPARE(spy.heard.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
    QCOMPARE(screen.accessibleDescription(), expected.last());
}

namespace {

class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace

// A new voltage draws the pictures it changes anew, and leaves the energies
// before contact, which no voltage changes, as they were.
void TestExplore::redrawsOnlyWhatChanged() {
    ExploreScreen screen;
    holdClock(screen);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    formByStart(screen);
    QCoreApplication::sendPostedEvents();
    PaintCounter before(screen.picture(ExplorePart::Before));
    PaintCounter bands(screen.picture(ExplorePart::Bands));
    const draw::List energies = screen.picture(ExplorePart::Before)->list();
    ExploreSlider* voltage = screen.controls().slider(QStringLiteral("voltage"));
    voltage->setFocus();
    QTest::keyClick(voltage, Qt::Key_Left);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(screen.view().settings.voltageStep, -1);
    QVERIFY(screen.picture(ExplorePart::Before)->list() == energies);
    QCOMPARE(before.paints, 0);
    QCOMPARE(bands.paints, 1);
}

QTEST_MAIN(TestExplore)
#include "test_explore.moc"
