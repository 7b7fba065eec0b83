#include "drawlistview.h"

#include "app/drawlistpainter.h"

#include <QPaintEngine>
#include <QPainter>

#include <variant>

namespace {

// Whether the list's first command covers every pixel of the picture opaquely.
bool coversItself(const draw::List& list) {
    if (list.commands.empty()) {
        return false;
    }
    const auto* ground = std::get_if<draw::FilledRect>(&list.commands.front());
    return ground != nullptr && ground->colour.alpha == 255 && ground->rect.left <= 0 &&
           ground->rect.top <= 0 && ground->rect.right() >= list.width &&
           ground->rect.bottom() >= list.height;
}

} // namespace

DrawListView::DrawListView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
}

void DrawListView::setList(const draw::List& list) {
    if (list == shown) {
        return;
    }
    shown = list;
    setAttribute(Qt::WA_OpaquePaintEvent, coversItself(shown));
    if (size() != QSize(shown.width, shown.height)) {
        resize(shown.width, shown.height);
    }
    update();
}

QSize DrawListView::sizeHint() const {
    return {shown.width, shown.height};
}

void DrawListView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The ratio of the device painted on, not the widget's: a scaled view or
    // a saved picture renders this widget into an image of more pixels than
    // the screen gives it, and the painter then still names the widget as
    // its device.
    const QPaintDevice* device = painter.paintEngine()->paintDevice();
    replayDrawList(painter, shown, (device != nullptr ? device : this)->devicePixelRatioF(),
                   &texts);
}
