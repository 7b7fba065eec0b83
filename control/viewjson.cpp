#include "viewjson.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

// Outside any namespace of ours, so the library finds them by argument type.
//
// The kinds of control and their roles go by name, so that the page reads
// what a control is, not a number that follows the order of a C++ list.
NLOHMANN_JSON_SERIALIZE_ENUM(Kind, {
                                       {Kind::Image, "image"},
                                       {Kind::PaintBox, "paintBox"},
                                       {Kind::Label, "label"},
                                       {Kind::Panel, "panel"},
                                       {Kind::Button, "button"},
                                       {Kind::ScrollBar, "scrollBar"},
                                   })
NLOHMANN_JSON_SERIALIZE_ENUM(Role, {
                                       {Role::None, "none"},
                                       {Role::Group, "group"},
                                       {Role::Image, "image"},
                                       {Role::Button, "button"},
                                       {Role::ReadOut, "readOut"},
                                       {Role::Slider, "slider"},
                                   })

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(FrameState, left, top, visible)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TimerState, interval, enabled)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ScrollBarState, position, enabled)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(FontSpec, face, pixelHeight, bold)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Rect, left, top, width, height)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Tile, source, left, top, scale)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(WindowView, caption, description, width, height, colour, font)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ArrangementBound, below, arrangement)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TPoint, x, y)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SymbolText, base, subscript, tail, subscriptAt, tailAt)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BandLabel, feature, text, box, at)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LabelStyle, symbolFont, subscriptFont, nameFont, symbolAdvance,
                                   narrowAdvance, lowerCaseAdvance, subscriptAdvance, nameAdvance,
                                   padding, symbolHeight, nameHeight, symbolBaseline,
                                   subscriptBaseline, nameBaseline, pictureRowHeight, colour,
                                   background, frameColour)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LegendRow, feature, symbol, pictures, symbolBox, name, nameBox)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BandLegend, box, rows)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(EnergyArrow, feature, x, top, bottom, upperLevel, lowerLevel,
                                   inward)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BandOverlay, marks, legends, labels, arrows)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ArrangementChoice, mouse, touch)
NLOHMANN_JSON_SERIALIZE_ENUM(ToolShells, {{ToolShells::Both, "both"},
                                          {ToolShells::Desktop, "desktop"},
                                          {ToolShells::Page, "page"}})
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LessonToolView, id, name, group, section, checkable, asks,
                                   shells)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ToolSectionView, id, name)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LessonToolsView, menuName, speedName, sections, tools,
                                   linkCopied, notSaved)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LessonToolState, enabled, checked)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Caption, part, name, text)

// A rectangle to fill, as the five numbers a canvas fills it from.
void to_json(json& j, const FillRect& r) {
    j = json::array({r.left, r.top, r.width, r.height, r.rgb});
}

void from_json(const json& j, FillRect& r) {
    r = {j.at(0), j.at(1), j.at(2), j.at(3), j.at(4)};
}

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlacementView, control, rect, pixelHeight, bevel)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ArrangementView, name, width, height, forTouch, tiles,
                                   placements)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ControlView, name, kind, parent, rect, visible, file,
                                   transparent, text, font, colour, bevel, region, role,
                                   accessibleName, accessibleDescription)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PausedMarkView, text, panel, rect, font, colour, background,
                                   edge)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ControlKeyView, name, keys)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CaptionRoomView, rect, legends)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(FixedView, language, languages, window, controls, arrangements,
                                   choice, controlsOrder, scrollMin, scrollMax, voltageTexts,
                                   bandLabelStyle, lessonTools, captionPlaces, captionRooms,
                                   pausedMark, controlKeys, captionHeights)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(StateView, frames, label1, button1, timers, scrollBar, repaints,
                                   descriptions, readingOrder, announce, bandOverlay, captions,
                                   voltageHint, labels, explanations, fullScreen, largeCaptions,
                                   tools, paused, slowdown, reducedMotion, canStepForward,
                                   canStepBack)

// A text that is not UTF-8 (a value quoted from an address, cut or not) is
// written with U+FFFD in place of each byte that is no character, rather
// than throwing: the page must get its view whatever a text holds.
std::string ToJson(const FixedView& view) {
    return json(view).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ToJson(const StateView& view) {
    return json(view).dump(-1, ' ', false, json::error_handler_t::replace);
}
