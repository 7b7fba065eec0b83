#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A paint box: no background of its own; whatever its paint handler draws
// lies over what is below it.
class PaintBox : public QWidget {
    Q_OBJECT

  public:
    using Handler = std::function<void(QPainter&)>;
    PaintBox(Handler handler, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Handler handler;
};
