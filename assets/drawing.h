#pragma once

// The drawing functions behind renderPicture, one per picture, and the few
// tools they share. Every function draws in the picture's own logical pixels
// on a white image whose painter already carries the device pixel ratio, with
// antialiasing off: a rectangle filled at integer coordinates covers exactly
// the pixels it names at ratio 1, and the same area, with sharp edges, at any
// other ratio.

#include <QColor>
#include <QPointF>
#include <QString>

#include <initializer_list>

class QPainter;

namespace pictures {

inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);
inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);

// Fills every device pixel whose centre lies within the circle. At ratio 1
// this is the pixel mask of the circle; at higher ratios the same circle with
// finer steps, so round shapes stay round instead of showing doubled stairs.
void fillDisc(QPainter& painter, QPointF centre, qreal radius, const QColor& colour);

// A piece of a label with one style: superscripts and subscripts are set
// smaller, raised or lowered against the label's baseline.
enum class Script { Normal, Super, Sub };

struct TextRun {
    QString text;
    Script script = Script::Normal;
    bool italic = false;
};

enum class Align { Left, Centre, Right };

// Draws a one-line label in the program's bold sans-serif face, its baseline
// at baseline.y() and aligned on baseline.x(). The pen's colour is the
// label's colour. Returns the label's width.
qreal drawLabel(QPainter& painter, QPointF baseline, Align align, int pixelSize,
                std::initializer_list<TextRun> runs);

// Registers the faces labels are set in (bold sans-serif, upright and italic).
void loadLabelFaces();

// Height of the capital letters of the label face: centring a label on a row
// puts its baseline half of this below the row's middle.
qreal capHeight(int pixelSize);

void drawElectron(QPainter& painter);
void drawHole(QPainter& painter);
void drawIon(QPainter& painter);

void drawCircledPlus(QPainter& painter);
void drawCircledMinus(QPainter& painter);
void drawPlusSign(QPainter& painter);
void drawMinusSign(QPainter& painter);

// The hole concentration in the semiconductor, the only part in which the
// six graphs differ.
enum class HoleProfile {
    Separated,
    Equilibrium,
    Forward02V,
    Forward0304V,
    SmallReverse,
    LargeReverse
};

void drawConcentrationGraph(QPainter& painter, HoleProfile profile);

void drawCharacteristic(QPainter& painter);

void drawCircuit(QPainter& painter);
void drawReversedBattery(QPainter& painter);

void drawHorizontalDashStrip(QPainter& painter);
void drawVerticalDashStrip(QPainter& painter);

} // namespace pictures
