#include "screentest.h"

#include "model/layout.h"

#include <QPushButton>
#include <QTest>

QColor pixelAt(const QImage& grab, QPoint windowPoint) {
    return grab.pixelColor(windowPoint);
}

QImage grabWindow(MainWindow& window) {
    return window.grab().toImage();
}

void formContact(MainWindow& window) {
    if (window.simulation().Running == 0) {
        window.button()->click();
    }
    for (int tick = 0; tick < 11 && window.simulation().timer2.enabled; ++tick) {
        window.tickTimer2();
    }
}

QPoint bandCanvas(int x, int y) {
    const ControlSpec& panel = spec(Control::Panel2);
    const ControlSpec& box = spec(Control::PaintBox1);
    return {panel.left + box.left + x, panel.top + box.top + y};
}

QPoint markerCanvas(int x, int y) {
    const ControlSpec& box = spec(Control::PaintBox2);
    return {box.left + x, box.top + y};
}
