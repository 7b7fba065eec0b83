#include "viewjson.h"

#include "jsonwriter.h"

#include <algorithm>

#include <array>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// Every value of a view, each by its own overload; the structures' members
// by the names they have in view.h. Declared first, since each may hold any.
template <typename T>
requires std::is_arithmetic_v<T>
void write(JsonWriter& w, T value);
template <typename T>
requires std::is_enum_v<T>
void write(JsonWriter& w, T value);
void write(JsonWriter& w, const std::string& text);
template <typename T> void write(JsonWriter& w, const std::vector<T>& list);
template <typename T, std::size_t N> void write(JsonWriter& w, const std::array<T, N>& list);
void write(JsonWriter& w, Kind kind);
void write(JsonWriter& w, Role role);
void write(JsonWriter& w, ToolShells shells);
void write(JsonWriter& w, const FrameState& f);
void write(JsonWriter& w, const TimerState& t);
void write(JsonWriter& w, const ScrollBarState& s);
void write(JsonWriter& w, const FontSpec& f);
void write(JsonWriter& w, const Rect& r);
void write(JsonWriter& w, const Tile& t);
void write(JsonWriter& w, const WindowView& v);
void write(JsonWriter& w, const ArrangementBound& b);
void write(JsonWriter& w, const TPoint& p);
void write(JsonWriter& w, const SymbolText& s);
void write(JsonWriter& w, const BandLabel& l);
void write(JsonWriter& w, const LabelStyle& s);
void write(JsonWriter& w, const LegendRow& r);
void write(JsonWriter& w, const BandLegend& l);
void write(JsonWriter& w, const EnergyArrow& a);
void write(JsonWriter& w, const BandOverlay& o);
void write(JsonWriter& w, const ArrangementChoice& c);
void write(JsonWriter& w, const LessonToolView& t);
void write(JsonWriter& w, const ToolSectionView& s);
void write(JsonWriter& w, const LessonToolsView& t);
void write(JsonWriter& w, const LessonToolState& t);
void write(JsonWriter& w, const Caption& c);
void write(JsonWriter& w, const FillRect& r);
void write(JsonWriter& w, const PlacementView& p);
void write(JsonWriter& w, const ArrangementView& a);
void write(JsonWriter& w, const ControlView& c);
void write(JsonWriter& w, const PausedMarkView& m);
void write(JsonWriter& w, const ControlKeyView& k);
void write(JsonWriter& w, const CaptionRoomView& r);

// An object's members, written as `object(w)("name", value)("other", …);`:
// the object closes at the end of the statement.
class Members {
  public:
    explicit Members(JsonWriter& w) : w_(w) { w_.beginObject(); }
    Members(const Members&) = delete;
    Members& operator=(const Members&) = delete;
    ~Members() { w_.endObject(); }

    template <typename T> Members& operator()(std::string_view name, const T& value) {
        w_.key(name);
        write(w_, value);
        return *this;
    }

  private:
    JsonWriter& w_;
};

Members object(JsonWriter& w) {
    return Members(w);
}

template <typename T>
requires std::is_arithmetic_v<T>
void write(JsonWriter& w, T value) {
    w.value(value);
}

// An enumeration the page reads by its number.
template <typename T>
requires std::is_enum_v<T>
void write(JsonWriter& w, T value) {
    w.value(static_cast<std::underlying_type_t<T>>(value));
}

void write(JsonWriter& w, const std::string& text) {
    w.value(text);
}

template <typename T> void write(JsonWriter& w, const std::vector<T>& list) {
    w.beginArray();
    for (const T& each : list) {
        write(w, each);
    }
    w.endArray();
}

template <typename T, std::size_t N> void write(JsonWriter& w, const std::array<T, N>& list) {
    w.beginArray();
    for (const T& each : list) {
        write(w, each);
    }
    w.endArray();
}

// The kinds of control, their roles and where a tool is offered go by name,
// so that the page reads what a control is, not a number that follows the
// order of a C++ list.
void write(JsonWriter& w, Kind kind) {
    constexpr std::array<const char*, 6> kNames{"image", "paintBox", "label",
                                                "panel", "button",   "scrollBar"};
    w.value(kNames.at(static_cast<std::size_t>(kind)));
}

