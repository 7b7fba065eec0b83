#include "drawlist.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace draw {

namespace {

TextStyle carried(TextStyle style) {
    style.font = CarriedFont(style.font);
    return style;
}

// The length in bytes of the UTF-8 character that starts with `lead`; a byte
// that starts none counts as one.
std::size_t characterLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead < 0xF0 ? 3 : 1;
    }
    return lead >= 0xC0 ? 2 : 1;
}

void append(std::vector<TextRun>& runs, Script script, std::string_view text) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().script == script) {
        runs.back().text += text;
    } else {
        runs.push_back({std::string(text), script});
    }
}

bool isEscaped(char c) {
    return c == '_' || c == '^' || c == '{' || c == '}' || c == '\\';
}

TextFont fontOf(const TextFont& font, Script script) {
    switch (script) {
    case Script::Subscript:
        return SubscriptFont(font);
    case Script::Superscript:
        return SuperscriptFont(font);
    case Script::Normal:
        break;
    }
    return font;
}

double baselineOf(const TextFont& font, Script script) {
    switch (script) {
    case Script::Subscript:
        return SubscriptDrop(font);
    case Script::Superscript:
        return -SuperscriptRise(font);
    case Script::Normal:
        break;
    }
    return 0;
}

// The text cut after each space and no-break space.
std::vector<std::string_view> piecesOf(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool space = text[at] == ' ';
        const bool noBreakSpace = text.substr(at, 2) == "\xC2\xA0";
        if (space || noBreakSpace) {
            const std::size_t end = at + (space ? 1 : 2);
            pieces.push_back(text.substr(start, end - start));
            start = end;
            at = end - 1;
        }
    }
    if (start < text.size()) {
        pieces.push_back(text.substr(start));
    }
    return pieces;
}

double round(double v) {
    return std::floor(v + 0.5);
}

PointF along(PointF p, PointF unit, double distance) {
    return {p.x + unit.x * distance, p.y + unit.y * distance};
}

// A head whose tip is `tip`, pointing along `unit`.
std::vector<PointF> head(PointF tip, PointF unit, double length, double width) {
    const PointF base = along(tip, unit, -length);
    const PointF across{-unit.y, unit.x};
    return {tip, along(base, across, width / 2), along(base, across, -width / 2)};
}

} // namespace

Recorder::Recorder(int width, int height) {
    picture.width = width;
    picture.height = height;
}

void Recorder::line(PointF from, PointF to, const Pen& pen) {
    picture.commands.push_back(Line{from, to, pen});
}

void Recorder::polyline(std::vector<PointF> points, const Pen& pen) {
    picture.commands.push_back(Polyline{std::move(points), pen});
}

void Recorder::polygon(std::vector<PointF> points, Colour colour, bool antialiased) {
    picture.commands.push_back(Polygon{std::move(points), colour, antialiased});
}

void Recorder::fillRect(const RectF& rect, Colour colour) {
    picture.commands.push_back(FilledRect{rect, colour});
}

void Recorder::arrow(PointF from, PointF to, const Pen& pen, ArrowHeads heads, double headLength,
                     double headWidth) {
    picture.commands.push_back(Arrow{from, to, pen, heads, headLength, headWidth});
}

void Recorder::text(PointF anchor, std::vector<TextRun> runs, const TextStyle& style) {
    picture.commands.push_back(Text{std::move(runs), anchor, carried(style)});
}

void Recorder::text(PointF anchor, std::string_view plain, const TextStyle& style) {
    text(anchor, std::vector<TextRun>{{std::string(plain), Script::Normal}}, style);
}

void Recorder::pushClip(const RectF& rect) {
    picture.commands.push_back(PushClip{rect});
    ++clips;
}

void Recorder::popClip() {
    if (clips > 0) {
        picture.commands.push_back(PopClip{});
        --clips;
    }
}

List Recorder::take() {
    while (clips > 0) {
        popClip();
    }
    List taken = std::move(picture);
    picture = List{taken.width, taken.height, {}};
    return taken;
}

std::vector<TextRun> MarkedText(std::string_view marked) {
    std::vector<TextRun> runs;
    std::string normal;
    const auto flush = [&] {
        append(runs, Script::Normal, normal);
        normal.clear();
    };
    std::size_t at = 0;
    while (at < marked.size()) {
        const char c = marked[at];
        if (c == '\\' && at + 1 < marked.size() && isEscaped(marked[at + 1])) {
            normal += marked[at + 1];
            at += 2;
            continue;
        }
        if ((c == '_' || c == '^') && at + 1 < marked.size()) {
            const Script script = c == '_' ? Script::Subscript : Script::Superscript;
            std::string scripted;
            if (marked[at + 1] == '{') {
                at += 2;
                while (at < marked.size() && marked[at] != '}') {
                    if (marked[at] == '\\' && at + 1 < marked.size() && isEscaped(marked[at + 1])) {
                        ++at;
                    }
                    scripted += marked[at++];
                }
                ++at; // the closing brace
            } else {
                const std::size_t length =
                    std::min(characterLength(static_cast<unsigned char>(marked[at + 1])),
                             marked.size() - at - 1);
                scripted = marked.substr(at + 1, length);
                at += 1 + length;
            }
            flush();
            append(runs, script, scripted);
            continue;
        }
        normal += c;
        ++at;
    }
    flush();
    return runs;
}

