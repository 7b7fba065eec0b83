#pragma once

#include "paint/textmetrics.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A picture as a list of drawing commands. This is how a picture that is more
// than the lesson's whole-pixel lines is made (the Explore screen's energy and
// band diagrams, concentrations, the characteristic):
//
// - The core records it. A function of the state draws through a
//   draw::Recorder in the picture's own coordinates and decides everything
//   there: every line, area and text and where it lies (a chart through
//   ChartTransform, paint/charttransform.h; a text measured with
//   paint/textmetrics.h and draw::Bounds where it must fit or keep clear of a
//   curve). It includes neither Qt nor anything of the page.
// - Each shell replays the list as it is: app/drawlistpainter.h on a QPainter,
//   web/drawlist.js on a canvas, which gets it as JSON
//   (control/drawlistjson.h). A replayer only draws what a command says;
//   neither knows what a band is, and neither places a text by its own
//   measures.
// - One list serves every device scale: the replayers take the device pixels
//   per picture pixel and draw sharp at it.
// - A test of a picture reads the list (which commands, where, what text),
//   not the pixels; the replayers' own tests hold the pixels of each kind of
//   command in both shells.
//
// Coordinates are the picture's pixels as doubles, x to the right and y down
// from the top-left corner; pixel (i, j) is the square from (i, j) to
// (i + 1, j + 1). Later commands draw over earlier ones.
//
// Smooth and crisp. An antialiased command is drawn where its numbers say,
// its edges blended into what lies below. A crisp one covers whole device
// pixels, for the axis-parallel lines and areas of a chart, and both shells
// move it onto the device's pixels by the same rules (Snap* below), at a
// device scale s:
// - A crisp pen is W = max(1, round(w·s)) device pixels wide and has square
//   ends; each point moves to the nearest place where the stroke's edges fall
//   between device pixels (a tie: right or down). At s = 1 a crisp line of
//   width 1 from (2, 10) to (8, 10) covers x 2…8 of row 10, of width 3 on
//   y 170 rows 169…171, of width 2 on y 10 rows 9…10.
// - A crisp polygon's corners move to the nearest device pixel corner.
// - A filled rectangle and a clip rectangle are always crisp: each edge moves
//   to the nearest device pixel edge, and a rectangle that is not empty covers
//   at least one device pixel each way.
// - Sloped edges of a crisp command are drawn aliased on the desktop and
//   blended on the page, whose canvas has no aliased drawing.
// - A text's baseline moves to the nearest device pixel edge (a row, or a
//   column for a text turned a quarter), so glyphs sit alike on both shells.
//
// Lines end flat (crisp ones square), join mitred up to 4 times the half
// width from the corner and bevelled beyond. A dashed pen draws dashes 4·w
// long with gaps 3·w (w a crisp pen's width as drawn, W/s), from the first
// point on, across a polyline's corners.
namespace draw {

struct PointF {
    double x = 0;
    double y = 0;
    constexpr bool operator==(const PointF&) const = default;
};

struct RectF {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    constexpr double right() const { return left + width; }
    constexpr double bottom() const { return top + height; }
    constexpr bool operator==(const RectF&) const = default;
};

// 0xRRGGBB and how opaque: 255 covers what lies below, 0 leaves it.
struct Colour {
    std::uint32_t rgb = 0;
    std::uint8_t alpha = 255;
    constexpr bool operator==(const Colour&) const = default;
};

enum class LineStyle : std::uint8_t { Solid, Dashed };

struct Pen {
    Colour colour;
    double width = 1;
    LineStyle style = LineStyle::Solid;
    bool antialiased = true;
    constexpr bool operator==(const Pen&) const = default;
};

struct Line {
    PointF from;
    PointF to;
    Pen pen;
    bool operator==(const Line&) const = default;
};

// Segments through consecutive points, joined.
struct Polyline {
    std::vector<PointF> points;
    Pen pen;
    bool operator==(const Polyline&) const = default;
};

// The area the points enclose, closed from the last back to the first; where
// its edges cross, the area covered an odd number of times (even-odd).
struct Polygon {
    std::vector<PointF> points;
    Colour colour;
    bool antialiased = true;
    bool operator==(const Polygon&) const = default;
};

struct FilledRect {
    RectF rect;
    Colour colour;
    bool operator==(const FilledRect&) const = default;
};

enum class ArrowHeads : std::uint8_t { AtEnd, AtBothEnds };

// A shaft from `from` to `to` in the pen, with a filled head of the pen's
// colour at `to` (and at `from`): a triangle whose tip is the end point,
// `headLength` long and `headWidth` across its base. An arrow shorter than
// its heads has them shortened to fit. draw::Shape says what is drawn.
struct Arrow {
    PointF from;
    PointF to;
    Pen pen;
    ArrowHeads heads = ArrowHeads::AtEnd;
    double headLength = 8;
    double headWidth = 6;
    bool operator==(const Arrow&) const = default;
};

// A run of a text set as the text's own size, or smaller and lowered or
// raised as the face says (SubscriptFont, SubscriptDrop, …): E with a
// subscript C, 10 with a superscript 16, cm with a superscript −3.
enum class Script : std::uint8_t { Normal, Subscript, Superscript };

struct TextRun {
    std::string text; // UTF-8
    Script script = Script::Normal;
    bool operator==(const TextRun&) const = default;
};

// Which point of the text's box the anchor is: its left edge, middle or right
// edge across; its top, baseline, middle or bottom up and down. The box is
// the runs' advances wide and reaches from the highest run's ascent to the
// lowest run's descent.
enum class HAlign : std::uint8_t { Left, Centre, Right };
enum class VAlign : std::uint8_t { Top, Baseline, Middle, Bottom };

// A quarter turn reads upwards, as a vertical axis's title: the text is laid
// out around its anchor as if level, then turned a quarter anticlockwise
// about it.
enum class Rotation : std::uint8_t { None, QuarterTurn };

struct TextStyle {
    TextFont font;
    Colour colour;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Baseline;
    Rotation rotation = Rotation::None;
    constexpr bool operator==(const TextStyle&) const = default;
};

struct Text {
    std::vector<TextRun> runs;
    PointF anchor;
    TextStyle style;
    bool operator==(const Text&) const = default;
};

// Commands after it draw only inside the rectangle and inside every clip
// still pushed before it, until its PopClip.
struct PushClip {
    RectF rect;
    bool operator==(const PushClip&) const = default;
};

struct PopClip {
    bool operator==(const PopClip&) const = default;
};

using Command = std::variant<Line, Polyline, Polygon, FilledRect, Arrow, Text, PushClip, PopClip>;

// A picture width × height pixels, transparent where no command draws. Its
// clips are balanced: every PushClip has its PopClip after it.
struct List {
    int width = 0;
    int height = 0;
    std::vector<Command> commands;
    bool operator==(const List&) const = default;
};

// Records a picture. Fonts are recorded as the carried faces set them
// (CarriedFont); a clip left pushed is popped when the picture is taken.
class Recorder {
  public:
    Recorder(int width, int height);

