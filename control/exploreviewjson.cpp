/*
 * Writes the Explore view, and separately its fixed view, as JSON text. Small helpers each write a
 * key with its value or one whole object, and the two large functions call them in the order the
 * members appear in the text. Enumerations are written as names, looked up by position in tables.
 * A picture's drawing list may be replaced by null when the caller already holds an equal one,
 * which spares writing it again. The view names its arrangement by an index into the fixed view's
 * list, so the two texts belong together.
 */
#include "exploreviewjson.h"

#include "drawlistjson.h"
#include "jsonwriter.h"

#include <array>
#include <string_view>

namespace {

// The names stand in the order of ExplorePart and must move with it. A name too few would still
// compile and leave a null pointer at the end. The same names serve as values for pictures and
// captions and as keys in an arrangement's parts.
constexpr std::array<const char*, kExplorePartCount> kPartNames{
    "before", "bands", "carriers", "characteristic", "controls", "readOuts"};
// In the order of ExploreControlKind; the size is written out here, so a new kind needs both a
// name and a larger number.
constexpr std::array<const char*, 3> kControlKinds{"choice", "steps", "button"};

template <typename Enum, std::size_t N>
const char* nameOf(const std::array<const char*, N>& names, Enum value) {
    // The index is not checked: a value past the table, such as ExplorePart::Count, must not get
    // here.
    return names[static_cast<std::size_t>(value)];
}

// A member that is plain text, a number or a truth; a list's items each by `each`.
template <typename T> void member(JsonWriter& w, std::string_view name, const T& value) {
    w.key(name);
    w.value(value);
}

template <typename List, typename Each>
void list(JsonWriter& w, std::string_view name, const List& items, Each each) {
    w.key(name);
    w.beginArray();
    for (const auto& item : items) {
        // `each` has to write exactly one complete value. An empty list still gives its key with
        // an empty array, so a reader finds the member either way.
        each(item);
    }
    w.endArray();
}

// Writes the object alone; the caller writes the key before it.
void rect(JsonWriter& w, const Rect& r) {
    w.beginObject();
    member(w, "left", r.left);
    member(w, "top", r.top);
    member(w, "width", r.width);
    member(w, "height", r.height);
    w.endObject();
}

void control(JsonWriter& w, const ExploreControl& c) {
    w.beginObject();
    member(w, "id", c.id);
    member(w, "kind", nameOf(kControlKinds, c.kind));
    member(w, "label", c.label);
    // Written for every kind of control, so one without options has an empty list here, not a
    // missing member.
    list(w, "options", c.options, [&](const ExploreOption& o) {
        w.beginObject();
        member(w, "id", o.id);
        member(w, "text", o.text);
        w.endObject();
    });
    member(w, "min", c.min);
    member(w, "max", c.max);
    member(w, "value", c.value);
    member(w, "valueText", c.valueText);
    member(w, "enabled", c.enabled);
    member(w, "accessibleName", c.accessibleName);
    member(w, "accessibleDescription", c.accessibleDescription);
    w.endObject();
}

// A text set with its scripts, as the pictures' texts carry theirs.
void runs(JsonWriter& w, std::string_view name, const std::vector<draw::TextRun>& items) {
    // WriteRuns supplies only the value, so the key must come first.
    w.key(name);
    WriteRuns(w, items);
}

void readOut(JsonWriter& w, const ExploreReadOut& r) {
    w.beginObject();
    member(w, "id", r.id);
    runs(w, "name", r.name);
    member(w, "value", r.value);
    member(w, "accessibleText", r.accessibleText);
    w.endObject();
}

void settings(JsonWriter& w, const ContactSettings& s) {
    w.key("settings");
    w.beginObject();
    member(w, "metal", NameOf(s.metal));
    member(w, "semiconductor", NameOf(s.semiconductor));
    member(w, "type", NameOf(s.type));
    // Doping and voltage go out as grid indices, not as physical quantities; the text with units
    // is in the controls' valueText.
    member(w, "dopingIndex", s.dopingIndex);
    member(w, "voltageStep", s.voltageStep);
    w.endObject();
}

// A picture's list is written by its own writer and set into the text as it
// comes, unless the page holds it already.
void picture(JsonWriter& w, const ExplorePicture& p, const draw::List* held,
             std::vector<double>* points) {
    w.beginObject();
    member(w, "part", nameOf(kPartNames, p.part));
    member(w, "name", p.name);
    member(w, "description", p.description);
    w.key("list");
    // The lists are compared by content, not by address, so a picture drawn anew but equal is
    // still written as null. For the reader null means unchanged: it must keep the list it has for
    // this part.
    if (held != nullptr && *held == p.list) {
        w.null();
    } else {
        w.raw(ToJson(p.list, points));
    }
    w.endObject();
}

} // namespace

