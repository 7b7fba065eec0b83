#include "arrangement.h"

#include "model/concentrationgraphs.h"

#include <algorithm>
#include <cmath>

namespace {

using C = Control;

Rect rectOf(C id) {
    const ControlSpec& row = layoutRow(id);
    return {row.left, row.top, row.width, row.height};
}

// The parts of the window each region takes, in window pixels, as the
// layout has them: the band diagram panel's rows across the whole window
// (the electrodes' signs stand beside the panel), the circuit's panel, the
// characteristic's frame and the concentration graphs' frame.
const Rect kBands{0, 0, windowSpec().clientWidth, rectOf(C::Panel2).height};
const Rect kCircuit = rectOf(C::Panel3);
const Rect kCharacteristic = rectOf(C::Image39);
const Rect kGraph = rectOf(kConcentrationGraphs.front().frame);

constexpr Tile at(Rect source, int left, int top, double scale = 1.0) {
    return {source, left, top, scale};
}

// The controls panel where an arrangement puts it: shown as it is placed.
constexpr Tile panelTile(Rect panel) {
    return {panel, panel.left, panel.top, 1.0};
}

constexpr Placement place(C id, Rect rect, int pixelHeight = 0) {
    return {id, rect, pixelHeight};
}

// Placed as the layout has it, with the height of its text if it has any.
Placement asLaidOut(C id) {
    const ControlSpec& row = layoutRow(id);
    const bool text = row.kind == Kind::Label || row.kind == Kind::Button;
    return {id, rectOf(id), text ? row.font.pixelHeight : 0};
}

// The window as it is: every region where the layout puts it.
Arrangement windowArrangement() {
    const WindowSpec& window = windowSpec();
    return {"window",
            window.clientWidth,
            window.clientHeight,
            false,
            {at(kBands, kBands.left, kBands.top), panelTile(rectOf(C::Panel1)),
             at(kCircuit, kCircuit.left, kCircuit.top),
             at(kCharacteristic, kCharacteristic.left, kCharacteristic.top),
             at(kGraph, kGraph.left, kGraph.top)},
            {place(C::Panel1, rectOf(C::Panel1)), asLaidOut(C::Button1), asLaidOut(C::Label1),
             asLaidOut(C::Label4), asLaidOut(C::Label5), asLaidOut(C::ScrollBar1)}};
}

// A phone held upright: the band diagram across the top at full width, the
// controls below it as large as a finger needs on a 360-pixel-wide screen
// (48 CSS pixels: 126 units at 360 / 922 of a unit each), and the other
// pictures one under another, larger than on the window; the explanations
// over those pictures.
constexpr Rect kTallPanel{0, 305, 922, 300};
const Arrangement kTall{
    "tall",
    922,
    1891,
    true,
    {at(kBands, 0, 0), panelTile(kTallPanel), at(kCircuit, 233, 1536, 2.1),
     at(kCharacteristic, 174, 617, 2.1), at(kGraph, 141, 1068, 2.1)},
    {place(C::Panel1, kTallPanel), place(C::Button1, {24, 18, 300, 126}, 40),
     place(C::Label1, {352, 57, 546, 48}, 40), place(C::Label4, {24, 177, 32, 64}, 56),
     place(C::Label5, {868, 177, 40, 64}, 56), place(C::ScrollBar1, {64, 156, 794, 126})},
    {0, 611, 922, 1280},
    true};

// A tablet held upright: the controls in one row under the band diagram, the
// characteristic and the graph side by side, the circuit below them; the
// explanations over those.
constexpr Rect kSquarePanel{0, 305, 922, 84};
const Arrangement kSquare{
    "square",
    922,
    1083,
    true,
    {at(kBands, 0, 0), panelTile(kSquarePanel), at(kCircuit, 244, 745, 2.0),
     at(kCharacteristic, 0, 401, 1.55), at(kGraph, 449, 401, 1.55)},
    {place(C::Panel1, kSquarePanel), place(C::Button1, {12, 12, 180, 60}, 22),
     place(C::Label1, {206, 26, 280, 32}, 22), place(C::Label4, {492, 22, 14, 40}, 30),
     place(C::Label5, {884, 22, 24, 40}, 30), place(C::ScrollBar1, {512, 12, 360, 60})},
    {0, 395, 922, 688},
    true};

// A tablet or a touch laptop held sideways: the window's pictures at their
// own size, with the controls in one row between the band diagram and the
// rest; the explanations over the rest.
constexpr Rect kBroadPanel{0, 305, 922, 64};
const Arrangement kBroad{
    "broad",
    922,
    594,
    true,
    {at(kBands, 0, 0), panelTile(kBroadPanel), at(kCircuit, 21, 377), at(kCharacteristic, 280, 377),
     at(kGraph, 596, 377)},
    {place(C::Panel1, kBroadPanel), place(C::Button1, {10, 8, 160, 48}, 16),
     place(C::Label1, {186, 20, 280, 24}, 18), place(C::Label4, {478, 15, 12, 30}, 24),
     place(C::Label5, {886, 15, 20, 30}, 24), place(C::ScrollBar1, {496, 8, 382, 48})},
    {0, 373, 922, 221}};

// A phone held sideways: the band diagram as wide as the screen, the
// controls under its left part and the other pictures small beside them; the
// explanations over those pictures.
constexpr Rect kWidePanel{0, 305, 400, 150};
const Arrangement kWide{
    "wide",
    922,
    455,
    true,
    {at(kBands, 0, 0), panelTile(kWidePanel), at(kCircuit, 405, 311, 0.64),
     at(kCharacteristic, 549, 311, 0.64), at(kGraph, 726, 311, 0.64)},
    {place(C::Panel1, kWidePanel), place(C::Button1, {12, 10, 140, 62}, 20),
     place(C::Label1, {164, 28, 230, 28}, 20), place(C::Label4, {12, 92, 14, 36}, 26),
     place(C::Label5, {370, 88, 22, 36}, 26), place(C::ScrollBar1, {36, 80, 328, 62})},
    {404, 305, 518, 150},
    true};

// The control on the window whose region a control belongs to.
Control topmost(Control c) {
    const Control panel = ParentControl(layoutRow(c).parent);
    return panel == C::Count ? c : panel;
}

} // namespace

