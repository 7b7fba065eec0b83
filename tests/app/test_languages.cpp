#include "app/accessibility.h"
#include "app/commandline.h"
#include "app/screentest.h"
#include "control/descriptions.h"
#include "i18n/language.h"
#include "model/layout.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

// The window in each language: its texts, and every label inside its panel.

namespace {

// The part of a panel inside its bevel, in the panel's coordinates; the
// window's client area for a control on the window itself.
QRect insideOf(const QWidget* parent) {
    for (const ControlSpec& panel : controlLayout()) {
        if (panel.kind == Kind::Panel &&
            parent->objectName() == QLatin1String(panel.name.data(), panel.name.size())) {
            return QRect(0, 0, panel.width, panel.height)
                .adjusted(panel.bevelWidth, panel.bevelWidth, -panel.bevelWidth, -panel.bevelWidth);
        }
    }
    return parent->rect();
}

// The rectangle the label's text takes, in its parent's coordinates.
QRect textRect(const QLabel* label) {
    const QRect ink = label->fontMetrics().boundingRect(label->text());
    return QRect(label->pos(), QSize(ink.right() + 1, label->fontMetrics().height()));
}

} // namespace

class TestLanguages : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { installAccessibleInterfaces(); }
    void cleanup() { SetLanguage(Language::Czech); }
    void labelsStayInsideTheirPanels_data();
    void labelsStayInsideTheirPanels();
    void englishWindowShowsEnglish();
    void commandLineChoosesTheLanguage_data();
    void commandLineChoosesTheLanguage();
    void commandLineMistakesEndTheProgram_data();
    void commandLineMistakesEndTheProgram();
};

void TestLanguages::labelsStayInsideTheirPanels_data() {
    QTest::addColumn<int>("language");
    for (const Language language : kLanguages) {
        QTest::newRow(LanguageTag(language).data()) << int(language);
    }
}

// Every label, and the read-out at every voltage and before the contact forms.
void TestLanguages::labelsStayInsideTheirPanels() {
    QFETCH(int, language);
    SetLanguage(Language(language));
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto check = [&](const QString& when) {
        for (const ControlSpec& row : controlLayout()) {
            if (row.kind != Kind::Label) {
                continue;
            }
            const auto* label = qobject_cast<const QLabel*>(window.control(row.id));
            QVERIFY(label != nullptr);
            const QRect inside = insideOf(label->parentWidget());
            const QRect text = textRect(label);
            QVERIFY2(inside.contains(text),
                     qPrintable(QStringLiteral("%1 \"%2\" (%3): text %4,%5 %6×%7 outside %8×%9")
                                    .arg(QLatin1String(row.name.data(), row.name.size()),
                                         label->text(), when)
                                    .arg(text.x())
                                    .arg(text.y())
                                    .arg(text.width())
                                    .arg(text.height())
                                    .arg(inside.right() + 1)
                                    .arg(inside.bottom() + 1)));
        }
    };
    check(QStringLiteral("at start"));
    formContact(window);
    for (int p = window.scrollBar()->minimum(); p <= window.scrollBar()->maximum(); ++p) {
        window.scrollBar()->setValue(p);
        check(window.readOut()->text());
    }
}

void TestLanguages::englishWindowShowsEnglish() {
    SetLanguage(Language::English);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Metal - P"));
    const auto* metal = qobject_cast<const QLabel*>(window.control(Control::Label2));
    QCOMPARE(metal->text(), QStringLiteral("metal"));
    QCOMPARE(window.readOut()->text(), QStringLiteral("Ext. voltage:  0.0V"));
    QTest::mouseClick(window.button(), Qt::LeftButton);
    QCOMPARE(window.button()->text(), QStringLiteral("STOP"));
    formContact(window);
    window.scrollBar()->setFocus();
    QTest::keyClick(window.scrollBar(), Qt::Key_Home);
    QCOMPARE(window.readOut()->text(), QStringLiteral("Ext. voltage: -2.0 V"));
    QAccessibleInterface* band =
        QAccessible::queryAccessibleInterface(window.control(Control::Panel2));
    QVERIFY(band != nullptr);
    QCOMPARE(band->text(QAccessible::Name), QStringLiteral("Band diagram"));
    QVERIFY(
        band->text(QAccessible::Description).startsWith(QStringLiteral("Reverse voltage -2.0 V")));
}

void TestLanguages::commandLineChoosesTheLanguage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<int>("language");
    const QStringList none;
    QTest::newRow("C locale") << QStringList{} << QStringList{"C"} << int(Language::Czech);
    QTest::newRow("English system") << none << QStringList{"en-US", "en"} << int(Language::English);
    QTest::newRow("German, then English")
        << none << QStringList{"de-DE", "en-GB"} << int(Language::English);
    QTest::newRow("German only") << none << QStringList{"de-DE", "de"} << int(Language::Czech);
    QTest::newRow("Slovak, then Czech") << none << QStringList{"sk", "cs"} << int(Language::Czech);
    QTest::newRow("--lang cs over English")
        << QStringList{"--lang", "cs"} << QStringList{"en-US"} << int(Language::Czech);
    QTest::newRow("--lang=en over Czech")
        << QStringList{"--lang=en"} << QStringList{"cs-CZ"} << int(Language::English);
    QTest::newRow("Qt's own option passes") << QStringList{"-platform", "offscreen", "--lang", "en"}
                                            << QStringList{"cs"} << int(Language::English);
}

void TestLanguages::commandLineChoosesTheLanguage() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, system);
    QFETCH(int, language);
    const CommandLine command = ReadCommandLine(QStringList{"kov-p"} + arguments, system);
    QVERIFY2(command.run, qPrintable(command.output));
    QCOMPARE(int(command.language), language);
    QCOMPARE(CurrentLanguage(), Language::Czech); // reading it changes no text
}

void TestLanguages::commandLineMistakesEndTheProgram_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::newRow("version") << QStringList{"--version"} << QStringList{"C"} << 0
                             << QStringLiteral("kov-p " KOV_VERSION "\n");
    QTest::newRow("unknown option, Czech") << QStringList{"--bogus"} << QStringList{"cs"} << 2
                                           << QStringLiteral("kov-p: neznámá volba 'bogus'.");
    QTest::newRow("unknown option, English") << QStringList{"-x"} << QStringList{"en"} << 2
                                             << QStringLiteral("kov-p: unknown option 'x'.");
    QTest::newRow("unknown option, told in --lang's language")
        << QStringList{"--bogus", "--lang", "en"} << QStringList{"cs"} << 2
        << QStringLiteral("kov-p: unknown option 'bogus'.");
    QTest::newRow("unknown language")
        << QStringList{"--lang", "de"} << QStringList{"en"} << 2
        << QStringLiteral("kov-p: unknown language 'de'; the program speaks cs and en.");
    QTest::newRow("unknown language, in --lang's own words")
        << QStringList{"--lang=xx"} << QStringList{"C"} << 2
        << QStringLiteral("kov-p: neznámý jazyk 'xx'; program umí cs a en.");
    QTest::newRow("argument") << QStringList{"soubor.txt"} << QStringList{"C"} << 2
                              << QStringLiteral("kov-p: nečekaný argument 'soubor.txt'.");
}

void TestLanguages::commandLineMistakesEndTheProgram() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, system);
    QFETCH(int, status);
    QFETCH(QString, output);
    const CommandLine command = ReadCommandLine(QStringList{"kov-p"} + arguments, system);
    QVERIFY(!command.run);
    QCOMPARE(command.status, status);
    QCOMPARE(command.output, output);
}

QTEST_MAIN(TestLanguages)
#include "test_languages.moc"
