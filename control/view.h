#pragma once

#include "control/lessontools.h"
#include "model/arrangement.h"
#include "model/layout.h"
#include "model/simulation.h"
#include "paint/bandlabels.h"
#include "paint/drawlist.h"
#include "paint/rastercanvas.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What a shell shows of the simulation, made here once for both shells: the
// desktop window and the web page map it to their toolkits and decide
// nothing of their own. Everything is plain data in the current language.
//
// The fixed view is what never changes while the program runs: the window,
// each control's row with its picture, its role and name for screen readers,
// the arrangements and which screens each is for. The state view is what is
// true after each handler: every frame, the texts, the timers, the scroll
// bar, the repaints asked for, the descriptions, and what a screen reader
// should hear about the change.

// What a control is to a screen reader. Anything with no role is a detail of
// the picture it lies on (sprites, signs, the "-" and "+" beside the voltage
// control) and is not read on its own.
enum class Role : std::uint8_t { None, Group, Image, Button, ReadOut, Slider };

struct WindowView {
    std::string caption;
    std::string description; // what the program is, in a sentence
    int width = 0, height = 0;
    std::uint32_t colour = 0;
    FontSpec font;
};

struct ControlView {
    std::string name; // "Image31", also the element's id on the page
    Kind kind = Kind::Image;
    int parent = -1; // the layout index of the panel it lies on; -1 for the window
    Rect rect;       // its place in its parent and its size, as created
    bool visible = true;
    std::string file; // the picture's file stem in this language; empty when none
    bool transparent = false;
    std::string text; // the label's text or the button's caption
    FontSpec font;
    std::uint32_t colour = 0;    // panels
    std::vector<FillRect> bevel; // panels: the raised bevel over the colour
    Region region = Region::Bands;
    Role role = Role::None;
    std::string accessibleName;
    std::string accessibleDescription; // what a control says of itself, beside its value
};

// Where an arrangement places a control itself (the controls panel and its
// controls), with the character height of its text; a panel placed at a size
// of its own has its bevel drawn at that size.
struct PlacementView {
    int control = 0; // layout index
    Rect rect;
    int pixelHeight = 0;
    std::vector<FillRect> bevel;
};

struct ArrangementView {
    std::string name;
    int width = 0, height = 0;
    bool forTouch = false;
    std::array<Tile, kRegionCount> tiles{};
    std::vector<PlacementView> placements;
};

// Which arrangement a screen gets: `mouse` for any screen worked with a
// mouse; for touch, the first of `touch` whose bound the screen's width ÷
// height lies below (the last has none: `below` 0).
struct ArrangementBound {
    double below = 0;
    int arrangement = 0;
};

struct ArrangementChoice {
    int mouse = 0;
    std::vector<ArrangementBound> touch;
};

// An explanation under the pictures: the picture's name and what it shows now.
struct Caption {
    int part = 0; // the picture's layout index
    std::string name;
    std::string text; // as a screen reader reads it: "φM < φS"
    // The text set with its scripts, "φ_M < φ_S" (draw::MarkedText), where
    // it writes symbols; empty where `text` is all there is to set.
    std::vector<draw::TextRun> runs;
};

// The mark the stage shows while the lesson is paused, so that a class sees
// why nothing moves: its words, the panel it lies on (a layout index) and
// its box in that panel's pixels, its text's font and its colours. A saved
// picture leaves it out: it says how the lesson runs, not what it shows.
struct PausedMarkView {
    std::string text;
    int panel = 0;
    Rect rect;
    FontSpec font;
    std::uint32_t colour = 0, background = 0, edge = 0;
};

struct CaptionRoomView {
    Rect rect;
    bool legends = false;
};

// A key of the simulation's own controls, for the list of keys: what it
// does and its keys, in Qt's portable spelling ("Shift+Tab", "Home").
struct ControlKeyView {
    std::string name;
    std::vector<std::string> keys;
};

