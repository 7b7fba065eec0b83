#pragma once

#include "paint/bandlabels.h"

#include <QWidget>

#include <vector>

class QPainter;

// The band diagram's labels and legend, drawn over the whole band diagram
// panel and above its sprites, exactly where the core placed them. It has no
// ground of its own and lets every mouse event through, so what lies under
// it shows and works as before; hidden, it draws nothing at all.
class BandLabelsOverlay : public QWidget {
    Q_OBJECT

  public:
    BandLabelsOverlay(BandLegend legend, QWidget* panel);

    const std::vector<BandLabel>& labels() const { return shown; }
    void setLabels(const std::vector<BandLabel>& labels);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void drawSymbol(QPainter& painter, const SymbolText& text, const Rect& box) const;

    BandLegend legend;
    std::vector<BandLabel> shown;
};
