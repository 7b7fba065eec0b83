// The Explore screen as the web page sees it: a C interface over the core's
// ExploreSession (control/exploresession.h), beside the lesson's
// (binding.cpp). The page asks for the screen's fixed view once and for its
// view after each call, both as JSON (control/exploreviewjson.h, the
// pictures' drawing lists as control/drawlistjson.h writes them, each only
// when it changed); tests ask where the pictures put what they sample.
// Nothing here decides anything; it only hands the core's answers out.
//
// Strings are returned as pointers to UTF-8 kept alive until the next call of
// the same function.

#include "control/exploresession.h"
#include "control/exploreview.h"
#include "control/exploreviewjson.h"
#include "control/jsonwriter.h"
#include "model/characteristic.h"
#include "model/moment.h"
#include "model/profiles.h"
#include "paint/explorepictures.h"
#include "web/switches.h"

#include <emscripten/emscripten.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void writePoint(JsonWriter& w, const draw::PointF& p) {
    w.beginArray();
    w.value(p.x);
    w.value(p.y);
    w.endArray();
}

// The shown picture of a part, or null where the arrangement shows none.
const ExplorePicture* pictureOf(const ExploreView& view, ExplorePart part) {
    for (const ExplorePicture& picture : view.pictures) {
        if (picture.part == part) {
            return &picture;
        }
    }
    return nullptr;
}

