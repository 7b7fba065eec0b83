#include "app/appearance.h"
#include "app/mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kov - P"));
    setUpAppearance();
    MainWindow window;
    window.show();
    return QApplication::exec();
}
