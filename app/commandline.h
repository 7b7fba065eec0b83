#pragma once

#include "i18n/language.h"
#include "model/moment.h"

#include <QString>
#include <QStringList>

// What the command line asks of the program: to run in a language, or to
// print something and end at once (--help, --version, or a mistake).
struct CommandLine {
    bool run = true;
    Language language = Language::Czech;
    int status = 0; // the exit status when the program does not run
    QString output; // what to print then: on stdout with status 0, else one line on stderr

    // How the lesson opens: --voltage, --labels, --explain and --large as a
    // link carries them, and --fullscreen; or, with --screen explore, the
    // Explore screen at --metal, --semiconductor, --type, --doping and
    // --voltage.
    Moment moment;
    bool fullScreen = false;
    // A value refused, each as one line to print on stderr; the program
    // runs all the same, as if the value had not been given.
    QStringList warnings;

    // Qt's own -platform and -display as given (empty when not), which Qt
    // reads itself; for saying what went wrong when it cannot start.
    QString platform;
    QString display;
};

// Reads the arguments (the program's name first). The language is --lang's
// when given, else the first of the system's languages (most wanted first,
// as QLocale::uiLanguages lists them) that the program speaks, else Czech.
// Qt's own window options (-platform, -style, -display, …) are let through
// for QApplication to take.
CommandLine ReadCommandLine(const QStringList& arguments, const QStringList& systemLanguages);

// The one line to print, in the current language, when Qt could not start
// its window system and gave up with `qtFatal`: a window system Qt does not
// have (-platform, QT_QPA_PLATFORM) named with those it has, a display that
// cannot be opened (-display, DISPLAY) or is not set, or a window system
// that would not start.
QString WindowSystemFailure(const CommandLine& command, const QString& qtFatal);

// The one line to print, in the current language, when QT_SCALE_FACTOR
// holds `value` and the program cannot draw at it (not a number, below 1,
// above 8); empty when it can, or when the variable is unset or empty. The
// program then starts without it.
QString ScreenScaleWarning(const QByteArray& value);

// Puts Qt's own texts (the scroll bar's menu, the parser's help) into the
// language when this system carries Qt's translation for it.
void InstallQtTranslation(Language language);