// The points the polylines and polygons of the last view handed out set
// aside (control/drawlistjson.h), x and y one after another as doubles,
// until the next view.
std::vector<double>& viewPoints() {
    static std::vector<double> points;
    return points;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* kov_explore_fixed_view() {
    static std::string json;
    json = ToJson(MakeExploreFixedView());
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE ExploreSession* kov_explore_create() {
    return new ExploreSession;
}

// The view now, with each lesson tool's state as this screen shows it
// ("tools"). A picture whose list is the one this function last handed out
// for its part, to the same session, comes with "list": null: the page
// holds it (explorecore.js). The lists' polylines and polygons have their
// points at kov_explore_view_points.
EMSCRIPTEN_KEEPALIVE const char* kov_explore_view(const ExploreSession* session) {
    static std::string json;
    static const ExploreSession* handedTo = nullptr;
    static std::array<std::optional<draw::List>, kExplorePartCount> handed;
    if (handedTo != session) {
        handedTo = session;
        handed = {};
    }
    ExploreListsHeld held{};
    for (std::size_t i = 0; i < kExplorePartCount; ++i) {
        held[i] = handed[i] ? &*handed[i] : nullptr;
    }
    const ExploreView& view = session->view();
    viewPoints().clear();
    json = ToJson(view, held, &viewPoints());
    for (const ExplorePicture& picture : view.pictures) {
        std::optional<draw::List>& last = handed[static_cast<std::size_t>(picture.part)];
        if (!last || !(*last == picture.list)) {
            last = picture.list;
        }
    }
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE const double* kov_explore_view_points() {
    return viewPoints().data();
}

// What an address's query opens on this screen: where it names the Explore
// screen, its settings (formed at its voltage when it gives one) and its
// switches, and returns 1; else nothing, and 0. What the query holds that is
// not taken, the lesson's reading of the same query has said
// (kov_read_moment).
EMSCRIPTEN_KEEPALIVE int kov_explore_open(ExploreSession* session, const char* query) {
    const MomentReading reading = ReadMomentQuery(query != nullptr ? query : "");
    const Moment& moment = reading.moment;
    if (moment.screen != Screen::Explore) {
        return 0;
    }
    session->openAt(moment.contact, moment.contactFormed);
    session->setLabelsShown(moment.labels);
    session->setExplanationsShown(moment.explanations);
    session->setLargeCaptions(moment.largeCaptions);
    return 1;
}

// A control's Choice index or Steps grid index, by the control's id; START/STOP.
EMSCRIPTEN_KEEPALIVE int kov_explore_choose(ExploreSession* session, const char* control,
                                            int value) {
    return session->choose(control != nullptr ? control : "", value);
}

EMSCRIPTEN_KEEPALIVE int kov_explore_press_start(ExploreSession* session) {
    return session->pressStart();
}

EMSCRIPTEN_KEEPALIVE int kov_explore_tick(ExploreSession* session) {
    return session->tick();
}

// The pace and the switches, numbered as the lesson's binding numbers them:
// held (1) or let run (0); a step forward (1) or back (-1); the slowdown;
// reduced motion; the labels (0), the explanations (1), full screen (2).
EMSCRIPTEN_KEEPALIVE void kov_explore_set_paused(ExploreSession* session, int paused) {
    if (paused != 0) {
        session->pause();
    } else {
        session->resume();
    }
}

EMSCRIPTEN_KEEPALIVE int kov_explore_step(ExploreSession* session, int direction) {
    return direction < 0 ? session->stepBack() : session->stepForward();
}

EMSCRIPTEN_KEEPALIVE int kov_explore_set_slowdown(ExploreSession* session, int factor) {
    return session->setSlowdown(factor);
}

EMSCRIPTEN_KEEPALIVE void kov_explore_set_reduced_motion(ExploreSession* session, int on) {
    session->setReducedMotion(on != 0);
}

// The learner's switches, numbered as the lesson's (web/switches.h).
EMSCRIPTEN_KEEPALIVE void kov_explore_set_switch(ExploreSession* session, int which, int on) {
    SetSwitch(*session, which, on);
}

EMSCRIPTEN_KEEPALIVE int kov_explore_set_arrangement(ExploreSession* session, int index) {
    return session->setArrangement(index);
}

// The arrangement the core chooses for a room of width × height CSS pixels,
// worked by touch or not, shown from now on; its index.
EMSCRIPTEN_KEEPALIVE int kov_explore_fit(ExploreSession* session, int width, int height,
                                         int touch) {
    session->fitTo(width, height, touch != 0);
    return session->view().arrangement;
}

// Where the pictures shown put what a test samples (PicturePoints) once the
// contact has formed, in each picture's own pixels, for E_C and E_V at
// `depth` µm, as JSON:
// { conductionAtDepth, valenceAtDepth, depletionEdgeX, operatingPointLinear,
// operatingPointLog, span }, points as [x, y], span the depth the band
// diagram shows (µm); an empty object while the band diagram or the
// characteristic is not shown.
EMSCRIPTEN_KEEPALIVE const char* kov_explore_picture_points(const ExploreSession* session,
                                                            double depth) {
    static std::string json;
    const ExploreView& view = session->view();
    const ExplorePicture* bands = pictureOf(view, ExplorePart::Bands);
    const ExplorePicture* characteristic = pictureOf(view, ExplorePart::Characteristic);
    if (bands == nullptr || characteristic == nullptr) {
        json = "{}";
        return json.c_str();
    }
    const ContactFigures& figures = session->figures();
    const ContactProfile profile = ComputeProfile(figures);
    const Characteristic curve = ComputeCharacteristic(figures);
    ExplorePictureInput in;
    in.figures = &figures;
    in.profile = &profile;
    in.characteristic = &curve;
    in.labels = view.switches.labels;
    const ExplorePicturePoints points =
        PicturePoints(in, depth, bands->list.width, bands->list.height, characteristic->list.width,
                      characteristic->list.height);
    JsonWriter w;
    w.beginObject();
    w.key("conductionAtDepth");
    writePoint(w, points.conductionAtDepth);
    w.key("valenceAtDepth");
    writePoint(w, points.valenceAtDepth);
    w.key("depletionEdgeX");
    w.value(points.depletionEdgeX);
    w.key("operatingPointLinear");
    writePoint(w, points.operatingPointLinear);
    w.key("operatingPointLog");
    writePoint(w, points.operatingPointLog);
    w.key("span");
    w.value(profile.span);
    w.endObject();
    json = w.take();
    return json.c_str();
}

} // extern "C"
