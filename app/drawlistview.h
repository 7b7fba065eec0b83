#pragma once

#include "app/drawlisttexts.h"
#include "paint/drawlist.h"

#include <QWidget>

// One picture the core recorded (paint/drawlist.h), shown at the size it was
// recorded for and drawn anew at the device pixels it covers: on a screen of
// any scale, inside the full screen's scaled view or in a saved picture, its
// lines and letters stay sharp. Where the list draws nothing the widget is
// transparent, so it lies over its parent's background; a list that first
// covers the whole picture opaquely spares the parent drawing what it hides.
class DrawListView : public QWidget {
    Q_OBJECT

  public:
    explicit DrawListView(QWidget* parent = nullptr);

    // Shows `list`; the widget takes its size. Only what may look different
    // from the list shown before is drawn anew (paint/drawlistchanges.h); a
    // list equal to it asks for no drawing.
    void setList(const draw::List& list);
    const draw::List& list() const { return shown; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    draw::List shown;
    DrawListTexts texts; // what the shown list sets, shaped once
};
