#pragma once

#include "control/view.h"
#include "model/characteristic.h"
#include "model/contact.h"
#include "model/contactsettings.h"
#include "model/profiles.h"
#include "paint/drawlist.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a shell shows of the Explore screen, made here for both shells as
// the lesson's view is (control/view.h): controls as data, pictures as
// drawing lists, read-outs, explanations and what a screen reader hears, all
// in the current language. A shell lays its own controls out from this, draws
// each list with its replayer and decides nothing of its own.

// The parts of the screen an arrangement places.
enum class ExplorePart : std::uint8_t {
    Before,         // the energies before contact
    Bands,          // the band diagram
    Carriers,       // the carrier concentrations
    Characteristic, // the current-voltage characteristic
    Controls,       // the settings, START/STOP and the voltage
    ReadOuts,       // φ_S, φ_B, U_D, W, E_max, I and the verdict
    Count
};
inline constexpr std::size_t kExplorePartCount = static_cast<std::size_t>(ExplorePart::Count);

// How a control is worked: a choice of a few (the metal, the semiconductor,
// the type: a list or a group of radio buttons), a value on a grid of steps
// (the doping, the voltage: a slider with a step either side), or a button.
enum class ExploreControlKind : std::uint8_t { Choice, Steps, Button };

struct ExploreOption {
    std::string id;   // as the link writes it: "Au", "Si", "n"
    std::string text; // as the control shows it
};

struct ExploreControl {
    std::string id; // "metal", "semiconductor", "type", "doping", "voltage", "start"
    ExploreControlKind kind = ExploreControlKind::Choice;
    std::string label;                  // the visible name beside it ("Kov")
    std::vector<ExploreOption> options; // Choice
    // Choice: the index of the option chosen. Steps: the grid index, from min
    // to max (the doping's 0 … 40, the voltage's −100 … 30).
    std::int32_t min = 0, max = 0, value = 0;
    std::string valueText; // "1,00·10¹⁶ cm⁻³ = 1,00·10²² m⁻³", "−1,50 V"; a button's caption
    bool enabled = true;
    std::string accessibleName;
    std::string accessibleDescription; // why it is disabled, what it does
};

// A read-out: its name set with scripts ("φ_B"), and its value with unit,
// three significant figures; "—" where the figure has no meaning (W on an
// ohmic contact).
struct ExploreReadOut {
    std::string id; // "phiS", "phiB", "builtIn", "width", "field", "current"
    std::vector<draw::TextRun> name;
    std::string value;
    std::string accessibleText; // the name and the value as read aloud
};

struct ExplorePicture {
    ExplorePart part = ExplorePart::Before;
    std::string name;        // the picture's title, also its accessible name
    std::string description; // what it shows now, for a screen reader
    draw::List list;         // at the arrangement's size for it
};

// Where an arrangement places each part, in its own units (as the lesson's
// arrangements, model/arrangement.h): a part of zero size is not shown.
struct ExploreArrangementView {
    std::string name;
    int width = 0, height = 0;
    bool forTouch = false;
    std::array<Rect, kExplorePartCount> parts{};
    Rect captions{}; // where the explanations go; empty: below the screen
    // The height from the top that a screen must show at once: the band
    // diagram, the voltage control and the read-outs lie within it. A phone's
    // arrangement is taller than its screen: the shell fits its width to
    // the screen and scrolls to the parts below `fold`. Equal to `height`
    // where the whole arrangement is fitted to the screen.
    int fold = 0;
    // The height of the controls', read-outs' and verdict's text, in the
    // arrangement's units: a shell shows it at its scale, and never below
    // kExploreSmallestText CSS pixels.
    int textHeight = 0;
};

// No text of the screen's own (controls, read-outs, verdict) is shown lower
// than this, in pixels of a screen at 96 dpi (CSS pixels on the page).
inline constexpr int kExploreSmallestText = 14;

