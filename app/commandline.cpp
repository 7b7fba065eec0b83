#include "commandline.h"

#include "app/qttext.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a message quotes of a value given: so much that a person knows it
// again, never a flood, and no control character that a terminal would act
// on (a title, a colour, a line of its own).
constexpr qsizetype kShownCharacters = 24;

// Each control character as \xHH; the rest as it is.
QString escaped(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) {
            out += QStringLiteral("\\x") +
                   QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        } else {
            out += c;
        }
    }
    return out;
}

// A value as a message quotes it: its first characters, "…" when it goes on,
// control characters escaped. Never cut between the two halves of a
// character outside the first plane.
QString shown(const QString& value) {
    qsizetype end = std::min(value.size(), kShownCharacters);
    if (end > 0 && end < value.size() && value.at(end - 1).isHighSurrogate()) {
        --end;
    }
    return escaped(value.left(end)) + (end < value.size() ? QStringLiteral("…") : QString());
}

std::string shownText(const QString& value) {
    return shown(value).toStdString();
}

// Options QGuiApplication and QApplication read themselves; they are accepted
// here so that the parser does not call them unknown.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true},
    {"qwindowicon", true},     {"style", true},
    {"stylesheet", true},      {"display", true},
    {"geometry", true},        {"session", true},
    {"reverse", false},        {"widgetcount", false},
    {"nograb", false},         {"dograb", false},
    {"sync", false},
};

Language systemLanguage(const QStringList& systemLanguages) {
    std::vector<std::string> tags;
    for (const QString& tag : systemLanguages) {
        tags.push_back(tag.toStdString());
    }
    const std::vector<std::string_view> views(tags.begin(), tags.end());
    return PreferredLanguage(views.data(), views.size());
}

// The names a setting's option takes, for its help: "Ag, Al, Ti, …".
template <typename Values> std::string namesOf(const Values& values) {
    std::string names;
    for (const auto value : values) {
        names += (names.empty() ? "" : ", ") + std::string(NameOf(value));
    }
    return names;
}

CommandLine failure(const QString& program, const QString& message) {
    CommandLine result;
    result.run = false;
    result.status = 2;
    result.output = program + QStringLiteral(": ") + message;
    return result;
}

