#pragma once

#include "paint/charttransform.h"
#include "paint/drawlist.h"

#include <string>
#include <string_view>
#include <vector>

// What the Explore screen's pictures share: their colours (the lesson's band
// diagram's, so that the two screens look like one program), their fonts
// sized from the picture's height, the axes with their ticks and titles, and
// the placing of texts so that none leaves the picture, covers another or
// lies across a curve.
namespace explore {

inline constexpr draw::Colour kBackground{0xFFFFFF};
inline constexpr draw::Colour kInk{0x000000};          // the band edges, the axes, the levels
inline constexpr draw::Colour kLabelInk{0x000080};     // names and marks, as the lesson's labels
inline constexpr draw::Colour kDepletion{0xC0DCC0};    // the lesson's green layer
inline constexpr draw::Colour kAccumulation{0xA6CAF0}; // the carriers an ohmic contact gathers
inline constexpr draw::Colour kMetal{0xD4D4D4};        // the metal's filled states
inline constexpr draw::Colour kFilledBand{0xECECEC};   // the valence band before contact
inline constexpr draw::Colour kGrid{0xE2E2E2};
inline constexpr draw::Colour kElectron{0xE07000}; // the lesson's orange electrons
inline constexpr draw::Colour kHole{0x1050D0};     // the lesson's blue holes
inline constexpr draw::Colour kOperatingPoint{0xFF0000};

// The sizes of one picture, from its height within limits, so that a phone's
// 240 px and a laptop's 400 px both read well; a picture narrower than half
// as wide again as it is high takes its sizes as if it were that much lower,
// so that its texts still fit across it.
struct Sizes {
    TextFont tick;   // tick labels and notes
    TextFont title;  // axis titles
    TextFont symbol; // the energies' symbols and the curves' names
    double gap = 3;  // between a text and what it names
    double band = 2; // the pen of a band edge or a curve
    double head = 7; // an arrow's head length
};

Sizes SizesFor(int width, int height);

// Keeps every text of a picture inside it, off every other text and, where
// asked, clear of the curves and marks it has been told of.
class TextPlacer {
  public:
    TextPlacer(int width, int height);

    // A curve or a mark in picture pixels, which labels keep clear of.
    void avoid(const std::vector<draw::PointF>& polyline);
    void avoid(const draw::RectF& rect);

    // Records the text at the first anchor where it fits and returns whether
    // one did; a text with no place is left out, never drawn over another.
    bool place(draw::Recorder& recorder, const std::vector<draw::TextRun>& runs,
               const draw::TextStyle& style, const std::vector<draw::PointF>& anchors,
               bool clearOfCurves = true);

    bool fits(const draw::RectF& box, bool clearOfCurves) const;

  private:
    double width;
    double height;
    std::vector<draw::RectF> texts;
    std::vector<std::vector<draw::PointF>> curves;
    std::vector<draw::RectF> marks;
};

// Whether the segment from a to b passes through the rectangle.
bool SegmentCrosses(draw::PointF a, draw::PointF b, const draw::RectF& rect);

// The box a text would take at an anchor.
draw::RectF BoxAt(const std::vector<draw::TextRun>& runs, const draw::TextStyle& style,
                  draw::PointF anchor);

// The widest of the ticks' labels in the font.
double WidestLabel(const std::vector<Tick>& ticks, const TextFont& font);

// How many ticks an axis this many pixels long holds with room between
// their labels.
int TicksFor(double pixels, double labelSpace);

// The margins a chart keeps for its left axis (labels and a turned title)
// and for its bottom axis (labels and a title), and a little above and right.
double LeftMargin(const Sizes& sizes, const std::vector<Tick>& yTicks);
double BottomMargin(const Sizes& sizes);

// The plot's frame, light grid lines at the ticks and the ticks' labels (x
// labels only where `xLabels`), each label placed through the placer.
void DrawAxes(draw::Recorder& recorder, TextPlacer& placer, const ChartTransform& chart,
              const std::vector<Tick>& xTicks, const std::vector<Tick>& yTicks, bool xLabels,
              const Sizes& sizes);

// The plot's frame, a crisp line of ink around it.
void DrawFrame(draw::Recorder& recorder, const ChartTransform& chart);

// The frame's lines, which the labels placed on the plot keep clear of as
// of a curve (a label may lie inside the frame or beyond it, never across).
void AvoidFrame(TextPlacer& placer, const ChartTransform& chart);

// The x axis's title under its labels, centred on the plot, and the y axis's
// turned to read upwards, left of its labels.
void DrawXTitle(draw::Recorder& recorder, TextPlacer& placer, const ChartTransform& chart,
                const std::vector<draw::TextRun>& title, const Sizes& sizes);
void DrawYTitle(draw::Recorder& recorder, TextPlacer& placer, const ChartTransform& chart,
                const std::vector<draw::TextRun>& title, const Sizes& sizes);

// A line's name in the margin right of a plot, beside the line's right end.
struct MarginName {
    std::vector<draw::TextRun> runs;
    double y = 0; // the line's row at the plot's right edge
};

// The margin the names need right of the plot: the widest, with a gap each side.
double NameMargin(const std::vector<std::vector<draw::TextRun>>& names, const Sizes& sizes);

// Sets the names left-aligned at x, each as near its line's row as it can
// stand without touching its neighbours, all between top and bottom: lines
// closer than a name's height get their names pushed apart, in their order.
void DrawMarginNames(draw::Recorder& recorder, TextPlacer& placer, std::vector<MarginName> names,
                     double x, double top, double bottom, const Sizes& sizes);

// A density as a physics text writes it, in marks for draw::MarkedText: "10^{16}",
// "3,16·10^{16}", three significant digits at most.
std::string PowerOfTen(double value);

// The rows beside a vertical arrow from y1 to y2 where its symbol may stand:
// its middle first, then `step` by `step` further up and down, both ways in
// turn, as far as its tips.
std::vector<double> RowsAlong(double y1, double y2, double step);

// A text of one run as it is, with no marks read in it: a translated word.
std::vector<draw::TextRun> Words(std::string_view text);

// A pen of the ink's colour.
draw::Pen InkPen(double width, draw::Colour colour = kInk,
                 draw::LineStyle style = draw::LineStyle::Solid);

// A disc as a polygon, for a carrier or an operating point.
std::vector<draw::PointF> Disc(draw::PointF centre, double radius);

} // namespace explore