// Which arrangement a screen gets: the first row that takes its pointer and
// its room (width × height, in pixels of a screen at 96 dpi): at least
// `minWidth` × `minHeight`, and a width ÷ height below `below` (0: any).
// The last row for each pointer takes every room.
struct ExploreChoiceRow {
    enum class Pointer : std::uint8_t { Any, Mouse, Touch };
    Pointer pointer = Pointer::Any;
    int minWidth = 0, minHeight = 0;
    double below = 0;
    int arrangement = 0;
};

struct ExploreFixedView {
    std::string name; // the screen's name, "Prozkoumat"
    std::vector<ExploreArrangementView> arrangements;
    std::vector<ExploreChoiceRow> choice; // which arrangement a screen gets
    // The share of a screen's height that explanations below an arrangement
    // fitted to the screen take (one with no room of its own for them,
    // worked with a mouse); the arrangement is chosen and fitted for the rest.
    double captionsBelow = 0.3;
};

// The arrangement a room of width × height gets, worked by touch or not,
// as the fixed view's choice says.
int ChooseExploreArrangement(const ExploreFixedView& fixed, int width, int height, bool touch);

// How many of a room's pixels one unit of the arrangement takes where it is
// fitted to it: its width and what lies above its fold both fit.
double ExploreFitScale(const ExploreArrangementView& arrangement, int width, int height);

struct ExploreView {
    ContactSettings settings;
    bool formed = false;  // the contact has formed: the voltage works
    bool forming = false; // the formation is running
    std::vector<ExploreControl> controls;
    // The verdict set with its scripts ("φ_M < φ_S: na typu p je kontakt
    // usměrňující"), and as a screen reader reads it ("φM < φS: …").
    std::vector<draw::TextRun> verdictRuns;
    std::string verdict;
    std::vector<ExploreReadOut> readOuts;
    // Those the arrangement shows, in reading order (row by row, left to
    // right, by where the arrangement puts them).
    std::vector<ExplorePicture> pictures;
    // The explanations while they are on: each picture's name and what it
    // shows now and why, in the pictures' order; a caption's `part` is the
    // ExplorePart it explains, as a number.
    std::vector<Caption> captions;
    TimerState timer; // the formation's clock, as the lesson's timers (pace applied)
    Pace pace;
    Switches switches;
    int arrangement = 0; // the index of the arrangement the pictures are recorded for
    std::string link;    // the query that opens this state ("screen=explore&metal=Au…")
    // What a screen reader should hear after the last call: empty when
    // nothing it need hear changed.
    std::string announcement;
    // The lesson's tools (MakeLessonToolsView) as they show on this screen.
    std::vector<LessonToolState> tools;
};

// The formation's clock: this many ticks of the lesson's formation interval
// (Timer2's 250 ms), three seconds at full speed.
inline constexpr int kExploreFormationTicks = 12;
inline constexpr int kExploreTickInterval = 250; // ms

// What the view is made from, as ExploreSession holds it.
struct ExploreState {
    ContactSettings settings; // the voltage is 0 until the contact has formed
    bool formed = false;
    bool forming = false;
    int formationTick = 0; // 0 … kExploreFormationTicks while forming
    Pace pace;
    Switches switches;
    int arrangement = 0;
};

// 0 with the materials apart, 1 once formed, and the share of the ticks run
// while forming: what the pictures get as ExplorePictureInput::formation.
double FormationFraction(const ExploreState& state);

// The figures, the profile and the characteristic of the contact the state
// shows, computed once for everything that is made of them.
struct ExploreContact {
    ContactFigures figures;
    ContactProfile profile;
    Characteristic characteristic;
};

ExploreContact ComputeExploreContact(const ContactSettings& settings);

// The view of a state; `before` is the view the shell showed until now, or
// null for the first, which announces nothing.
ExploreView MakeExploreView(const ExploreState& state, const ExploreContact& contact,
                            const ExploreFixedView& fixed, const ExploreView* before);