// The program's options and the Qt options it lets through, described in the
// current language.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            qtText(Tr("Vypíše tuto nápovědu a skončí."))};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               qtText(Tr("Vypíše verzi programu a skončí."))};
    QCommandLineOption lang{
        QStringLiteral("lang"),
        // Translators: %s lists the tags of the languages, as in "cs, en, sk".
        qtText(FillIn(Tr("Jazyk textů: %s; bez volby podle jazyka systému."), LanguageTags())),
        qtText(Tr("jazyk"))};
    QCommandLineOption voltage{
        QStringLiteral("voltage"),
        qtText(Tr("Otevře simulaci s vytvořeným kontaktem při vnějším napětí ve voltech, "
                  "od -2,0 do +0,4, např. -1,5; na obrazovce Prozkoumat od -2,0 do +0,6 "
                  "po 0,02.")),
        // Translators: the value --voltage takes, as the help shows it: --voltage <napětí>.
        qtText(Tr("napětí"))};
    QCommandLineOption labels{QStringLiteral("labels"),
                              qtText(Tr("Ukáže v pásovém diagramu popisky hladin."))};
    QCommandLineOption explain{QStringLiteral("explain"),
                               qtText(Tr("Ukáže pod obrázky vysvětlivky toho, co ukazují."))};
    QCommandLineOption large{QStringLiteral("large"),
                             qtText(Tr("Ukáže vysvětlivky velkým písmem, pro zadní lavice."))};
    QCommandLineOption fullScreen{QStringLiteral("fullscreen"),
                                  qtText(Tr("Otevře simulaci přes celou obrazovku."))};
    // The Explore screen and its settings, read as a link's.
    QCommandLineOption screen{
        QStringLiteral("screen"),
        // Translators: lesson and explore are the values as typed and stay as they are.
        qtText(Tr("Otevře obrazovku lesson (výklad, výchozí) nebo explore (Prozkoumat).")),
        // Translators: the value --screen takes, as the help shows it: --screen <obrazovka>.
        qtText(Tr("obrazovka"))};
    QCommandLineOption metal{
        QStringLiteral("metal"),
        // Translators: %s lists the metals' symbols, as in "Ag, Al, Ti".
        qtText(FillIn(Tr("Kov na obrazovce Prozkoumat: %s."), namesOf(kMetals))),
        // Translators: the value --metal takes, as the help shows it: --metal <kov>.
        qtText(Tr("kov"))};
    QCommandLineOption semiconductor{
        QStringLiteral("semiconductor"),
        // Translators: %s lists the semiconductors, as in "Si, Ge, GaAs".
        qtText(FillIn(Tr("Polovodič na obrazovce Prozkoumat: %s."), namesOf(kSemiconductors))),
        // Translators: the value --semiconductor takes, as the help shows it.
        qtText(Tr("polovodič"))};
    QCommandLineOption type{
        QStringLiteral("type"),
        // Translators: n and p are the values as typed and stay as they are.
        qtText(Tr("Typ polovodiče na obrazovce Prozkoumat: n nebo p.")),
        // Translators: the value --type takes, as the help shows it: --type <typ>.
        qtText(Tr("typ"))};
    QCommandLineOption doping{
        QStringLiteral("doping"),
        qtText(Tr("Koncentrace příměsí v cm⁻³ na obrazovce Prozkoumat, od 1e14 do 1e18 "
                  "po desetinách řádu, např. 1e16.")),
        // Translators: the value --doping takes, as the help shows it: --doping <koncentrace>.
        qtText(Tr("koncentrace"))};

    explicit Parser(const QStringList& arguments) {
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            qtText(Tr("Výuková simulace kontaktu kovu s polovodičem typu P.")));
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(lang);
        parser.addOption(voltage);
        parser.addOption(labels);
        parser.addOption(explain);
        parser.addOption(large);
        parser.addOption(fullScreen);
        parser.addOption(screen);
        parser.addOption(metal);
        parser.addOption(semiconductor);
        parser.addOption(type);
        parser.addOption(doping);
        for (const QCommandLineOption* own :
             {&help, &version, &lang, &voltage, &labels, &explain, &large, &fullScreen, &screen,
              &metal, &semiconductor, &type, &doping}) {
            for (const QString& name : own->names()) {
                takesValue[name] = !own->valueName().isEmpty();
            }
        }
        for (const QtOption& qt : kQtOptions) {
            QCommandLineOption option(QString::fromLatin1(qt.name));
            if (qt.takesValue) {
                option.setValueName(QStringLiteral("value"));
            }
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
            takesValue[QString::fromLatin1(qt.name)] = qt.takesValue;
        }
        parsed = parser.parse(arguments);
    }
    bool parsed = false;
    QHash<QString, bool> takesValue; // every option's names, and whether it takes a value

    // The mistake that stopped the parser, in the program's language: an
    // option that takes a value given none, or one that takes none given
    // one. Read as the parser reads (each option one word, "--" or "-" before
    // it, "=value" or the next word its value; "--" ends the options), since
    // the parser tells it only in English.
    std::optional<QString> mistake(const QStringList& arguments) const {
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            const QString& argument = arguments[i];
            if (argument == QLatin1String("--")) {
                break;
            }
            if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) {
                continue;
            }
            const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            const QString typed = equals < 0 ? argument : argument.left(equals);
            const auto option = takesValue.constFind(typed.mid(dashes));
            if (option == takesValue.constEnd()) {
                continue;
            }
            if (*option && equals < 0) {
                if (i + 1 == arguments.size()) {
                    // Translators: %s is the option as typed, as in "--voltage".
                    return qtText(FillIn(Tr("volbě '%s' chybí hodnota."), shownText(typed)));
                }
                ++i;
            } else if (!*option && equals >= 0) {
                // Translators: %s is the option as typed, as in "--labels"; it is a
                // switch, given a value after '='.
                return qtText(FillIn(Tr("volba '%s' nebere žádnou hodnotu."), shownText(typed)));
            }
        }
        return std::nullopt;
    }
};