void write(JsonWriter& w, Role role) {
    constexpr std::array<const char*, 6> kNames{"none",   "group",   "image",
                                                "button", "readOut", "slider"};
    w.value(kNames.at(static_cast<std::size_t>(role)));
}

void write(JsonWriter& w, ToolShells shells) {
    constexpr std::array<const char*, 3> kNames{"both", "desktop", "page"};
    w.value(kNames.at(static_cast<std::size_t>(shells)));
}

void write(JsonWriter& w, const FrameState& f) {
    object(w)("left", f.left)("top", f.top)("visible", f.visible);
}

void write(JsonWriter& w, const TimerState& t) {
    object(w)("interval", t.interval)("enabled", t.enabled);
}

void write(JsonWriter& w, const ScrollBarState& s) {
    object(w)("position", s.position)("enabled", s.enabled);
}

void write(JsonWriter& w, const FontSpec& f) {
    object(w)("face", f.face)("pixelHeight", f.pixelHeight)("bold", f.bold);
}

void write(JsonWriter& w, const Rect& r) {
    object(w)("left", r.left)("top", r.top)("width", r.width)("height", r.height);
}

void write(JsonWriter& w, const Tile& t) {
    object(w)("source", t.source)("left", t.left)("top", t.top)("scale", t.scale);
}

void write(JsonWriter& w, const WindowView& v) {
    object(w)("caption", v.caption)("description", v.description)("width", v.width)(
        "height", v.height)("colour", v.colour)("font", v.font);
}

void write(JsonWriter& w, const ArrangementBound& b) {
    object(w)("below", b.below)("arrangement", b.arrangement);
}

void write(JsonWriter& w, const TPoint& p) {
    object(w)("x", p.x)("y", p.y);
}

void write(JsonWriter& w, const SymbolText& s) {
    object(w)("base", s.base)("subscript", s.subscript)("tail", s.tail)(
        "subscriptAt", s.subscriptAt)("tailAt", s.tailAt);
}

void write(JsonWriter& w, const BandLabel& l) {
    object(w)("feature", l.feature)("text", l.text)("box", l.box)("at", l.at);
}

void write(JsonWriter& w, const LabelStyle& s) {
    object(w)("symbolFont", s.symbolFont)("subscriptFont", s.subscriptFont)("nameFont", s.nameFont)(
        "symbolAdvance", s.symbolAdvance)("narrowAdvance", s.narrowAdvance)(
        "lowerCaseAdvance", s.lowerCaseAdvance)("subscriptAdvance", s.subscriptAdvance)(
        "nameAdvance", s.nameAdvance)("padding", s.padding)("symbolHeight", s.symbolHeight)(
        "nameHeight", s.nameHeight)("symbolBaseline", s.symbolBaseline)("subscriptBaseline",
                                                                        s.subscriptBaseline)(
        "nameBaseline", s.nameBaseline)("pictureRowHeight", s.pictureRowHeight)("colour", s.colour)(
        "background", s.background)("frameColour", s.frameColour);
}

void write(JsonWriter& w, const LegendRow& r) {
    object(w)("feature", r.feature)("symbol", r.symbol)("pictures", r.pictures)(
        "symbolBox", r.symbolBox)("name", r.name)("nameBox", r.nameBox);
}

void write(JsonWriter& w, const BandLegend& l) {
    object(w)("box", l.box)("rows", l.rows);
}

void write(JsonWriter& w, const EnergyArrow& a) {
    object(w)("feature", a.feature)("x", a.x)("top", a.top)("bottom", a.bottom)(
        "upperLevel", a.upperLevel)("lowerLevel", a.lowerLevel)("inward", a.inward);
}

void write(JsonWriter& w, const BandOverlay& o) {
    object(w)("marks", o.marks)("legends", o.legends)("labels", o.labels)("arrows", o.arrows);
}

void write(JsonWriter& w, const ArrangementChoice& c) {
    object(w)("mouse", c.mouse)("touch", c.touch);
}

