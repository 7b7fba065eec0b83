// The simulation as the web page sees it: a C interface over the core, so the
// page's script can call the handlers and read back everything the window
// shows. Nothing here decides anything; it only hands the core's answers out.
//
// Strings are returned as pointers to UTF-8 kept alive until the next call of
// the same function; arrays as pointers to 32-bit integers in the module's
// memory, valid until the next call that fills the same array.

#include "control/descriptions.h"
#include "control/handlers.h"
#include "i18n/language.h"
#include "model/arrangement.h"
#include "model/layout.h"
#include "model/picturefiles.h"
#include "model/simulation.h"
#include "model/startup.h"
#include "paint/banddiagram.h"
#include "paint/operatingpoint.h"
#include "paint/rastercanvas.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Strings handed out keep their storage here until the same kind is asked again.
const char* keep(std::string& slot, std::string_view text) {
    slot.assign(text);
    return slot.c_str();
}

bool validControl(int i) {
    return i >= 0 && i < static_cast<int>(kControlCount);
}

const ControlSpec& row(int i) {
    return controlLayout()[static_cast<std::size_t>(i)];
}

// The layout index of the panel a control lies on; -1 for the window itself.
std::int32_t parentIndex(Parent parent) {
    switch (parent) {
    case Parent::Form:
        return -1;
    case Parent::Panel1:
        return static_cast<std::int32_t>(index(Control::Panel1));
    case Parent::Panel2:
        return static_cast<std::int32_t>(index(Control::Panel2));
    case Parent::Panel3:
        return static_cast<std::int32_t>(index(Control::Panel3));
    }
    return -1;
}

std::array<std::int32_t, 3 * kControlCount> frameBuffer{};
std::array<std::int32_t, 16> rowBuffer{};
std::array<std::int32_t, 6> windowBuffer{};
std::array<std::int32_t, 7> arrangementBuffer{};
RasterCanvas canvas;