// Reads the command line in the language already set; the language itself is
// not looked at here.
CommandLine read(const QStringList& arguments, const QString& program, Language language) {
    CommandLine result;
    result.language = language;
    const Parser p(arguments);
    if (!p.parser.unknownOptionNames().isEmpty()) {
        return failure(program, qtText(FillIn(Tr("neznámá volba '%s'."),
                                              shownText(p.parser.unknownOptionNames().first()))));
    }
    if (!p.parsed) {
        return failure(program, p.mistake(arguments).value_or(escaped(p.parser.errorText())));
    }
    if (!p.parser.positionalArguments().isEmpty()) {
        return failure(program, qtText(FillIn(Tr("nečekaný argument '%s'."),
                                              shownText(p.parser.positionalArguments().first()))));
    }
    result.fullScreen = p.parser.isSet(p.fullScreen);
    result.platform = p.parser.value(QStringLiteral("platform"));
    result.display = p.parser.value(QStringLiteral("display"));
    // The moment's own reader judges the values, as it does a link's.
    // Each option is the link's key of its name.
    const std::pair<std::string_view, const QCommandLineOption*> valued[] = {
        {"screen", &p.screen}, {"metal", &p.metal},   {"semiconductor", &p.semiconductor},
        {"type", &p.type},     {"doping", &p.doping}, {"voltage", &p.voltage}};
    std::vector<std::string> values; // kept while the fields look at them
    values.reserve(std::size(valued));
    std::vector<MomentField> fields;
    for (const auto& [key, option] : valued) {
        if (p.parser.isSet(*option)) {
            values.push_back(p.parser.value(*option).toStdString());
            fields.push_back({key, values.back()});
        }
    }
    if (p.parser.isSet(p.labels)) {
        fields.push_back({"labels", ""});
    }
    if (p.parser.isSet(p.explain)) {
        fields.push_back({"explain", ""});
    }
    if (p.parser.isSet(p.large)) {
        fields.push_back({"large", ""});
    }
    const MomentReading reading = ReadMoment(fields);
    result.moment = reading.moment;
    // The reasons quote the value, cut; what a terminal would act on is escaped.
    for (const std::string& problem : reading.problems) {
        result.warnings << program + QStringLiteral(": ") +
                               escaped(QString::fromStdString(problem));
    }
    if (p.parser.isSet(p.help)) {
        result.run = false;
        result.output = p.parser.helpText();
    } else if (p.parser.isSet(p.version)) {
        result.run = false;
        result.output =
            program + QLatin1Char(' ') + QStringLiteral(KOV_VERSION) + QLatin1Char('\n');
    }
    return result;
}

} // namespace

CommandLine ReadCommandLine(const QStringList& arguments, const QStringList& systemLanguages) {
    const QString program = QStringLiteral("kov-p");
    Language language = systemLanguage(systemLanguages);
    bool help = false;
    {
        const Parser first(arguments);
        // --lang counts even beside a mistake, so that the mistake is told in its language.
        if (first.parser.isSet(first.lang)) {
            const std::string tag = first.parser.value(first.lang).toStdString();
            const std::optional<Language> chosen = LanguageFromTag(tag);
            if (!chosen) {
                const Language before = CurrentLanguage();
                SetLanguage(language);
                const std::string message =
                    tag.empty()
                        // Translators: %s lists the tags of the languages, as in "cs, en, sk".
                        ? FillIn(Tr("volbě --lang chybí jazyk: %s."), LanguageTags())
                        // Translators: the second %s lists the tags of the languages.
                        : FillIn(Tr("neznámý jazyk '%s'; program umí %s."),
                                 {shownText(first.parser.value(first.lang)), LanguageTags()});
                CommandLine error = failure(program, qtText(message));
                SetLanguage(before);
                return error;
            }
            language = *chosen;
        }
        help = first.parsed && first.parser.isSet(first.help);
    }

    const Language before = CurrentLanguage();
    SetLanguage(language);
    CommandLine result;
    if (help && QCoreApplication::instance() == nullptr) {
        // Qt's part of the help (usage, its own options) is translated through
        // the application object, and its usage line names the program from it.
        QByteArray name = arguments.value(0, program).toLocal8Bit();
        int argc = 1;
        char* argv[] = {name.data(), nullptr};
        QCoreApplication application(argc, argv);
        InstallQtTranslation(language);
        result = read(arguments, program, language);
    } else {
        result = read(arguments, program, language);
    }
    SetLanguage(before);
    return result;
}

