#include "app/accessibility.h"
#include "app/appearance.h"
#include "app/commandline.h"
#include "app/lessonwindow.h"
#include "app/simulationview.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Qt's messages while the application connects to the display. When no
// window system can be started Qt explains it over several lines and then
// aborts with a core dump; the person gets one clear line, saying what went
// wrong, and status 1 instead. When the display opens, the messages held back
// are passed on unchanged.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::vector<HeldMessage>& heldMessages() {
    static std::vector<HeldMessage> held;
    return held;
}

// The command line the program was started with, for the startup's failure.
const CommandLine* startupCommand = nullptr;

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const QByteArray line = WindowSystemFailure(*startupCommand, text).toLocal8Bit();
        std::fprintf(stderr, "%s\n", line.constData());
        std::_Exit(1);
    }
    heldMessages().push_back(
        {type, context.file, context.line, context.function, context.category, text});
}

void passOnHeldMessages(QtMessageHandler handler) {
    for (const HeldMessage& message : heldMessages()) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        handler(message.type, context, message.text);
    }
    heldMessages().clear();
}

} // namespace

int main(int argc, char* argv[]) {
    // Read before the display is opened, so --help and --version work without one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const CommandLine command = ReadCommandLine(arguments, QLocale::system().uiLanguages());
    if (!command.run) {
        const QByteArray output = command.output.toLocal8Bit();
        std::FILE* stream = command.status == 0 ? stdout : stderr;
        std::fputs(output.constData(), stream);
        if (!output.endsWith('\n')) {
            std::fputc('\n', stream);
        }
        return command.status;
    }
    SetLanguage(command.language);
    for (const QString& warning : command.warnings) {
        std::fprintf(stderr, "%s\n", warning.toLocal8Bit().constData());
    }
    // A screen scale the program cannot draw at is refused before Qt reads it.
    const QString scale = ScreenScaleWarning(qgetenv("QT_SCALE_FACTOR"));
    if (!scale.isEmpty()) {
        std::fprintf(stderr, "%s\n", scale.toLocal8Bit().constData());
        qunsetenv("QT_SCALE_FACTOR");
    }

    startupCommand = &command;
    const QtMessageHandler qtHandler = qInstallMessageHandler(holdStartupMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    passOnHeldMessages(qtHandler);
    QApplication::setApplicationName(QStringLiteral("Kov - P"));
    QGuiApplication::setDesktopFileName(QStringLiteral(KOV_APP_ID));
    InstallQtTranslation(command.language);
    setUpAppearance();
    installAccessibleInterfaces();
    LessonWindow window;
    window.open(command.moment);
    window.show();
    if (command.fullScreen) {
        window.setFullScreenShown(true);
    }
    return QApplication::exec();
}