const std::array<Arrangement, kArrangementCount>& arrangements() {
    static const std::array<Arrangement, kArrangementCount> all{windowArrangement(), kTall, kSquare,
                                                                kBroad, kWide};
    return all;
}

Region RegionOf(Control c) {
    switch (topmost(c)) {
    case C::Panel1:
        return Region::Controls;
    case C::Panel3:
        return Region::Circuit;
    case C::Image39:
    case C::PaintBox2:
        return Region::Characteristic;
    default:
        // The band diagram panel and the electrodes' signs.
        return IsConcentrationGraph(topmost(c)) ? Region::Graph : Region::Bands;
    }
}

const Placement* PlacementOf(const Arrangement& a, Control c) {
    for (const Placement& p : a.controls) {
        if (p.id == c) {
            return &p;
        }
    }
    return nullptr;
}

const std::vector<AspectBound>& TouchArrangementBounds() {
    static const std::vector<AspectBound> bounds = [] {
        std::vector<std::size_t> touch;
        for (std::size_t i = 0; i < arrangements().size(); ++i) {
            if (arrangements()[i].forTouch) {
                touch.push_back(i);
            }
        }
        const auto aspect = [](std::size_t i) {
            return static_cast<double>(arrangements()[i].width) / arrangements()[i].height;
        };
        std::stable_sort(touch.begin(), touch.end(),
                         [&](std::size_t a, std::size_t b) { return aspect(a) < aspect(b); });
        std::vector<AspectBound> rows;
        for (std::size_t n = 0; n < touch.size(); ++n) {
            const bool last = n + 1 == touch.size();
            rows.push_back(
                {last ? 0.0 : std::sqrt(aspect(touch[n]) * aspect(touch[n + 1])), touch[n]});
        }
        return rows;
    }();
    return bounds;
}

std::size_t ChooseArrangement(int width, int height, bool touch) {
    if (!touch || width <= 0 || height <= 0) {
        return 0;
    }
    const double aspect = static_cast<double>(width) / height;
    for (const AspectBound& bound : TouchArrangementBounds()) {
        if (bound.below == 0 || aspect < bound.below) {
            return bound.arrangement;
        }
    }
    return 0;
}
