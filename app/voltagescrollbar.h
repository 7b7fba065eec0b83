#pragma once

#include <QScrollBar>

// The voltage control: a horizontal scroll bar over −2.0 … +0.4 V in steps
// of 0.1 V. It is reached with Tab (Qt's scroll bars take no focus by
// default), shows when it has the focus, and its Right arrow key raises the
// voltage.
class VoltageScrollBar : public QScrollBar {
    Q_OBJECT

  public:
    VoltageScrollBar(int minimum, int maximum, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
