#include "scaledview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

ScaledView::ScaledView(QWidget* source, QWidget* parent) : QWidget(parent), source(source) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Keys go on reaching the focused control of the source.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // A change of focus, a key or a control enabled or not changes how the
    // source looks without a new state of the simulation: each asks for a new
    // drawing. The source's own new states are told by its owner (update()).
    source->installEventFilter(this);
    for (QWidget* part : source->findChildren<QWidget*>()) {
        part->installEventFilter(this);
    }
}

QRect ScaledView::sourceRect() const {
    return source->childrenRect();
}

qreal ScaledView::scale() const {
    const QSize shown = sourceRect().size();
    if (shown.isEmpty()) {
        return 1;
    }
    return std::min(qreal(width()) / shown.width(), qreal(height()) / shown.height());
}

QRect ScaledView::contentRect() const {
    const qreal s = scale();
    const QSize shown = sourceRect().size();
    const QSize size(int(std::floor(shown.width() * s)), int(std::floor(shown.height() * s)));
    return {QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

QPointF ScaledView::toSource(QPointF point) const {
    return (point - QPointF(contentRect().topLeft())) / scale() + QPointF(sourceRect().topLeft());
}

void ScaledView::paintEvent(QPaintEvent*) {
    const QRect content = contentRect();
    const qreal ratio = devicePixelRatioF();
    // The source drawn at the device pixels it covers here: every line and
    // picture is drawn for this size, not stretched from the small window.
    QImage image(content.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale() * ratio);
    image.fill(source->palette().color(QPalette::Window));
    rendering = true;
    source->render(&image, QPoint(), QRegion(sourceRect()));
    rendering = false;
    image.setDevicePixelRatio(ratio);

    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(content.topLeft(), image);
}

QWidget* ScaledView::receiverAt(QPointF sourcePoint) const {
    QWidget* part = source->childAt(sourcePoint.toPoint());
    return part != nullptr ? part : source;
}

// A click gives the focus to the control clicked, as a click on the source
// itself would: Qt does that only for the press the window system sent.
void ScaledView::takeFocusOnClick(QWidget* receiver) {
    for (QWidget* part = receiver; part != nullptr; part = part->parentWidget()) {
        if ((part->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus && part->isEnabled()) {
            part->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (part == source) {
            return;
        }
    }
}

void ScaledView::forwardMouse(QMouseEvent* event) {
    const QPointF at = toSource(event->position());
    QWidget* receiver = pressed != nullptr ? pressed.data() : receiverAt(at);
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        pressed = receiver;
        takeFocusOnClick(receiver);
    }
    const QPointF local = receiver->mapFrom(source, at);
    QMouseEvent forwarded(event->type(), local, receiver->mapToGlobal(local), event->button(),
                          event->buttons(), event->modifiers(), event->pointingDevice());
    QApplication::sendEvent(receiver, &forwarded);
    event->setAccepted(forwarded.isAccepted());
    if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton) {
        pressed = nullptr;
    }
    update();
}

void ScaledView::mousePressEvent(QMouseEvent* event) {
    forwardMouse(event);
}

void ScaledView::mouseMoveEvent(QMouseEvent* event) {
    forwardMouse(event);
}

void ScaledView::mouseReleaseEvent(QMouseEvent* event) {
    forwardMouse(event);
}

void ScaledView::mouseDoubleClickEvent(QMouseEvent* event) {
    forwardMouse(event);
}

void ScaledView::wheelEvent(QWheelEvent* event) {
    const QPointF at = toSource(event->position());
    QWidget* receiver = receiverAt(at);
    const QPointF local = receiver->mapFrom(source, at);
    QWheelEvent forwarded(local, receiver->mapToGlobal(local), event->pixelDelta(),
                          event->angleDelta(), event->buttons(), event->modifiers(), event->phase(),
                          event->inverted(), event->source(), event->pointingDevice());
    QApplication::sendEvent(receiver, &forwarded);
    event->setAccepted(forwarded.isAccepted());
    update();
}

bool ScaledView::eventFilter(QObject*, QEvent* event) {
    if (!rendering && isVisible()) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::EnabledChange:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            update();
            break;
        default:
            break;
        }
    }
    return false;
}