std::string PlainText(const std::vector<TextRun>& runs) {
    std::string plain;
    for (const TextRun& run : runs) {
        plain += run.text;
    }
    return plain;
}

TextLayout LayOut(const Text& text) {
    const TextFont base = CarriedFont(text.style.font);
    TextLayout layout;
    double x = 0;
    double top = 0;
    double bottom = 0;
    bool any = false;
    for (const TextRun& run : text.runs) {
        if (run.text.empty()) {
            continue;
        }
        const TextFont font = fontOf(base, run.script);
        const double baseline = baselineOf(base, run.script);
        const double runTop = baseline - TextAscent(font);
        const double runBottom = baseline + TextDescent(font);
        top = any ? std::min(top, runTop) : runTop;
        bottom = any ? std::max(bottom, runBottom) : runBottom;
        any = true;
        const double advance = TextAdvance(font, run.text);
        for (const std::string_view piece : piecesOf(run.text)) {
            // Its start, with the kerning between it and what comes before.
            const std::string_view rest =
                std::string_view(run.text).substr(std::size_t(piece.data() - run.text.data()));
            layout.runs.push_back(
                {std::string(piece), font, x + advance - TextAdvance(font, rest), baseline});
        }
        x += advance;
    }
    double dx = 0;
    switch (text.style.hAlign) {
    case HAlign::Left:
        break;
    case HAlign::Centre:
        dx = -x / 2;
        break;
    case HAlign::Right:
        dx = -x;
        break;
    }
    double dy = 0;
    switch (text.style.vAlign) {
    case VAlign::Baseline:
        break;
    case VAlign::Top:
        dy = -top;
        break;
    case VAlign::Middle:
        dy = -(top + bottom) / 2;
        break;
    case VAlign::Bottom:
        dy = -bottom;
        break;
    }
    for (PlacedRun& run : layout.runs) {
        run.x += dx;
        run.baseline += dy;
    }
    layout.box = {dx, top + dy, x, bottom - top};
    return layout;
}

RectF Bounds(const Text& text) {
    return Bounds(text, LayOut(text));
}

RectF Bounds(const Text& text, const TextLayout& layout) {
    const RectF box = layout.box;
    const PointF a = text.anchor;
    if (text.style.rotation == Rotation::QuarterTurn) {
        // (x, y) of the level text lies at (a.x + y, a.y − x).
        return {a.x + box.top, a.y - box.right(), box.height, box.width};
    }
    return {a.x + box.left, a.y + box.top, box.width, box.height};
}

ArrowShape Shape(const Arrow& arrow) {
    ArrowShape shape;
    const double dx = arrow.to.x - arrow.from.x;
    const double dy = arrow.to.y - arrow.from.y;
    const double length = std::hypot(dx, dy);
    if (length == 0) {
        return shape;
    }
    const PointF unit{dx / length, dy / length};
    const int count = arrow.heads == ArrowHeads::AtBothEnds ? 2 : 1;
    const double headLength = std::clamp(arrow.headLength, 0.0, length / count);
    const double headWidth =
        arrow.headLength > 0 ? arrow.headWidth * headLength / arrow.headLength : 0;
    // The shaft reaches into each head halfway to where the head grows
    // narrower than the pen, so no seam shows between them and no flat end
    // shows beside the head.
    const double reach =
        headWidth > 0 ? std::max(0.0, headLength * (1 - arrow.pen.width / headWidth)) / 2 : 0;
    const double covered = headLength - reach;
    shape.heads.push_back(head(arrow.to, unit, headLength, headWidth));
    if (count == 2) {
        shape.heads.push_back(head(arrow.from, {-unit.x, -unit.y}, headLength, headWidth));
    }
    if (length > count * headLength) {
        shape.hasShaft = true;
        shape.shaftFrom = count == 2 ? along(arrow.from, unit, covered) : arrow.from;
        shape.shaftTo = along(arrow.to, unit, -covered);
    }
    return shape;
}

double SnapPenWidth(double width, double scale) {
    return std::max(1.0, round(width * scale));
}

double SnapStroke(double device, double deviceWidth) {
    return std::floor(device - deviceWidth / 2 + 0.5) + deviceWidth / 2;
}

double SnapEdge(double device) {
    return round(device);
}

RectF SnapRect(const RectF& rect, double scale) {
    if (!(rect.width > 0 && rect.height > 0)) {
        return {SnapEdge(rect.left * scale), SnapEdge(rect.top * scale), 0, 0};
    }
    const double left = SnapEdge(rect.left * scale);
    const double top = SnapEdge(rect.top * scale);
    const double right = std::max(left + 1, SnapEdge(rect.right() * scale));
    const double bottom = std::max(top + 1, SnapEdge(rect.bottom() * scale));
    return {left, top, right - left, bottom - top};
}

} // namespace draw
