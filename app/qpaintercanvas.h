#pragma once

#include "paint/canvas.h"

class QPainter;

// The paint boxes' canvas on the desktop: draws through a QPainter without
// antialiasing, with flat-capped, mitre-joined pens. The painter's state is
// saved on construction and restored on destruction.
class QPainterCanvas : public Canvas {
  public:
    explicit QPainterCanvas(QPainter& painter);
    ~QPainterCanvas() override;
    QPainterCanvas(const QPainterCanvas&) = delete;
    QPainterCanvas& operator=(const QPainterCanvas&) = delete;

    void setPen(std::uint32_t rgb, int width) override;
    void lineExcludingEnd(TPoint from, TPoint to) override;
    void polyline(std::span<const TPoint> points) override;
    void fillRect(int left, int top, int width, int height, std::uint32_t rgb) override;

  private:
    QPainter& painter;
};
