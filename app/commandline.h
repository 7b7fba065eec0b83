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

    // How the lesson opens: --voltage, --labels and --explain as a link
    // carries them, and --fullscreen.
    Moment moment;
    bool fullScreen = false;
    // A value refused, each as one line to print on stderr; the program
    // runs all the same, as if the value had not been given.
    QStringList warnings;
};

// Reads the arguments (the program's name first). The language is --lang's
// when given, else the first of the system's languages (most wanted first,
// as QLocale::uiLanguages lists them) that the program speaks, else Czech.
// Qt's own window options (-platform, -style, -display, …) are let through
// for QApplication to take.
CommandLine ReadCommandLine(const QStringList& arguments, const QStringList& systemLanguages);

// Puts Qt's own texts (the scroll bar's menu, the parser's help) into the
// language when this system carries Qt's translation for it.
void InstallQtTranslation(Language language);
