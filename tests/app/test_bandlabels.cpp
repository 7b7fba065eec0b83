/*
 * Compares grabs of the window with the labels on and off, and measures the legend's text against
 * the space reserved for it. The core supplies the boxes in panel coordinates; the helpers move
 * them into the window and count dark pixels there. The drawing tests thus check position and
 * visibility, while the font test checks the widths and baselines that the boxes assume.
 */
#include "app/appearance.h"
#include "app/screentest.h"

#include "assets/fonts.h"
#include "i18n/language.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

// The band diagram's labels as the window draws them: switched on, every
// pixel that changes lies in a label's box or the legend's, and every box
// shows text; switched off again, the window is as it was without them.

class TestBandLabels : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setUpAppearance(); }
    // The language is global state. Qt Test calls this after each test and each data row,
    // including failed ones, so a language set by one row does not reach the next.
    void cleanup() { SetLanguage(Language::Czech); }
    void drawnWhereTheCorePutThem_data();
    void drawnWhereTheCorePutThem();
    void offLeavesEveryPixelAsBefore();
    void followTheStateWhileShown();
    void textFitsItsBoxInEveryLanguage_data();
    void textFitsItsBoxInEveryLanguage();
};

namespace {

using Setup = std::function<void(MainWindow&)>;

QPoint panelOrigin() {
    const ControlSpec& panel = layoutRow(Control::Panel2);
    return {panel.left, panel.top};
}

// Label and legend boxes are relative to Panel2, not to the paint box inside it, so the panel's
// origin is the only offset.
QRect inWindow(const Rect& r) {
    return QRect(r.left, r.top, r.width, r.height).translated(panelOrigin());
}

// Half of the lightness range is the limit. The green (192, 220, 192) has lightness 206 and does
// not count as ink.
bool dark(const QColor& c) {
    return c.lightness() < 128;
}

// The timer is stopped because steps 3 and 4 let the current flow, and a tick could change the
// picture between two grabs.
void toStep(MainWindow& window, int step) {
    formContact(window);
    window.scrollBar()->setValue(step);
    window.timer1().stop();
}

} // namespace

void TestBandLabels::drawnWhereTheCorePutThem_data() {
    QTest::addColumn<Setup>("setup");
    // The number of band labels the core places in that state; the legend is checked apart from
    // it.
    QTest::addColumn<int>("labels");
    QTest::newRow("-1.5 V") << Setup([](MainWindow& w) { toStep(w, -15); }) << 5;
    QTest::newRow("idle, apart") << Setup([](MainWindow&) {}) << 4;
    QTest::newRow("formation, 6th tick") << Setup([](MainWindow& w) {
        w.button()->click();
        for (int tick = 0; tick < 6; ++tick) {
            w.tickTimer2();
        }
        w.timer2().stop();
    }) << 5;
    QTest::newRow("+0.4 V, current") << Setup([](MainWindow& w) {
        toStep(w, 4);
        for (int tick = 0; tick < 7; ++tick) {
            w.tickTimer1();
        }
    }) << 4;
}

void TestBandLabels::drawnWhereTheCorePutThem() {
    QFETCH(Setup, setup);
    QFETCH(int, labels);
    MainWindow window;
    setup(window);
    window.setLabelsShown(true);
    QVERIFY(window.labelsShown());
    // Both grabs show the same window in the same state, so a pixel that differs between them was
    // changed by the labels.
    const QImage on = grabWindow(window);
    window.setLabelsShown(false);
    const QImage off = grabWindow(window);

    // Dark pixels the labels added inside a box: its text, where nothing
    // covers it.
    const auto ink = [&](const Rect& r) {
        const QRect box = inWindow(r);
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                // The pixel must be dark and also changed, so lines of the diagram that already
                // ran through the box are not taken for text. QRect's bottom and right lie inside
                // the box, hence the <= in both loops.
                count += on.pixelColor(x, y) != off.pixelColor(x, y) && dark(on.pixelColor(x, y));
            }
        }
        return count;
    };
    const std::vector<BandLabel>& placed = window.stateView().bandLabels;
    QCOMPARE(int(placed.size()), labels);
    const BandLegend& legend = window.fixedView().bandLegend;
    // The legend enters as one box, which covers whatever it draws between its rows; the rows' own
    // boxes serve just for the ink check.
    std::vector<QRect> boxes{inWindow(legend.box)};
    for (const LegendRow& row : legend.rows) {
        // Twelve dark pixels are the least that counts as visible text, for the legend and the
        // labels alike.
        QVERIFY2(ink(row.symbolBox) >= 12, row.symbol.base.c_str());
        QVERIFY2(ink(row.nameBox) >= 12, row.name.c_str());
    }
    for (const BandLabel& label : placed) {
        boxes.push_back(inWindow(label.box));
        QVERIFY2(ink(label.box) >= 12,
                 qPrintable(QStringLiteral("%1%2 shows %3 dark pixels")
                                .arg(QString::fromStdString(label.text.base),
                                     QString::fromStdString(label.text.subscript))
                                .arg(ink(label.box))));
    }
    for (int y = 0; y < on.height(); ++y) {
        for (int x = 0; x < on.width(); ++x) {
            if (on.pixelColor(x, y) == off.pixelColor(x, y)) {
                continue;
            }
            // A changed pixel may lie in any one of the boxes; the first one outside them all ends
            // the test with its coordinates.
            const bool inBox = std::any_of(boxes.begin(), boxes.end(),
                                           [&](const QRect& b) { return b.contains(x, y); });
            QVERIFY2(
                inBox,
                qPrintable(QStringLiteral("(%1, %2) changed outside every box").arg(x).arg(y)));
        }
    }
}

