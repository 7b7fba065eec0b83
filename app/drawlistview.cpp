#include "drawlistview.h"

#include "app/drawlistpainter.h"
#include "paint/drawlistchanges.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <cmath>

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

// The widget's pixels that hold a part of each area.
QRegion pixelsOf(const std::vector<draw::RectF>& areas) {
    QRegion region;
    for (const draw::RectF& a : areas) {
        const int left = int(std::floor(a.left));
        const int top = int(std::floor(a.top));
        region += QRect(QPoint(left, top),
                        QPoint(int(std::ceil(a.right())) - 1, int(std::ceil(a.bottom())) - 1));
    }
    return region;
}

} // namespace

DrawListView::DrawListView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
}

void DrawListView::setList(const draw::List& list) {
    if (list == shown) {
        return;
    }
    const bool opaque = coversItself(list);
    // Drawn anew only where the lists may differ, unless what lies below
    // shows through differently.
    const QRegion changed = opaque == testAttribute(Qt::WA_OpaquePaintEvent)
                                ? pixelsOf(ChangedAreas(shown, list))
                                : QRegion(0, 0, list.width, list.height);
    shown = list;
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    if (size() != QSize(shown.width, shown.height)) {
        resize(shown.width, shown.height);
    }
    update(changed & rect());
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