std::string ToJson(const ExploreView& view) {
    // With no lists held, every picture's list is written in full.
    return ToJson(view, ExploreListsHeld{});
}

std::string ToJson(const ExploreView& view, const ExploreListsHeld& held,
                   std::vector<double>* points) {
    JsonWriter w;
    w.beginObject();
    settings(w, view.settings);
    member(w, "formed", view.formed);
    member(w, "forming", view.forming);
    list(w, "controls", view.controls, [&](const ExploreControl& c) { control(w, c); });
    member(w, "verdict", view.verdict);
    runs(w, "verdictRuns", view.verdictRuns);
    list(w, "readOuts", view.readOuts, [&](const ExploreReadOut& r) { readOut(w, r); });
    list(w, "captions", view.captions, [&](const Caption& c) {
        w.beginObject();
        // A caption holds its part as a plain number, which has to be a valid ExplorePart to find
        // its name.
        member(w, "part", nameOf(kPartNames, static_cast<ExplorePart>(c.part)));
        member(w, "name", c.name);
        member(w, "text", c.text);
        runs(w, "runs", c.runs);
        w.endObject();
    });
    // The interval already includes the slowdown, 500 ms at a factor of 2, so a reader must not
    // apply the pace's factor to it again.
    w.key("timer");
    w.beginObject();
    member(w, "interval", view.timer.interval);
    member(w, "enabled", view.timer.enabled);
    w.endObject();
    const Pace& p = view.pace;
    w.key("pace");
    w.beginObject();
    member(w, "paused", p.paused);
    member(w, "slowdown", p.slowdown);
    member(w, "reducedMotion", p.reducedMotion);
    member(w, "canStepForward", p.canStepForward);
    member(w, "canStepBack", p.canStepBack);
    w.endObject();
    const Switches& s = view.switches;
    w.key("switches");
    w.beginObject();
    member(w, "labels", s.labels);
    member(w, "explanations", s.explanations);
    member(w, "fullScreen", s.fullScreen);
    member(w, "largeCaptions", s.largeCaptions);
    w.endObject();
    member(w, "arrangement", view.arrangement);
    member(w, "link", view.link);
    member(w, "announcement", view.announcement);
    // The tools carry no id: a reader can tell them apart only by their place, so the order of the
    // list must be kept.
    list(w, "tools", view.tools, [&](const LessonToolState& t) {
        w.beginObject();
        member(w, "enabled", t.enabled);
        member(w, "checked", t.checked);
        w.endObject();
    });
    list(w, "pictures", view.pictures, [&](const ExplorePicture& pic) {
        // `held` is indexed by the part, not by the picture's place in the list, so a picture
        // still meets its own earlier list after an arrangement has reordered or hidden some.
        picture(w, pic, held[static_cast<std::size_t>(pic.part)], points);
    });
    w.endObject();
    return w.take();
}

std::string ToJson(const ExploreFixedView& view) {
    JsonWriter w;
    w.beginObject();
    member(w, "name", view.name);
    // The order matters: the view's `arrangement` and each choice row's `arrangement` are
    // positions in this array.
    list(w, "arrangements", view.arrangements, [&](const ExploreArrangementView& a) {
        w.beginObject();
        member(w, "name", a.name);
        member(w, "width", a.width);
        member(w, "height", a.height);
        member(w, "forTouch", a.forTouch);
        w.key("parts");
        w.beginObject();
        // Every part is written, those of zero size too, so the reader tells from the size whether
        // a part is shown.
        for (std::size_t i = 0; i < kExplorePartCount; ++i) {
            w.key(kPartNames[i]);
            rect(w, a.parts[i]);
        }
        w.endObject();
        w.key("captions");
        rect(w, a.captions);
        member(w, "fold", a.fold);
        member(w, "textHeight", a.textHeight);
        w.endObject();
    });
    // A constant of the program, not a member of the view; it is sent along so that the page keeps
    // to the same limit.
    member(w, "smallestText", kExploreSmallestText);
    member(w, "captionsBelow", view.captionsBelow);
    // The rows keep their order, because the first one that fits a screen decides.
    list(w, "choice", view.choice, [&](const ExploreChoiceRow& row) {
        // In the order of ExploreChoiceRow::Pointer, as nameOf looks the names up by position.
        static constexpr std::array<const char*, 3> kPointers{"any", "mouse", "touch"};
        w.beginObject();
        member(w, "pointer", nameOf(kPointers, row.pointer));
        member(w, "minWidth", row.minWidth);
        member(w, "minHeight", row.minHeight);
        member(w, "below", row.below);
        member(w, "arrangement", row.arrangement);
        w.endObject();
    });
    w.endObject();
    return w.take();
}