const Arrangement& arrangementAt(int a) {
    const bool valid = a >= 0 && a < static_cast<int>(kArrangementCount);
    return arrangements()[valid ? static_cast<std::size_t>(a) : 0];
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Simulation* kov_create() {
    auto* sim = new Simulation;
    FormCreate(*sim);
    return sim;
}

EMSCRIPTEN_KEEPALIVE void kov_button1_click(Simulation* sim) {
    Button1Click(*sim);
}

EMSCRIPTEN_KEEPALIVE void kov_timer1_timer(Simulation* sim) {
    Timer1Timer(*sim);
}

EMSCRIPTEN_KEEPALIVE void kov_timer2_timer(Simulation* sim) {
    Timer2Timer(*sim);
}

EMSCRIPTEN_KEEPALIVE int kov_set_scroll_position(Simulation* sim, int position) {
    return SetScrollBarPosition(*sim, position) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* kov_frames(const Simulation* sim) {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const FrameState& frame = sim->frames[i];
        frameBuffer[3 * i] = frame.left;
        frameBuffer[3 * i + 1] = frame.top;
        frameBuffer[3 * i + 2] = frame.visible ? 1 : 0;
    }
    return frameBuffer.data();
}

EMSCRIPTEN_KEEPALIVE const char* kov_label1_text(const Simulation* sim) {
    static std::string text;
    return keep(text, sim->label1Text);
}

EMSCRIPTEN_KEEPALIVE const char* kov_button1_caption(const Simulation* sim) {
    static std::string text;
    return keep(text, sim->button1Caption);
}

EMSCRIPTEN_KEEPALIVE int kov_timer_enabled(const Simulation* sim, int which) {
    return (which == 1 ? sim->timer1 : sim->timer2).enabled ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int kov_timer_interval(const Simulation* sim, int which) {
    return (which == 1 ? sim->timer1 : sim->timer2).interval;
}

EMSCRIPTEN_KEEPALIVE int kov_scroll_position(const Simulation* sim) {
    return sim->scrollBar.position;
}

EMSCRIPTEN_KEEPALIVE int kov_scroll_enabled(const Simulation* sim) {
    return sim->scrollBar.enabled ? 1 : 0;
}

// Only whether the count changed matters to the page, so it may wrap.
EMSCRIPTEN_KEEPALIVE int kov_repaints(const Simulation* sim, int box) {
    const std::uint64_t count = box == 1 ? sim->paintBox1Repaints : sim->paintBox2Repaints;
    return static_cast<int>(count & 0x7FFFFFFF);
}

// Draws a paint box straight onto device pixels: `scale` device pixels per
// pixel, the box's corner at device (offsetX, offsetY) of its canvas.
EMSCRIPTEN_KEEPALIVE int kov_paint(const Simulation* sim, int box, double scale, double offsetX,
                                   double offsetY) {
    canvas.clear();
    canvas.setDevice(scale, offsetX, offsetY);
    if (box == 1) {
        PaintBox1Paint(*sim, canvas);
    } else {
        PaintBox2Paint(*sim, canvas);
    }
    return static_cast<int>(canvas.rects().size());
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* kov_paint_rects() {
    static_assert(sizeof(FillRect) == 5 * sizeof(std::int32_t));
    return canvas.rects().empty() ? nullptr : &canvas.rects().front().left;
}

EMSCRIPTEN_KEEPALIVE const char* kov_description(const Simulation* sim, int i) {
    static std::string text;
    return keep(text, validControl(i) ? Description(*sim, row(i).id) : std::string());
}

// The layout indices of the window's parts in reading order; -1 for a part
// that is not there (no concentration graph shown).
// The controls group in reading order, as layout indices.
EMSCRIPTEN_KEEPALIVE const std::int32_t* kov_controls_reading_order() {
    static std::array<std::int32_t, kControlsReadingOrder.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<std::int32_t>(index(kControlsReadingOrder[i]));
    }
    return order.data();
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* kov_reading_order(const Simulation* sim) {
    static std::array<std::int32_t, 5> order{};
    const std::array<Control, 5> parts = ReadingOrder(*sim);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        order[i] = parts[i] == Control::Count ? -1 : static_cast<std::int32_t>(index(parts[i]));
    }
    return order.data();
}

EMSCRIPTEN_KEEPALIVE const char* kov_accessible_name(int i) {
    static std::string text;
    return keep(text, validControl(i) ? AccessibleName(row(i).id) : std::string_view());
}

EMSCRIPTEN_KEEPALIVE const char* kov_voltage_text(int position) {
    static std::string text;
    return keep(text, VoltageText(position));
}

EMSCRIPTEN_KEEPALIVE int kov_control_count() {
    return static_cast<int>(kControlCount);
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* kov_layout_row(int i) {
    rowBuffer.fill(0);
    if (!validControl(i)) {
        return rowBuffer.data();
    }
    const ControlSpec& r = row(i);
    rowBuffer = {static_cast<std::int32_t>(r.kind),
                 parentIndex(r.parent),
                 r.left,
                 r.top,
                 r.width,
                 r.height,
                 static_cast<std::int32_t>(r.picture),
                 r.transparent ? 1 : 0,
                 r.visible ? 1 : 0,
                 static_cast<std::int32_t>(r.font.face),
                 r.font.pixelHeight,
                 r.font.bold ? 1 : 0,
                 static_cast<std::int32_t>(r.colour),
                 r.bevelWidth,
                 r.tabOrder,
                 0};
    return rowBuffer.data();
}

// Sets the language from the reader's preferred language tags, most wanted
// first, separated by commas ("en-GB,en,cs"), and returns the tag of the
// language chosen: the first the program speaks, Czech if none. Called before
// the simulation is created, as every text depends on it.
EMSCRIPTEN_KEEPALIVE const char* kov_choose_language(const char* tags) {
    std::vector<std::string_view> wanted;
    std::string_view rest = tags != nullptr ? tags : "";
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        wanted.push_back(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    SetLanguage(PreferredLanguage(wanted.data(), wanted.size()));
    static std::string text;
    return keep(text, LanguageTag(CurrentLanguage()));
}

// The tags of every language the core speaks, as "cs, sk, en, …".
EMSCRIPTEN_KEEPALIVE const char* kov_language_tags() {
    static std::string text;
    return keep(text, LanguageTags());
}

// What the program is, in a sentence, in the current language.
EMSCRIPTEN_KEEPALIVE const char* kov_window_description() {
    static std::string text;
    return keep(text, WindowDescription());
}

EMSCRIPTEN_KEEPALIVE const char* kov_layout_name(int i) {
    static std::string text;
    return keep(text, validControl(i) ? row(i).name : std::string_view());
}

EMSCRIPTEN_KEEPALIVE const char* kov_layout_text(int i) {
    static std::string text;
    return keep(text, validControl(i) ? Tr(row(i).text) : std::string_view());
}

EMSCRIPTEN_KEEPALIVE const char* kov_picture_file(int i) {
    static std::string text;
    if (!validControl(i) || row(i).picture == Picture::None) {
        return keep(text, {});
    }
    return keep(text, pictureFileStem(row(i).picture, row(i).transparent));
}

EMSCRIPTEN_KEEPALIVE const char* kov_window_caption() {
    static std::string text;
    return keep(text, Tr(windowSpec().caption));
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* kov_window_row() {
    const WindowSpec& w = windowSpec();
    windowBuffer = {w.clientWidth,
                    w.clientHeight,
                    static_cast<std::int32_t>(w.colour),
                    static_cast<std::int32_t>(w.font.face),
                    w.font.pixelHeight,
                    w.font.bold ? 1 : 0};
    return windowBuffer.data();
}

// The arrangements of the panels for other screens: how many there are, the
// one for a screen, and each one's size, name, tiles and controls.
EMSCRIPTEN_KEEPALIVE int kov_arrangement_count() {
    return static_cast<int>(kArrangementCount);
}

EMSCRIPTEN_KEEPALIVE int kov_choose_arrangement(int width, int height, int touch) {
    return static_cast<int>(ChooseArrangement(width, height, touch != 0));
}

EMSCRIPTEN_KEEPALIVE const char* kov_arrangement_name(int a) {
    static std::string text;
    return keep(text, arrangementAt(a).name);
}

// Width, height and whether it is meant for touch.
EMSCRIPTEN_KEEPALIVE const std::int32_t* kov_arrangement(int a) {
    const Arrangement& arrangement = arrangementAt(a);
    arrangementBuffer = {arrangement.width, arrangement.height, arrangement.forTouch ? 1 : 0};
    return arrangementBuffer.data();
}

// The region a control belongs to.
EMSCRIPTEN_KEEPALIVE int kov_region(int i) {
    return validControl(i) ? static_cast<int>(RegionOf(row(i).id)) : 0;
}

EMSCRIPTEN_KEEPALIVE int kov_region_count() {
    return static_cast<int>(kRegionCount);
}

// A region's tile: the part of the window (left, top, width, height) and
// where it lies in the arrangement (left, top); its scale comes apart.
EMSCRIPTEN_KEEPALIVE const std::int32_t* kov_arrangement_tile(int a, int region) {
    arrangementBuffer.fill(0);
    if (region >= 0 && region < static_cast<int>(kRegionCount)) {
        const Tile& t = arrangementAt(a).tiles[static_cast<std::size_t>(region)];
        arrangementBuffer = {
            t.source.left, t.source.top, t.source.width, t.source.height, t.left, t.top, 0};
    }
    return arrangementBuffer.data();
}

EMSCRIPTEN_KEEPALIVE double kov_arrangement_scale(int a, int region) {
    if (region < 0 || region >= static_cast<int>(kRegionCount)) {
        return 1.0;
    }
    return arrangementAt(a).tiles[static_cast<std::size_t>(region)].scale;
}

// Where an arrangement places control i itself: (placed, left, top, width,
// height, pixel height); placed is 0 where the control keeps its place in
// its region.
EMSCRIPTEN_KEEPALIVE const std::int32_t* kov_placement(int a, int i) {
    arrangementBuffer.fill(0);
    const Placement* p = validControl(i) ? PlacementOf(arrangementAt(a), row(i).id) : nullptr;
    if (p != nullptr) {
        arrangementBuffer = {
            1, p->rect.left, p->rect.top, p->rect.width, p->rect.height, p->pixelHeight, 0};
    }
    return arrangementBuffer.data();
}

EMSCRIPTEN_KEEPALIVE int kov_scroll_min() {
    return kScrollMin;
}

EMSCRIPTEN_KEEPALIVE int kov_scroll_max() {
    return kScrollMax;
}

} // extern "C"
