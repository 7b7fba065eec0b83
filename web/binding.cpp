// The simulation as the web page sees it: a C interface over the core's
// Session (control/session.h). The page asks for the fixed view once and for
// the state view once, both as JSON (control/viewjson.h), then after each
// call for what changed in the state view since it was last handed over
// (control/viewdelta.h), for a paint box's drawing as rectangles, and for
// what a link's query means and which query the state on screen makes; the
// build asks for the rules the page reads its address by before the module
// is there. Nothing here decides anything; it only hands the core's answers
// out.
//
// Strings are returned as pointers to UTF-8 kept alive until the next call of
// the same function; a drawing or a change as a pointer to 32-bit integers in
// the module's memory, valid until the next call of the same function.

#include "control/jsonwriter.h"
#include "control/picturename.h"
#include "control/session.h"
#include "control/view.h"
#include "control/viewdelta.h"
#include "control/viewjson.h"
#include "i18n/language.h"
#include "model/arrangement.h"
#include "model/moment.h"
#include "model/simulation.h"
#include "paint/banddiagram.h"
#include "paint/operatingpoint.h"
#include "paint/rastercanvas.h"
#include "web/switches.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

RasterCanvas canvas;
// The last drawing: its number of rectangles, then five integers for each.
std::vector<std::int32_t> drawing;

// What the page was last handed of each session's state: the view, and the
// words a screen reader hears of its announcements.
struct Handed {
    StateView view;
    std::string announcement;
};
std::unordered_map<const Session*, Handed> handed;

// A moment by the names of its parts (kMomentKeys): the voltage step or
// null, each switch, the language's tag or null; into the object `w` has open.
void writeMoment(JsonWriter& w, const Moment& m) {
    for (const MomentKey& key : kMomentKeys) {
        w.key(key.part);
        switch (key.value) {
        case MomentValue::Voltage:
            if (m.voltageStep) {
                w.value(*m.voltageStep);
            } else {
                w.null();
            }
            break;
        case MomentValue::Switch:
            w.value(m.*key.flag);
            break;
        case MomentValue::Language:
            if (m.language) {
                w.value(LanguageTag(*m.language));
            } else {
                w.null();
            }
            break;
        case MomentValue::Screen:
        case MomentValue::Setting:
            // The Explore screen's parts, as its link writes them; null where
            // it writes none.
            if (const std::string text = MomentValueText(m, key); !text.empty()) {
                w.value(text);
            } else {
                w.null();
            }
            break;
        }
    }
}

template <typename List> void writeTexts(JsonWriter& w, const List& texts) {
    w.beginArray();
    for (const auto& text : texts) {
        w.value(std::string_view(text));
    }
    w.endArray();
}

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
    return new Session;
}

// The state now, as the session made it after its last call, with what a
// screen reader hears of its announcements (AnnouncementText) as
// "announcement". The view's own JSON is an object with fields: the
// announcement goes in as its first. What follows is handed over as changes
// of this state (kov_state_change).
EMSCRIPTEN_KEEPALIVE const char* kov_state_view(const Session* session) {
    static std::string json;
    Handed& shown = handed[session];
    shown.view = session->view();
    shown.announcement = AnnouncementText(shown.view);
    JsonWriter w;
    w.value(shown.announcement);
    json = "{\"announcement\":" + w.take() + "," + ToJson(shown.view).substr(1);
    return json.c_str();
}

// What changed in the state since it was last handed over, by kov_state_view
// or here, which the page applies to the state it holds: 32-bit integers, the
// address of a JSON object of the state view's members other than its frames
// that changed (as kov_state_view writes them, with "announcement" when its
// words changed), or 0 when none did; the number of frames that changed; and
// for each of them its layout index, left, top and whether it is shown (1)
// or not (0). A tick that moves sprites hands over their numbers alone.
EMSCRIPTEN_KEEPALIVE const std::int32_t* kov_state_change(const Session* session) {
    static std::string json;
    static std::vector<std::int32_t> change;
    Handed& shown = handed[session];
    const StateView& now = session->view();
    const ViewDelta delta = Diff(shown.view, now);
    std::string announcement = AnnouncementText(now);
    const bool announcementChanged = announcement != shown.announcement;
    change.assign(2, 0);
    if (!delta.members.empty() || announcementChanged) {
        JsonWriter w;
        w.beginObject();
        if (announcementChanged) {
            w.key("announcement");
            w.value(announcement);
        }
        WriteChangedMembers(w, delta);
        w.endObject();
        json = w.take();
        change[0] = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(json.c_str()));
    }
    change[1] = static_cast<std::int32_t>(delta.frames.size());
    for (const FrameChange& f : delta.frames) {
        change.insert(change.end(), {f.index, f.frame.left, f.frame.top, f.frame.visible ? 1 : 0});
    }
    Apply(shown.view, delta);
    shown.announcement = std::move(announcement);
    return change.data();
}

// The handlers; each returns whether one ran (a tick of a timer the view
// holds does not).
EMSCRIPTEN_KEEPALIVE int kov_button1_click(Session* session) {
    return session->button1Click();
}

EMSCRIPTEN_KEEPALIVE int kov_timer1_timer(Session* session) {
    return session->timer1Tick();
}

EMSCRIPTEN_KEEPALIVE int kov_timer2_timer(Session* session) {
    return session->timer2Tick();
}

EMSCRIPTEN_KEEPALIVE int kov_set_scroll_position(Session* session, int position) {
    return session->setScrollBarPosition(position);
}

