// The least a Qt window of the program's size costs: an empty white widget
// of the same client size, built with the same flags, ending as soon as its
// first frame has been painted. With "text" it also shows one line of text,
// which brings in the font machinery every window with text pays for.

#include "firstframe.h"
#include "model/layout.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kov - P"));
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.setAutoFillBackground(true);
    window.setFixedSize(windowSpec().clientWidth, windowSpec().clientHeight);
    window.move(windowSpec().left, windowSpec().top);
    if (argc > 1 && std::strcmp(argv[1], "text") == 0) {
        auto* label = new QLabel(QStringLiteral("Vnější napětí:  0,0V"), &window);
        label->move(24, 302);
    }
    FirstFrame firstFrame(&window);
    window.show();
    return QApplication::exec();
}
