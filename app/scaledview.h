#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

// Shows what another widget holds (the simulation, 922 × 586, and the
// explanations below it while they are shown) scaled uniformly to fit this
// one and centred on black, drawn anew at the scaled size so that lines, text
// and pictures stay sharp rather than enlarged pixels. What it holds is the
// area its shown children cover, so the source may be larger than its
// content, as a full-screen window's is. The widget shown stays alive
// underneath: mouse, wheel and touch (which reaches widgets as
// mouse events) land here and are handed to its part under the pointer, in
// its own coordinates; keys never stop here, so they reach its focused
// control as they always do.
class ScaledView : public QWidget {
    Q_OBJECT

  public:
    ScaledView(QWidget* source, QWidget* parent);

    // The part of the source shown: the area its shown children cover.
    QRect sourceRect() const;
    // How many of this widget's pixels one of the source's takes, the same
    // across and down.
    qreal scale() const;
    // Where the source shows, in this widget's coordinates.
    QRect contentRect() const;
    // The point of the source, in its own coordinates, under a point of this
    // widget.
    QPointF toSource(QPointF point) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void forwardMouse(QMouseEvent* event);
    void takeFocusOnClick(QWidget* receiver);
    QWidget* receiverAt(QPointF sourcePoint) const;

    QWidget* source;
    // The part a press went to: it keeps the moves and the release, as a
    // widget grabs the mouse while a button is down.
    QPointer<QWidget> pressed;
    // Set while the source draws itself for this view, so that its own paint
    // events do not ask for yet another drawing.
    bool rendering = false;
};
