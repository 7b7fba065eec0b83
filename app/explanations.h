#pragma once

#include "control/view.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPainter;

// The sentences a screen reader hears of the pictures, shown as captions for
// everyone: one paragraph per described picture shown (the band diagram, the
// circuit, the characteristic, the concentration graph), in the order a
// screen reader reads them, each led by the picture's name. Each paragraph
// has the room of the longest caption its place can hold (the fixed view's
// captionPlaces), so the explanations keep their height whatever they say.
class Explanations : public QWidget {
    Q_OBJECT

  public:
    // `places` are the fixed view's captionPlaces, `textHeight` the
    // characters' height in pixels.
    Explanations(int width, const std::vector<std::vector<Caption>>& places, int textHeight,
                 QWidget* parent = nullptr);

    // The characters' height in pixels: each place's room follows it.
    void setTextHeight(int pixels);

    // Shows the core's captions; one whose words did not change is left alone.
    void showCaptions(const std::vector<Caption>& shown);

    // The captions as a reader sees them, without their markup.
    QStringList texts() const;

    // A caption as its paragraph shows it: the picture's name in bold
    // before its words, their symbols set with their scripts, as rich text.
    static QString paragraph(const Caption& caption);
    // Paragraphs of rich text set as the explanations set theirs, one under
    // another across `width`, with the explanations' margins; drawn with
    // `painter` from `top` down, or only measured when it is null. Returns
    // the height they take.
    int setParagraphs(QPainter* painter, const QStringList& paragraphs, int width, int top) const;

  private:
    void reserveRooms();

    std::vector<std::vector<Caption>> places;
    std::vector<QLabel*> captions;
};