void write(JsonWriter& w, const LessonToolView& t) {
    object(w)("id", t.id)("name", t.name)("group", t.group)("section", t.section)(
        "checkable", t.checkable)("asks", t.asks)("shells", t.shells)("keys", t.keys);
}

void write(JsonWriter& w, const ToolSectionView& s) {
    object(w)("id", s.id)("name", s.name);
}

void write(JsonWriter& w, const LessonToolsView& t) {
    object(w)("menuName", t.menuName)("speedName", t.speedName)("sections", t.sections)(
        "tools", t.tools)("linkCopied", t.linkCopied)("notSaved", t.notSaved);
}

void write(JsonWriter& w, const LessonToolState& t) {
    object(w)("enabled", t.enabled)("checked", t.checked);
}

void write(JsonWriter& w, const Caption& c) {
    object(w)("part", c.part)("name", c.name)("text", c.text);
}

// A rectangle to fill, as the five numbers a canvas fills it from.
void write(JsonWriter& w, const FillRect& r) {
    write(w, std::array{r.left, r.top, r.width, r.height, r.rgb});
}

void write(JsonWriter& w, const PlacementView& p) {
    object(w)("control", p.control)("rect", p.rect)("pixelHeight", p.pixelHeight)("bevel", p.bevel);
}

void write(JsonWriter& w, const ArrangementView& a) {
    object(w)("name", a.name)("width", a.width)("height", a.height)("forTouch", a.forTouch)(
        "tiles", a.tiles)("placements", a.placements);
}

void write(JsonWriter& w, const ControlView& c) {
    object(w)("name", c.name)("kind", c.kind)("parent", c.parent)("rect", c.rect)(
        "visible", c.visible)("file", c.file)("transparent", c.transparent)("text", c.text)(
        "font", c.font)("colour", c.colour)("bevel", c.bevel)("region", c.region)("role", c.role)(
        "accessibleName", c.accessibleName)("accessibleDescription", c.accessibleDescription);
}

void write(JsonWriter& w, const PausedMarkView& m) {
    object(w)("text", m.text)("panel", m.panel)("rect", m.rect)("font", m.font)("colour", m.colour)(
        "background", m.background)("edge", m.edge);
}

void write(JsonWriter& w, const ControlKeyView& k) {
    object(w)("name", k.name)("keys", k.keys);
}

void write(JsonWriter& w, const CaptionRoomView& r) {
    object(w)("rect", r.rect)("legends", r.legends);
}

} // namespace

std::string ToJson(const FixedView& v) {
    JsonWriter w;
    object(w)("language", v.language)("languages", v.languages)("window", v.window)(
        "controls", v.controls)("arrangements", v.arrangements)("choice", v.choice)(
        "controlsOrder", v.controlsOrder)("scrollMin", v.scrollMin)("scrollMax", v.scrollMax)(
        "voltageTexts", v.voltageTexts)("bandLabelStyle", v.bandLabelStyle)(
        "lessonTools", v.lessonTools)("captionPlaces", v.captionPlaces)(
        "captionRooms", v.captionRooms)("pausedMark", v.pausedMark)("controlKeys", v.controlKeys)(
        "captionHeights", v.captionHeights);
    return w.take();
}

namespace {

// The members of `v` but its frames; only those `only` lists, unless it is null.
void WriteMembers(JsonWriter& w, const StateView& v, const ViewDelta* only) {
    ForEachStateMember([&](std::string_view name, auto member) {
        if (only == nullptr ||
            std::find(only->members.begin(), only->members.end(), name) != only->members.end()) {
            w.key(name);
            write(w, v.*member);
        }
    });
}

} // namespace

std::string ToJson(const StateView& v) {
    JsonWriter w;
    w.beginObject();
    w.key("frames");
    write(w, v.frames);
    WriteMembers(w, v, nullptr);
    w.endObject();
    return w.take();
}

void WriteChangedMembers(JsonWriter& w, const ViewDelta& delta) {
    WriteMembers(w, delta.values, &delta);
}