    void line(PointF from, PointF to, const Pen& pen);
    void polyline(std::vector<PointF> points, const Pen& pen);
    void polygon(std::vector<PointF> points, Colour colour, bool antialiased = true);
    void fillRect(const RectF& rect, Colour colour);
    void arrow(PointF from, PointF to, const Pen& pen, ArrowHeads heads = ArrowHeads::AtEnd,
               double headLength = 8, double headWidth = 6);
    void text(PointF anchor, std::vector<TextRun> runs, const TextStyle& style);
    void text(PointF anchor, std::string_view plain, const TextStyle& style);
    void pushClip(const RectF& rect);
    // Does nothing when no clip is pushed.
    void popClip();

    const List& list() const { return picture; }
    // The picture, with every clip still pushed popped; the recorder is left empty.
    List take();

  private:
    List picture;
    int clips = 0;
};

// A text written with marks for its scripts: "_" sets the next character as
// a subscript, "^" as a superscript, and either followed by braces sets all
// up to the closing brace: "E_C", "E_{Fm}", "10^{16}", "cm^{−3}". "\_", "\^",
// "\{", "\}" and "\\" stand for the character itself. An unclosed brace runs
// to the end.
std::vector<TextRun> MarkedText(std::string_view marked);

// The runs' texts joined, as a screen reader is to read it.
std::string PlainText(const std::vector<TextRun>& runs);

// A piece of a run as the text sets it, in the text's own frame: the anchor
// at the origin, x along the baseline, y down across it (before any turn).
// A run is cut after each space (and no-break space) into pieces that each
// shell sets on its own, each where the whole run's measure puts it: no
// engine then kerns a space with the letter after it by its own rule (WebKit
// does not at all, the others do, and so does the core).
struct PlacedRun {
    std::string text;
    TextFont font;
    double x = 0;
    double baseline = 0;
    bool operator==(const PlacedRun&) const = default;
};

struct TextLayout {
    std::vector<PlacedRun> runs; // empty runs left out, the others in pieces
    RectF box;                   // in the text's own frame
};

// Where each piece of each run of a text is set, by the carried faces'
// measures; both shells set the pieces exactly there.
TextLayout LayOut(const Text& text);

// The text's box in picture pixels, turned with it; from its layout where
// that is at hand.
RectF Bounds(const Text& text);
RectF Bounds(const Text& text, const TextLayout& layout);

// What an arrow draws: its shaft (none when the heads take the whole length)
// and each head as a triangle, tip first.
struct ArrowShape {
    bool hasShaft = false;
    PointF shaftFrom;
    PointF shaftTo;
    std::vector<std::vector<PointF>> heads;
};

ArrowShape Shape(const Arrow& arrow);

// The crisp rules above, in device pixels: `device` is a picture coordinate
// times the device scale.
// A crisp pen's width in device pixels.
double SnapPenWidth(double width, double scale);
// Where a crisp stroke's centre line goes for a point at `device`.
double SnapStroke(double device, double deviceWidth);
// Where an edge of a rectangle, of a clip or of a crisp polygon goes, and a
// text's baseline.
double SnapEdge(double device);
// A crisp rectangle in device pixels, at least one pixel each way unless empty.
RectF SnapRect(const RectF& rect, double scale);

} // namespace draw
