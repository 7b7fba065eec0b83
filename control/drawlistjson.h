#pragma once

#include "paint/drawlist.h"

#include <array>
#include <string>
#include <vector>

class JsonWriter;

// A picture's commands as JSON, as the page's replayer (web/drawlist.js) takes
// them: {"width", "height", "commands": [...]}, each command an object whose
// "kind" is "line", "polyline", "polygon", "rect", "arrow", "text",
// "pushClip" or "popClip" and whose fields are named as in paint/drawlist.h.
// Points are [x, y], rectangles [left, top, width, height], colours CSS's
// "#rrggbb" ("#rrggbbaa" when not opaque), enumerations their names in
// lower case ("centre", "quarterTurn", "sub"), a font's face its number as in
// FontSpec (the page's FACES).
//
// What the core works out for the page rides along, so that the page places
// nothing itself: a text's "placed" runs ({text, font, x, y}: the run's
// start and baseline in the text's own frame, before its turn, as
// draw::LayOut sets them) and its "bounds" in the picture; an arrow's "shaft"
// ([from, to], or null) and "headShapes" (triangles, tip first), as
// draw::Shape gives them.
std::string ToJson(const draw::List& list);

// The same, with the points of every polyline and polygon appended to
// `points` where it is given (x, y, x, y, …, the doubles as they are), its
// "points" then {"at", "count"}: the index in `points` of the first point's
// x, and how many points. The page's module hands the points over so, to be
// read straight from its memory.
std::string ToJson(const draw::List& list, std::vector<double>* points);

// The names the JSON gives each enumeration's values, in their order, for
// whatever writes or reads them.
namespace drawjson {
inline constexpr std::array<const char*, 2> kStyles{"solid", "dashed"};
inline constexpr std::array<const char*, 2> kHeads{"end", "both"};
inline constexpr std::array<const char*, 3> kScripts{"normal", "sub", "super"};
inline constexpr std::array<const char*, 3> kHAligns{"left", "centre", "right"};
inline constexpr std::array<const char*, 4> kVAligns{"top", "baseline", "middle", "bottom"};
inline constexpr std::array<const char*, 2> kRotations{"none", "quarterTurn"};
} // namespace drawjson

// A text's runs as the commands carry them: [{"text", "script"}, …]. The
// words beside the pictures that set symbols with their scripts are written so too.
void WriteRuns(JsonWriter& w, const std::vector<draw::TextRun>& runs);
