#include "app/appearance.h"
#include "app/explorecontrols.h"
#include "app/explorereadouts.h"
#include "app/explorescreen.h"

#include "control/view.h"
#include "i18n/language.h"

#include <QLabel>
#include <QTest>

// The Explore screen laid out by each arrangement a desktop shows: the
// window on a large screen and on a small one, and full screen on a
// projector, in the languages of the shortest and the longest words. In
// each, every control and read-out lies whole within its part, at no less
// than the size its text needs, apart from the others, and its text is at
// least the smallest the screen shows where it is seen.
class TestExploreLayout : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setUpAppearance(); }
    void cleanup() { SetLanguage(Language::Czech); }
    void partsHoldTheirWidgets_data();
    void partsHoldTheirWidgets();
};

namespace {

// The widgets a learner reads or works: those with no shown child widget.
QList<QWidget*> leaves(QWidget* part) {
    QList<QWidget*> found;
    for (QWidget* w : part->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(part)) {
            continue;
        }
        const QList<QWidget*> children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (std::none_of(children.begin(), children.end(),
                         [&](QWidget* c) { return c->isVisibleTo(part); })) {
            found << w;
        }
    }
    return found;
}

QRect inPart(QWidget* part, QWidget* w) {
    return QRect(w->mapTo(part, QPoint(0, 0)), w->size());
}

// The height a widget needs at its width: a wrapped label's lines, else
// what it asks for at least.
int neededHeight(QWidget* w) {
    const auto* label = qobject_cast<QLabel*>(w);
    if (label != nullptr && label->wordWrap()) {
        return label->heightForWidth(w->width());
    }
    return w->minimumSizeHint().height();
}

} // namespace

void TestExploreLayout::partsHoldTheirWidgets_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QString>("arrangement");
    QTest::addColumn<bool>("explained");
    for (const Language language : {Language::Czech, Language::German, Language::Ukrainian}) {
        const QByteArray tag = QByteArray(LanguageTag(language).data());
        QTest::newRow(tag + ", window on 1920 × 1080")
            << int(language) << QSize(1920, 1016) << false << "desktop" << false;
        QTest::newRow(tag + ", window on 1024 × 768")
            << int(language) << QSize(1024, 704) << false << "compact" << false;
        QTest::newRow(tag + ", full screen on a 1920 × 1080 projector")
            << int(language) << QSize(1920, 1080) << true << "projector" << false;
        QTest::newRow(tag + ", full screen on 1366 × 768")
            << int(language) << QSize(1366, 768) << true << "desktop" << false;
        QTest::newRow(tag + ", full screen on a projector, explanations under it")
            << int(language) << QSize(1920, 1080) << true << "projector" << true;
        QTest::newRow(tag + ", full screen on 1366 × 768, explanations under it")
            << int(language) << QSize(1366, 768) << true << "compact" << true;
    }
}

void TestExploreLayout::partsHoldTheirWidgets() {
    QFETCH(int, language);
    QFETCH(QSize, room);
    QFETCH(bool, fullScreen);
    QFETCH(QString, arrangement);
    QFETCH(bool, explained);
    SetLanguage(static_cast<Language>(language));
    ExploreScreen screen;
    screen.setCaptionHeights(MakeFixedView().captionHeights);
    screen.setExplanationsShown(explained);
    if (fullScreen) {
        screen.setFullScreen(true);
    }
    screen.fitTo(room, fullScreen);
    // Formed, at a voltage whose read-outs are among the longest.
    ContactSettings reverse;
    reverse.voltageStep = -75;
    screen.openAt(reverse, true);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const ExploreArrangementView& given = screen.arrangement();
    QCOMPARE(QString::fromStdString(given.name), arrangement);

    // Where it is seen, one unit of the arrangement is this many pixels: full
    // screen fits the whole screen, explanations and all, to the screen.
    const double scale = fullScreen ? std::min(double(room.width()) / screen.width(),
                                               double(room.height()) / screen.height())
                                    : 1.0;
    QVERIFY2(screen.font().pixelSize() * scale >= kExploreSmallestText,
             qPrintable(QString::number(screen.font().pixelSize() * scale)));

    for (QWidget* part :
         {static_cast<QWidget*>(&screen.controls()), static_cast<QWidget*>(&screen.readOuts())}) {
        const QList<QWidget*> shown = leaves(part);
        QVERIFY(!shown.isEmpty());
        for (QWidget* w : shown) {
            const QRect r = inPart(part, w);
            const QString what = w->objectName() + QLatin1Char(' ') + w->metaObject()->className();
            QVERIFY2(part->rect().contains(r), qPrintable(what + " leaves its part"));
            QVERIFY2(w->height() >= neededHeight(w), qPrintable(what + " is cut short"));
            if (const auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) {
                QVERIFY2(w->width() >= label->minimumSizeHint().width(),
                         qPrintable(what + " is cut: " + label->text()));
            }
            for (QWidget* other : shown) {
                if (other != w && !w->isAncestorOf(other) && !other->isAncestorOf(w)) {
                    QVERIFY2(!r.intersects(inPart(part, other)),
                             qPrintable(what + " overlaps " + other->objectName()));
                }
            }
        }
    }
}

QTEST_MAIN(TestExploreLayout)
#include "test_explore_layout.moc"
