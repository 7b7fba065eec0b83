#include "firstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

FirstFrame::FirstFrame(QWidget* window) : window(window) {
    window->installEventFilter(this);
}

bool FirstFrame::eventFilter(QObject* watched, QEvent* event) {
    if (!seen && watched == window && event->type() == QEvent::Paint) {
        seen = true;
        QTimer::singleShot(0, [] {
            const QByteArray fd = qgetenv("KOV_FIRST_FRAME_FD");
            if (!fd.isEmpty()) {
                const char done = 1;
                [[maybe_unused]] const ssize_t written = ::write(fd.toInt(), &done, 1);
                ::close(fd.toInt());
            }
            QCoreApplication::quit();
        });
    }
    return false;
}
