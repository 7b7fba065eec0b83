/*
 * Parses a picture's JSON and rebuilds its command list, refusing the whole text when one piece
 * does not fit. DrawListFromJson hands each entry of "commands" to one Reader, whose command()
 * picks the type by "kind" and fills it from smaller readers: field finds a value, the others
 * check and convert it. A reader that fails returns a placeholder and clears the shared `ok`, so
 * reading carries on and the verdict falls at the end, together with the count of open clips.
 */
#include "drawlistread.h"

#include "drawlistjson.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>

using nlohmann::json;

namespace {

using namespace draw;

// The names ToJson gives each enumeration's values.
using namespace drawjson;

// --- reading ---------------------------------------------------------------

// Each reader leaves `ok` false on anything that is not what ToJson writes,
// and never throws: the WebAssembly build catches no exceptions.
struct Reader {
    // Starts true and is only ever cleared, so one failure anywhere holds for the whole picture
    // and a single test after the last command is enough.
    bool ok = true;

    // Gives a reference into the parsed document, or to a shared null when the field is absent.
    // The readers refuse null, so colour(field(j, "colour")) needs no test in between. Fields
    // nobody asks for, such as a text's "placed", pass unread.
    const json& field(const json& object, const char* key) {
        static const json missing;
        if (!object.is_object()) {
            ok = false;
            return missing;
        }
        const auto found = object.find(key);
        if (found == object.end()) {
            ok = false;
            return missing;
        }
        return *found;
    }

    // Takes whole numbers too: 3 and 3.0 both give 3.0.
    double number(const json& j) {
        if (!j.is_number()) {
            ok = false;
            return 0;
        }
        return j.get<double>();
    }

    bool boolean(const json& j) {
        if (!j.is_boolean()) {
            ok = false;
            return false;
        }
        return j.get<bool>();
    }

    std::string text(const json& j) {
        if (!j.is_string()) {
            ok = false;
            return {};
        }
        return j.get<std::string>();
    }

    // Refuses a number written with a fraction, even 3.0, since the parser holds that as floating
    // point.
    int integer(const json& j) {
        if (!j.is_number_integer()) {
            ok = false;
            return 0;
        }
        return j.get<int>();
    }

    // A name's position is its enumerator's value, so `names` must follow the enum's order: "both"
    // stands at index 1 of kHeads and gives the ArrowHeads of value 1.
    template <typename Enum, std::size_t N>
    Enum named(const json& j, const std::array<const char*, N>& names) {
        const std::string given = text(j);
        for (std::size_t i = 0; i < N; ++i) {
            if (given == names[i]) {
                return static_cast<Enum>(i);
            }
        }
        ok = false;
        return Enum{};
    }

    // The length must be exactly N before the loop indexes the array: [1, 2, 3] is no point.
    template <std::size_t N> std::array<double, N> numbers(const json& j) {
        std::array<double, N> values{};
        if (!j.is_array() || j.size() != N) {
            ok = false;
            return values;
        }
        for (std::size_t i = 0; i < N; ++i) {
            values[i] = number(j[i]);
        }
        return values;
    }

    PointF point(const json& j) {
        const auto [x, y] = numbers<2>(j);
        return {x, y};
    }

    // Takes only the inline form, [[x, y], …]; {"at", "count"} is an object and is refused. An
    // empty array passes.
    std::vector<PointF> points(const json& j) {
        std::vector<PointF> ps;
        if (!j.is_array()) {
            ok = false;
            return ps;
        }
        for (const json& p : j) {
            ps.push_back(point(p));
        }
        return ps;
    }

    RectF rect(const json& j) {
        const auto [left, top, width, height] = numbers<4>(j);
        return {left, top, width, height};
    }

