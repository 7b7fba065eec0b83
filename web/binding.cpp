// The simulation as the web page sees it: a C interface over the core. The
// page asks for the fixed view once and for the state view after each
// handler, both as JSON (control/viewjson.h), and for a paint box's drawing
// as rectangles. Nothing here decides anything; it only hands the core's
// answers out.
//
// Strings are returned as pointers to UTF-8 kept alive until the next call of
// the same function; a drawing as a pointer to 32-bit integers in the
// module's memory, valid until the next drawing.

#include "control/handlers.h"
#include "control/view.h"
#include "control/viewjson.h"
#include "i18n/language.h"
#include "model/simulation.h"
#include "model/startup.h"
#include "paint/banddiagram.h"
#include "paint/operatingpoint.h"
#include "paint/rastercanvas.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The simulation a page shows, with the last state it was handed: what a
// screen reader should hear is what changed since then.
struct Session {
    Simulation sim;
    std::optional<StateView> shown;
};

RasterCanvas canvas;
// The last drawing: its number of rectangles, then five integers for each.
std::vector<std::int32_t> drawing;

} // namespace

extern "C" {

// Sets the language every text is made in from now on, by its exact tag
// ("cs", "en", …, as the fixed view lists them); returns 0, and changes
// nothing, for a tag it does not speak. Called before the session is
// created, since the simulation's texts are made in the language of the day.
EMSCRIPTEN_KEEPALIVE int kov_set_language(const char* tag) {
    const std::string_view wanted = tag != nullptr ? tag : "";
    for (Language language : kLanguages) {
        if (LanguageTag(language) == wanted) {
            SetLanguage(language);
            return 1;
        }
    }
    return 0;
}

EMSCRIPTEN_KEEPALIVE const char* kov_fixed_view() {
    static std::string json;
    json = ToJson(MakeFixedView());
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE Session* kov_create() {
    auto* session = new Session;
    FormCreate(session->sim);
    return session;
}

// The state now; what it announces is what changed since the state this
// session handed out before (nothing, the first time).
EMSCRIPTEN_KEEPALIVE const char* kov_state_view(Session* session) {
    static std::string json;
    StateView now = MakeStateView(session->sim, session->shown ? &*session->shown : nullptr);
    json = ToJson(now);
    session->shown = std::move(now);
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE void kov_button1_click(Session* session) {
    Button1Click(session->sim);
}

EMSCRIPTEN_KEEPALIVE void kov_timer1_timer(Session* session) {
    Timer1Timer(session->sim);
}

EMSCRIPTEN_KEEPALIVE void kov_timer2_timer(Session* session) {
    Timer2Timer(session->sim);
}

EMSCRIPTEN_KEEPALIVE void kov_set_scroll_position(Session* session, int position) {
    SetScrollBarPosition(session->sim, position);
}

// Draws paint box 1 or 2 straight onto device pixels: `scale` device pixels
// per pixel, the box's corner at device (offsetX, offsetY) of its canvas.
EMSCRIPTEN_KEEPALIVE const std::int32_t* kov_paint(const Session* session, int box, double scale,
                                                   double offsetX, double offsetY) {
    canvas.clear();
    canvas.setDevice(scale, offsetX, offsetY);
    if (box == 1) {
        PaintBox1Paint(session->sim, canvas);
    } else {
        PaintBox2Paint(session->sim, canvas);
    }
    const std::vector<FillRect>& rects = canvas.rects();
    drawing.assign(1, static_cast<std::int32_t>(rects.size()));
    for (const FillRect& r : rects) {
        drawing.insert(drawing.end(), {r.left, r.top, r.width, r.height, r.rgb});
    }
    return drawing.data();
}

} // extern "C"