// The pace: held (1) or let run (0); a step forward (1) or back (-1); the
// slowdown 1, 2 or 4; reduced motion on (1) or off (0). Each returns whether
// the session took it.
EMSCRIPTEN_KEEPALIVE int kov_set_paused(Session* session, int paused) {
    if (paused != 0) {
        session->pause();
    } else {
        session->resume();
    }
    return 1;
}

EMSCRIPTEN_KEEPALIVE int kov_step(Session* session, int direction) {
    return direction < 0 ? session->stepBack() : session->stepForward();
}

EMSCRIPTEN_KEEPALIVE int kov_set_slowdown(Session* session, int factor) {
    return session->setSlowdown(factor);
}

EMSCRIPTEN_KEEPALIVE int kov_set_reduced_motion(Session* session, int on) {
    session->setReducedMotion(on != 0);
    return 1;
}

// The learner's switches the view follows (web/switches.h).
EMSCRIPTEN_KEEPALIVE void kov_set_switch(Session* session, int which, int on) {
    SetSwitch(*session, which, on);
}

// The contact formed and the voltage set to scroll position `step`, as a link opens it.
EMSCRIPTEN_KEEPALIVE void kov_open_at(Session* session, int step) {
    session->openAt(step);
}

// What an address's query asks for, as JSON: { voltageStep (null for the
// start), labels, explanations, largeCaptions, language (a tag, or null),
// naturalSize, problems (one reason, in the current language, for each value
// not taken) }, with the Explore screen's parts beside them.
EMSCRIPTEN_KEEPALIVE const char* kov_read_moment(const char* query) {
    static std::string json;
    const MomentReading reading = ReadMomentQuery(query != nullptr ? query : "");
    JsonWriter w;
    w.beginObject();
    writeMoment(w, reading.moment);
    w.key("problems");
    writeTexts(w, reading.problems);
    w.endObject();
    json = w.take();
    return json.c_str();
}

// The core's rules for what the page decides before the module is there
// (its language, and whether it shows the simulation at natural size), as
// the data they are made of, for the build to record into the page:
// { subtagEnds, fallback (a tag), keys (each part of a moment by name, as
// kov_read_moment names it, with the key a link gives it by), on, off }.
EMSCRIPTEN_KEEPALIVE const char* kov_reading_rules() {
    static std::string json;
    JsonWriter w;
    w.beginObject();
    w.key("subtagEnds");
    w.value(kSubtagEnds);
    w.key("fallback");
    w.value(LanguageTag(kFallbackLanguage));
    w.key("keys");
    w.beginObject();
    for (const MomentKey& key : kMomentKeys) {
        w.key(key.part);
        w.value(key.key);
    }
    w.endObject();
    w.key("on");
    writeTexts(w, kSwitchOn);
    w.key("off");
    writeTexts(w, kSwitchOff);
    w.endObject();
    json = w.take();
    return json.c_str();
}

// The arrangement the core chooses for a screen of width × height worked by
// touch (1) or a mouse (0), by its index in the fixed view: the rule the
// page's reading of the recorded choice is held to.
EMSCRIPTEN_KEEPALIVE int kov_choose_arrangement(int width, int height, int touch) {
    return static_cast<int>(ChooseArrangement(width, height, touch != 0));
}

// The query, without its "?", that opens this session's simulation as it
// stands with these switches: `language` a tag, or empty for none.
EMSCRIPTEN_KEEPALIVE const char* kov_moment_query(const Session* session, int labels,
                                                  int explanations, int largeCaptions,
                                                  const char* language, int naturalSize) {
    static std::string query;
    Moment moment;
    moment.voltageStep = MomentStep(session->simulation());
    moment.labels = labels != 0;
    moment.explanations = explanations != 0;
    moment.largeCaptions = largeCaptions != 0;
    moment.language = LanguageFromTag(language != nullptr ? language : "");
    moment.naturalSize = naturalSize != 0;
    query = MomentQuery(moment);
    return query.c_str();
}

// The name a saved picture is offered under: of the whole simulation (0) or
// of the band diagram alone (1), as it stands now.
EMSCRIPTEN_KEEPALIVE const char* kov_picture_name(const Session* session, int bandDiagram) {
    static std::string name;
    name = PictureFileName(session->simulation(), bandDiagram != 0 ? PictureSubject::BandDiagram
                                                                   : PictureSubject::Simulation);
    return name.c_str();
}

// The line a saved picture carries under what it shows, naming the moment:
// of the whole simulation (0) or of the band diagram alone (1).
EMSCRIPTEN_KEEPALIVE const char* kov_picture_line(const Session* session, int bandDiagram) {
    static std::string line;
    line = PictureLine(session->simulation(),
                       bandDiagram != 0 ? PictureSubject::BandDiagram : PictureSubject::Simulation);
    return line.c_str();
}

// Draws paint box 1 or 2 straight onto device pixels: `scale` device pixels
// per pixel, the box's corner at device (offsetX, offsetY) of its canvas.
EMSCRIPTEN_KEEPALIVE const std::int32_t* kov_paint(const Session* session, int box, double scale,
                                                   double offsetX, double offsetY) {
    canvas.clear();
    canvas.setDevice(scale, offsetX, offsetY);
    if (box == 1) {
        PaintBox1Paint(session->simulation(), canvas);
    } else {
        PaintBox2Paint(session->simulation(), canvas);
    }
    const std::vector<FillRect>& rects = canvas.rects();
    drawing.assign(1, static_cast<std::int32_t>(rects.size()));
    for (const FillRect& r : rects) {
        drawing.insert(drawing.end(), {r.left, r.top, r.width, r.height, r.rgb});
    }
    return drawing.data();
}

} // extern "C"