struct FixedView {
    std::string language; // the tag of the language every text is in
    std::vector<std::string> languages;
    WindowView window;
    std::vector<ControlView> controls; // in layout order, lowest first
    std::vector<ArrangementView> arrangements;
    ArrangementChoice choice;
    std::vector<int> controlsOrder; // the controls group's parts in reading order
    int scrollMin = 0, scrollMax = 0;
    std::vector<std::string> voltageTexts; // the voltage control's value text, scrollMin first
    LabelStyle bandLabelStyle;             // how the band diagram's labels and legends are set
    LessonToolsView lessonTools;           // the lesson's tools, for a menu bar or a menu
    // Where each arrangement shows the explanations (Arrangement::captions,
    // empty where they go below the simulation) and whether the band
    // diagram's legends go there too (Arrangement::legendsWithCaptions), by
    // arrangement.
    std::vector<CaptionRoomView> captionRooms;
    PausedMarkView pausedMark;
    // The explanations' text height, in pixels of the simulation at its
    // natural size: normal, and large while the switch asks for it.
    std::array<int, 2> captionHeights{};
    // The keys of the button and the voltage control, and the one that leaves
    // full screen, in the order a list of keys gives them.
    std::vector<ControlKeyView> controlKeys;
    // Every caption each place of the explanations can hold in this
    // language, the n-th place being the n-th caption of a state: a shell
    // gives each place the room of its longest at the width it shows them,
    // so that the explanations' room, and the simulation above them, never
    // move while they are on.
    std::vector<std::vector<Caption>> captionPlaces;
};

// How the simulation is let run, which the learner sets apart from it: held
// still, slowed down, or with nothing moving by itself past the formation
// (for a learner whom motion troubles). The simulation's own timers stay as
// its handlers left them; the view's timers say what a shell's clocks do.
struct Pace {
    bool paused = false;
    int slowdown = 1; // 1, 2 or 4: full, half or quarter speed
    bool reducedMotion = false;
    bool canStepForward = false; // a timer the view holds would tick
    bool canStepBack = false;    // a tick since the learner's last action can be undone
};

// What the learner has switched on beside the simulation: the band
// diagram's labels, the explanations under the pictures, their larger
// letters, and full screen (the shell's window reports whether it is).
struct Switches {
    bool labels = false;
    bool explanations = false;
    bool fullScreen = false;
    bool largeCaptions = false;
};

struct StateView {
    std::vector<FrameState> frames; // by layout index
    std::string label1;
    std::string button1;
    std::array<TimerState, 2> timers{}; // Timer1, Timer2
    ScrollBarState scrollBar;
    std::array<std::uint64_t, 2>
        repaints{};                        // PaintBox1, PaintBox2: changes when one must be redrawn
    std::vector<std::string> descriptions; // by layout index; empty where there is none
    std::vector<int> readingOrder;         // the window's parts, as layout indices, shown ones only
    // The pictures whose description a screen reader should hear now, in
    // reading order: a shown picture whose words changed, or that was just
    // shown. The first state is not news.
    std::vector<int> announce;
    // What the shell draws over the band diagram while its labels are on:
    // the labels, the energies' arrows and the legends, in the panel's
    // pixels; empty while they are off.
    BandOverlay bandOverlay;
    // The explanations while they are on, in the parts' reading order;
    // empty while they are off.
    std::vector<Caption> captions;
    // Why the voltage control cannot be used yet, while it cannot (before
    // the contact has formed): a shell shows it where the learner tries the
    // control and adds it to what the control says of itself; empty once it
    // can be used.
    std::string voltageHint;
    bool labels = false;
    bool explanations = false;
    bool fullScreen = false;
    bool largeCaptions = false;
    // Each lesson tool of the fixed view's list, as it shows now.
    std::vector<LessonToolState> tools;
    // The pace, as Pace says: while paused every timer here is stopped, and
    // under reduced motion Timer1 is (the learner steps the current instead);
    // every interval is multiplied by the slowdown.
    bool paused = false;
    int slowdown = 1;
    bool reducedMotion = false;
    bool canStepForward = false;
    bool canStepBack = false;
};

FixedView MakeFixedView();

// The state after a handler; `before` is the state the shell showed until
// now, or null for the first.
StateView MakeStateView(const Simulation& sim, const StateView* before, const Pace& pace = {},
                        const Switches& switches = {});

// What a screen reader hears when the view's announcements come: each
// picture's description, one after another.
std::string AnnouncementText(const StateView& state);
