#include "drawlistjson.h"

#include "jsonwriter.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace {

using namespace draw;

void point(JsonWriter& w, const PointF& p) {
    w.beginArray();
    w.value(p.x);
    w.value(p.y);
    w.endArray();
}

void points(JsonWriter& w, const std::vector<PointF>& ps) {
    w.beginArray();
    for (const PointF& p : ps) {
        point(w, p);
    }
    w.endArray();
}

// Where the points of a polyline or a polygon go: written as they are, or
// set aside (x, y, x, y, …) where `aside` is given.
void pointList(JsonWriter& w, const std::vector<PointF>& ps, std::vector<double>* aside) {
    if (aside == nullptr) {
        points(w, ps);
        return;
    }
    w.beginObject();
    w.key("at");
    w.value(aside->size());
    w.key("count");
    w.value(ps.size());
    w.endObject();
    for (const PointF& p : ps) {
        aside->push_back(p.x);
        aside->push_back(p.y);
    }
}

void rect(JsonWriter& w, const RectF& r) {
    w.beginArray();
    for (double v : {r.left, r.top, r.width, r.height}) {
        w.value(v);
    }
    w.endArray();
}

void colour(JsonWriter& w, const Colour& c) {
    std::array<char, 10> text{};
    if (c.alpha == 255) {
        std::snprintf(text.data(), text.size(), "#%06x", unsigned(c.rgb & 0xFFFFFF));
    } else {
        std::snprintf(text.data(), text.size(), "#%06x%02x", unsigned(c.rgb & 0xFFFFFF),
                      unsigned(c.alpha));
    }
    w.value(text.data());
}

using namespace drawjson;

template <typename Enum, std::size_t N>
void name(JsonWriter& w, Enum value, const std::array<const char*, N>& names) {
    w.value(names[static_cast<std::size_t>(value)]);
}

void pen(JsonWriter& w, const Pen& p) {
    w.beginObject();
    w.key("colour");
    colour(w, p.colour);
    w.key("width");
    w.value(p.width);
    w.key("style");
    name(w, p.style, kStyles);
    w.key("antialiased");
    w.value(p.antialiased);
    w.endObject();
}

void font(JsonWriter& w, const TextFont& f) {
    w.beginObject();
    w.key("face");
    w.value(static_cast<int>(f.face));
    w.key("pixelHeight");
    w.value(f.pixelHeight);
    w.key("bold");
    w.value(f.bold);
    w.key("italic");
    w.value(f.italic);
    w.endObject();
}

void kind(JsonWriter& w, std::string_view k) {
    w.key("kind");
    w.value(k);
}

void command(JsonWriter& w, const Line& c, std::vector<double>*) {
    kind(w, "line");
    w.key("from");
    point(w, c.from);
    w.key("to");
    point(w, c.to);
    w.key("pen");
    pen(w, c.pen);
}

void command(JsonWriter& w, const Polyline& c, std::vector<double>* aside) {
    kind(w, "polyline");
    w.key("points");
    pointList(w, c.points, aside);
    w.key("pen");
    pen(w, c.pen);
}

void command(JsonWriter& w, const Polygon& c, std::vector<double>* aside) {
    kind(w, "polygon");
    w.key("points");
    pointList(w, c.points, aside);
    w.key("colour");
    colour(w, c.colour);
    w.key("antialiased");
    w.value(c.antialiased);
}

void command(JsonWriter& w, const FilledRect& c, std::vector<double>*) {
    kind(w, "rect");
    w.key("rect");
    rect(w, c.rect);
    w.key("colour");
    colour(w, c.colour);
}

void command(JsonWriter& w, const Arrow& c, std::vector<double>*) {
    const ArrowShape shape = Shape(c);
    kind(w, "arrow");
    w.key("from");
    point(w, c.from);
    w.key("to");
    point(w, c.to);
    w.key("pen");
    pen(w, c.pen);
    w.key("heads");
    name(w, c.heads, kHeads);
    w.key("headLength");
    w.value(c.headLength);
    w.key("headWidth");
    w.value(c.headWidth);
    w.key("shaft");
    if (shape.hasShaft) {
        w.beginArray();
        point(w, shape.shaftFrom);
        point(w, shape.shaftTo);
        w.endArray();
    } else {
        w.null();
    }
    w.key("headShapes");
    w.beginArray();
    for (const std::vector<PointF>& head : shape.heads) {
        points(w, head);
    }
    w.endArray();
}

void command(JsonWriter& w, const Text& c, std::vector<double>*) {
    kind(w, "text");
    w.key("runs");
    WriteRuns(w, c.runs);
    w.key("anchor");
    point(w, c.anchor);
    w.key("font");
    font(w, c.style.font);
    w.key("colour");
    colour(w, c.style.colour);
    w.key("hAlign");
    name(w, c.style.hAlign, kHAligns);
    w.key("vAlign");
    name(w, c.style.vAlign, kVAligns);
    w.key("rotation");
    name(w, c.style.rotation, kRotations);
    const TextLayout layout = LayOut(c);
    w.key("placed");
    w.beginArray();
    for (const PlacedRun& run : layout.runs) {
        w.beginObject();
        w.key("text");
        w.value(run.text);
        w.key("font");
        font(w, run.font);
        w.key("x");
        w.value(run.x);
        w.key("y");
        w.value(run.baseline);
        w.endObject();
    }
    w.endArray();
    w.key("bounds");
    rect(w, Bounds(c, layout));
}

void command(JsonWriter& w, const PushClip& c, std::vector<double>*) {
    kind(w, "pushClip");
    w.key("rect");
    rect(w, c.rect);
}

void command(JsonWriter& w, const PopClip&, std::vector<double>*) {
    kind(w, "popClip");
}

} // namespace

void WriteRuns(JsonWriter& w, const std::vector<draw::TextRun>& runs) {
    w.beginArray();
    for (const draw::TextRun& run : runs) {
        w.beginObject();
        w.key("text");
        w.value(run.text);
        w.key("script");
        name(w, run.script, drawjson::kScripts);
        w.endObject();
    }
    w.endArray();
}

std::string ToJson(const draw::List& list) {
    return ToJson(list, nullptr);
}

std::string ToJson(const draw::List& list, std::vector<double>* points) {
    JsonWriter w;
    w.beginObject();
    w.key("width");
    w.value(list.width);
    w.key("height");
    w.value(list.height);
    w.key("commands");
    w.beginArray();
    for (const Command& c : list.commands) {
        w.beginObject();
        std::visit([&](const auto& each) { command(w, each, points); }, c);
        w.endObject();
    }
    w.endArray();
    w.endObject();
    return w.take();
}
