#pragma once

#include <QColor>
#include <QWidget>

// A panel: a plain area in one colour, optionally framed by a raised bevel
// (light on the top and left, shadow on the bottom and right).
class ColourPanel : public QWidget {
    Q_OBJECT

  public:
    ColourPanel(QColor colour, int bevelWidth, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour;
    int bevelWidth;
};