// Shown and hidden again, or never shown: the same pixels as a window that
// knows nothing of labels, so the lesson's pixel table holds either way.
void TestBandLabels::offLeavesEveryPixelAsBefore() {
    MainWindow plain;
    toStep(plain, -15);
    const QImage before = grabWindow(plain);
    QVERIFY(!plain.labelsShown());

    MainWindow toggled;
    toStep(toggled, -15);
    toggled.setLabelsShown(true);
    const QImage shown = grabWindow(toggled);
    toggled.setLabelsShown(false);
    QVERIFY(!toggled.labelsShown());
    // Without this check, a switch that draws nothing at all would pass the comparison below.
    QVERIFY(shown != before);
    QCOMPARE(grabWindow(toggled), before);
}

// Shown, the labels move with the bands at every step the window takes.
void TestBandLabels::followTheStateWhileShown() {
    MainWindow window;
    // Switched on before START, so the labels have to be redrawn through the formation and both
    // voltage steps without being toggled again.
    window.setLabelsShown(true);
    formContact(window);
    window.scrollBar()->setValue(-20);
    const QImage atMinus20 = grabWindow(window);
    // A copy, not a reference: the next voltage changes the state view, and the old box is still
    // needed for comparison.
    const BandLabel conduction = window.stateView().bandLabels.front();
    QCOMPARE(conduction.feature, BandFeature::ConductionBand);
    const QRect box = inWindow(conduction.box);
    int ink = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            ink += dark(atMinus20.pixelColor(x, y));
        }
    }
    QVERIFY(ink >= 12);
    window.scrollBar()->setValue(0);
    // Going from −2.0 V to 0 V must lower this label by more than 80 pixels.
    QVERIFY(window.stateView().bandLabels.front().box.top > conduction.box.top + 80);
    // The old place is blank again: only the upper band's row may be dark there.
    const QImage atZero = grabWindow(window);
    int left = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            left += dark(atZero.pixelColor(x, y));
        }
    }
    QCOMPARE(left, 0);
}

void TestBandLabels::textFitsItsBoxInEveryLanguage_data() {
    QTest::addColumn<int>("language");
    for (const Language language : kLanguages) {
        QTest::newRow(LanguageTag(language).data()) << int(language);
    }
}

// The boxes come from the core's fixed advances; the carried faces must not
// set any text wider than that, in any language.
void TestBandLabels::textFitsItsBoxInEveryLanguage() {
    QFETCH(int, language);
    // The language is set before the legend is made, because the legend's names are produced in
    // the language current at that moment.
    SetLanguage(Language(language));
    const BandLegend legend = MakeBandLegend();
    const LabelStyle& style = legend.style;
    for (const FontSpec& font : {style.symbolFont, style.subscriptFont, style.nameFont}) {
        // If a face failed to load, Qt would quietly use another font and the widths below would
        // describe the wrong one.
        QVERIFY(loadFaceFor(font));
    }
    const QFontMetrics symbol(fontFor(style.symbolFont));
    const QFontMetrics subscript(fontFor(style.subscriptFont));
    const QFontMetrics name(fontFor(style.nameFont));
    for (const LegendRow& row : legend.rows) {
        const QString base = QString::fromStdString(row.symbol.base);
        const QString sub = QString::fromStdString(row.symbol.subscript);
        // The allowance grows with the number of characters: a symbol of two may be at most 2 ×
        // symbolAdvance wide.
        QVERIFY2(symbol.horizontalAdvance(base) <= int(base.size()) * style.symbolAdvance,
                 qPrintable(base));
        QVERIFY2(subscript.horizontalAdvance(sub) <= int(sub.size()) * style.subscriptAdvance,
                 qPrintable(sub));
        const QString words = QString::fromStdString(row.name);
        QVERIFY2(name.horizontalAdvance(words) <= row.nameBox.width,
                 qPrintable(QStringLiteral("%1: %2 > %3")
                                .arg(words)
                                .arg(name.horizontalAdvance(words))
                                .arg(row.nameBox.width)));
        // Ink from the box's top row to its bottom one, baselines as given.
        QVERIFY(symbol.tightBoundingRect(base).top() >= -style.symbolBaseline);
        if (!sub.isEmpty()) {
            // QRect's bottom is the last row that holds ink, so baseline plus bottom must stay
            // strictly below the height.
            QVERIFY(style.subscriptBaseline + subscript.tightBoundingRect(sub).bottom() <
                    style.symbolHeight);
        }
        QVERIFY(name.tightBoundingRect(words).top() >= -style.nameBaseline);
        QVERIFY(style.nameBaseline + name.descent() <= style.nameHeight);
    }
}

QTEST_MAIN(TestBandLabels)
#include "test_bandlabels.moc"
