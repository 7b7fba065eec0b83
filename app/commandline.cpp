#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <optional>
#include <string>
#include <vector>

namespace {

QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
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
                  "od -2,0 do +0,4, např. -1,5.")),
        // Translators: the value --voltage takes, as the help shows it: --voltage <napětí>.
        qtText(Tr("napětí"))};
    QCommandLineOption labels{QStringLiteral("labels"),
                              qtText(Tr("Ukáže v pásovém diagramu popisky hladin."))};
    QCommandLineOption explain{QStringLiteral("explain"),
                               qtText(Tr("Ukáže pod obrázky vysvětlivky toho, co ukazují."))};
    QCommandLineOption fullScreen{QStringLiteral("fullscreen"),
                                  qtText(Tr("Otevře simulaci přes celou obrazovku."))};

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
        parser.addOption(fullScreen);
        for (const QtOption& qt : kQtOptions) {
            QCommandLineOption option(QString::fromLatin1(qt.name));
            if (qt.takesValue) {
                option.setValueName(QStringLiteral("value"));
            }
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
        parsed = parser.parse(arguments);
    }
    bool parsed = false;
};

// Reads the command line in the language already set; the language itself is
// not looked at here.
CommandLine read(const QStringList& arguments, const QString& program, Language language) {
    CommandLine result;
    result.language = language;
    const Parser p(arguments);
    if (!p.parser.unknownOptionNames().isEmpty()) {
        return failure(program,
                       qtText(FillIn(Tr("neznámá volba '%s'."),
                                     p.parser.unknownOptionNames().first().toStdString())));
    }
    if (!p.parsed) {
        return failure(program, p.parser.errorText());
    }
    if (!p.parser.positionalArguments().isEmpty()) {
        return failure(program,
                       qtText(FillIn(Tr("nečekaný argument '%s'."),
                                     p.parser.positionalArguments().first().toStdString())));
    }
    result.fullScreen = p.parser.isSet(p.fullScreen);
    // The moment's own reader judges the values, as it does a link's.
    const std::string voltage = p.parser.value(p.voltage).toStdString();
    std::vector<MomentField> fields;
    if (p.parser.isSet(p.voltage)) {
        fields.push_back({"voltage", voltage});
    }
    if (p.parser.isSet(p.labels)) {
        fields.push_back({"labels", ""});
    }
    if (p.parser.isSet(p.explain)) {
        fields.push_back({"explain", ""});
    }
    const MomentReading reading = ReadMoment(fields);
    result.moment = reading.moment;
    for (const std::string& problem : reading.problems) {
        result.warnings << program + QStringLiteral(": ") + QString::fromStdString(problem);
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
                        : FillIn(Tr("neznámý jazyk '%s'; program umí %s."), {tag, LanguageTags()});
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