QString WindowSystemFailure(const CommandLine& command, const QString& qtFatal) {
    const QString program = QStringLiteral("kov-p: ");
    // The first window system asked for, without its options ("xcb:option").
    const QString asked =
        (command.platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : command.platform)
            .section(QLatin1Char(';'), 0, 0)
            .section(QLatin1Char(':'), 0, 0)
            .trimmed();
    // Qt names the window systems it has in its last words: "Available
    // platform plugins are: minimal, offscreen, xcb."
    const QString listed = QStringLiteral("Available platform plugins are: ");
    const qsizetype at = qtFatal.indexOf(listed);
    QString list =
        at < 0 ? QString() : qtFatal.mid(at + listed.size()).section(QLatin1Char('\n'), 0, 0);
    if (list.endsWith(QLatin1Char('.'))) {
        list.chop(1);
    }
    const QStringList known = list.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    if (!asked.isEmpty() && !known.isEmpty() && !known.contains(asked)) {
        const std::string knownText = escaped(known.join(QStringLiteral(", "))).toStdString();
        // Translators: the first %s is the window system asked for with
        // -platform or QT_QPA_PLATFORM; the second lists those Qt has, as in
        // "offscreen, xcb".
        const auto text = Tr("Qt nemá okenní systém '%s'; má %s.");
        return program + qtText(FillIn(text, {shownText(asked), knownText}));
    }
    if (asked.isEmpty() || asked == QLatin1String("xcb")) {
        const QString display =
            command.display.isEmpty() ? qEnvironmentVariable("DISPLAY") : command.display;
        if (display.isEmpty()) {
            return program + qtText(Tr("není kde ukázat okno (proměnná DISPLAY není nastavená)"));
        }
        return program + qtText(FillIn(Tr("nelze otevřít displej %s"), shownText(display)));
    }
    // Translators: %s is the window system asked for, as in "wayland".
    const auto text = Tr("okenní systém '%s' se nepodařilo spustit.");
    return program + qtText(FillIn(text, shownText(asked)));
}

QString ScreenScaleWarning(const QByteArray& value) {
    // Below 1 the window leaves parts undrawn; past 8 it is larger than any
    // screen made (a 7680 × 4320 one shows it whole at 7) and each of its
    // buffers takes hundreds of megabytes.
    constexpr double kSmallest = 1;
    constexpr double kLargest = 8;
    if (value.isEmpty()) {
        return {};
    }
    bool number = false;
    const double scale = value.toDouble(&number);
    if (number && std::isfinite(scale) && scale >= kSmallest && scale <= kLargest) {
        return {};
    }
    return QStringLiteral("kov-p: ") +
           // Translators: QT_SCALE_FACTOR is the name of an environment variable and
           // stays as it is; %s is its value. The program then starts without it.
           qtText(FillIn(Tr("měřítko obrazovky QT_SCALE_FACTOR='%s' program neumí, kreslí jen "
                            "v měřítku od 1 do 8; začíná bez něj."),
                         shownText(QString::fromLocal8Bit(value))));
}

void InstallQtTranslation(Language language) {
    if (language == Language::English || QCoreApplication::instance() == nullptr) {
        return;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(qtText(LanguageTag(language))), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}
