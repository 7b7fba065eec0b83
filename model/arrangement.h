#pragma once

#include "layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The same panels arranged for other screens. The window's layout is one
// arrangement; the others rearrange its regions for touch screens of other
// shapes (a phone held upright or sideways, a tablet), so that the band
// diagram, the read-out and the voltage control are in view together and the
// controls are large enough for a finger.
//
// An arrangement has its own units: a region of the window drawn at scale 1
// takes one unit per window pixel. A shell fits the whole arrangement to its
// screen with one uniform scale, as it fits the window.

// The window's regions: each control belongs to the region of its topmost
// ancestor on the window.
enum class Region : std::uint8_t {
    Bands,          // the band diagram panel and the electrodes' signs beside it
    Controls,       // the controls panel: START/STOP, the read-out, the voltage control
    Circuit,        // the circuit panel
    Characteristic, // the current-voltage characteristic and its operating point
    Graph,          // the carrier-concentration graphs
    Count
};

inline constexpr std::size_t kRegionCount = static_cast<std::size_t>(Region::Count);

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};

// Where one region is shown: the part of the window it takes (`source`, in
// window pixels) is drawn `scale` times its size with its top-left corner at
// (left, top) of the arrangement.
struct Tile {
    Rect source;
    int left = 0, top = 0;
    double scale = 1.0;
};

// A control of the controls panel as an arrangement places it: the panel on
// the arrangement, the others on the panel, with the character height of its
// text (0 where it has none).
struct Placement {
    Control id = Control::Count;
    Rect rect;
    int pixelHeight = 0;
};

inline constexpr std::size_t kControlsPanelRows = 6;

struct Arrangement {
    std::string_view name;
    int width = 0, height = 0;
    bool forTouch = false;
    std::array<Tile, kRegionCount> tiles{};               // by Region
    std::array<Placement, kControlsPanelRows> controls{}; // the panel first
    // Where a touch screen shows the explanations: over the pictures below
    // or beside the controls, so that the band diagram, the read-out and the
    // voltage control keep their size and stay in view; empty for the
    // window, whose explanations go below it.
    Rect captions{};
    // The band diagram is shown too small here for its legends' words to be
    // read (under 12 CSS pixels on the screens the arrangement is for): while
    // the labels are on, the legends go to the explanations' room.
    bool legendsWithCaptions = false;
};

inline constexpr std::size_t kArrangementCount = 5;

// The window's own arrangement comes first.
const std::array<Arrangement, kArrangementCount>& arrangements();

Region RegionOf(Control c);

// Where control `c` lies in arrangement `a`, if the arrangement places it
// itself (the controls panel and its controls); nullptr otherwise, when the
// control keeps its place in its region.
const Placement* PlacementOf(const Arrangement& a, Control c);

// The arrangement for a screen of width × height (any unit): the window's
// own for a mouse, and for touch the one whose shape is nearest the screen's.
std::size_t ChooseArrangement(int width, int height, bool touch);

// The choice for touch as a table, nearest shape first: a screen whose width ÷
// height lies below `below` gets `arrangement`, unless an earlier row took
// it; the last row has no bound (`below` 0). Two shapes are as near each
// other as their ratio is to 1, so a bound lies where the ratios to both
// neighbours are equal.
struct AspectBound {
    double below = 0;
    std::size_t arrangement = 0;
};
const std::vector<AspectBound>& TouchArrangementBounds();