    Colour colour(const json& j) {
        const std::string given = text(j);
        // The length is tested before given[0] is read, so an empty string is refused without
        // being indexed.
        const bool opaque = given.size() == 7;
        if ((!opaque && given.size() != 9) || given[0] != '#') {
            ok = false;
            return {};
        }
        std::uint32_t value = 0;
        for (std::size_t i = 1; i < given.size(); ++i) {
            const char c = given[i];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                ok = false;
                return {};
            }
            // Four bits a digit: the eight digits of the longer form just fill the 32 bits.
            value = value << 4 | std::uint32_t(digit);
        }
        // With alpha the colour sits one byte higher: "#33669980" gives 0x336699 and alpha 0x80,
        // "#336699" the same colour and alpha 255.
        return opaque ? Colour{value, 255} : Colour{value >> 8, std::uint8_t(value & 0xFF)};
    }

    Pen pen(const json& j) {
        return {colour(field(j, "colour")), number(field(j, "width")),
                named<LineStyle>(field(j, "style"), kStyles), boolean(field(j, "antialiased"))};
    }

    TextFont font(const json& j) {
        const int face = integer(field(j, "face"));
        // The upper bound holds only while TimesNewRoman is the last face of the enum.
        if (face < 0 || face > static_cast<int>(Face::TimesNewRoman)) {
            ok = false;
        }
        return {static_cast<Face>(face), integer(field(j, "pixelHeight")),
                boolean(field(j, "bold")), boolean(field(j, "italic"))};
    }

    std::vector<TextRun> runs(const json& j) {
        std::vector<TextRun> rs;
        if (!j.is_array()) {
            ok = false;
            return rs;
        }
        for (const json& run : j) {
            rs.push_back({text(field(run, "text")), named<Script>(field(run, "script"), kScripts)});
        }
        return rs;
    }

    Command command(const json& j) {
        const std::string kind = text(field(j, "kind"));
        if (kind == "line") {
            return Line{point(field(j, "from")), point(field(j, "to")), pen(field(j, "pen"))};
        }
        if (kind == "polyline") {
            return Polyline{points(field(j, "points")), pen(field(j, "pen"))};
        }
        if (kind == "polygon") {
            return Polygon{points(field(j, "points")), colour(field(j, "colour")),
                           boolean(field(j, "antialiased"))};
        }
        if (kind == "rect") {
            return FilledRect{rect(field(j, "rect")), colour(field(j, "colour"))};
        }
        if (kind == "arrow") {
            return Arrow{
                point(field(j, "from")),        point(field(j, "to")),
                pen(field(j, "pen")),           named<ArrowHeads>(field(j, "heads"), kHeads),
                number(field(j, "headLength")), number(field(j, "headWidth"))};
        }
        if (kind == "text") {
            return Text{runs(field(j, "runs")), point(field(j, "anchor")),
                        TextStyle{font(field(j, "font")), colour(field(j, "colour")),
                                  named<HAlign>(field(j, "hAlign"), kHAligns),
                                  named<VAlign>(field(j, "vAlign"), kVAligns),
                                  named<Rotation>(field(j, "rotation"), kRotations)}};
        }
        if (kind == "pushClip") {
            return PushClip{rect(field(j, "rect"))};
        }
        // An unknown kind also ends as a PopClip, but only as a placeholder: `ok` is false by then
        // and the list is dropped.
        if (kind != "popClip") {
            ok = false;
        }
        return PopClip{};
    }
};

} // namespace

std::optional<draw::List> DrawListFromJson(std::string_view text) {
    // No callback and no exceptions: malformed text comes back as a discarded value, which the
    // next line tests.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        return std::nullopt;
    }
    Reader read;
    List list;
    list.width = read.integer(read.field(j, "width"));
    list.height = read.integer(read.field(j, "height"));
    const json& commands = read.field(j, "commands");
    if (!commands.is_array()) {
        return std::nullopt;
    }
    // Clips open so far. A pop with none open is refused at once (push, pop, pop counts 1, 0, -1),
    // because a balanced total alone would let a pop come before its push.
    int clips = 0;
    for (const json& c : commands) {
        list.commands.push_back(read.command(c));
        if (std::holds_alternative<PushClip>(list.commands.back())) {
            ++clips;
        } else if (std::holds_alternative<PopClip>(list.commands.back()) && --clips < 0) {
            return std::nullopt;
        }
    }
    // Catches what the loop let pass: a failed reader, or a clip still open after the last
    // command.
    if (!read.ok || clips != 0) {
        return std::nullopt;
    }
    return list;
}
