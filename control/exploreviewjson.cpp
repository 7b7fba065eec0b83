#include "exploreviewjson.h"

#include "drawlistjson.h"

#include <nlohmann/json.hpp>

#include <array>

using nlohmann::json;

namespace {

constexpr std::array<const char*, kExplorePartCount> kPartNames{
    "before", "bands", "carriers", "characteristic", "controls", "readOuts"};
constexpr std::array<const char*, 3> kControlKinds{"choice", "steps", "button"};
constexpr std::array<const char*, 3> kScripts{"normal", "sub", "super"};

template <typename Enum, std::size_t N>
const char* nameOf(const std::array<const char*, N>& names, Enum value) {
    return names[static_cast<std::size_t>(value)];
}

json rect(const Rect& r) {
    return {{"left", r.left}, {"top", r.top}, {"width", r.width}, {"height", r.height}};
}

json control(const ExploreControl& c) {
    json options = json::array();
    for (const ExploreOption& o : c.options) {
        options.push_back({{"id", o.id}, {"text", o.text}});
    }
    return {{"id", c.id},
            {"kind", nameOf(kControlKinds, c.kind)},
            {"label", c.label},
            {"options", options},
            {"min", c.min},
            {"max", c.max},
            {"value", c.value},
            {"valueText", c.valueText},
            {"enabled", c.enabled},
            {"accessibleName", c.accessibleName},
            {"accessibleDescription", c.accessibleDescription}};
}

json readOut(const ExploreReadOut& r) {
    json name = json::array();
    for (const draw::TextRun& run : r.name) {
        name.push_back({{"text", run.text}, {"script", nameOf(kScripts, run.script)}});
    }
    return {{"id", r.id}, {"name", name}, {"value", r.value}, {"accessibleText", r.accessibleText}};
}

json settings(const ContactSettings& s) {
    return {{"metal", NameOf(s.metal)},
            {"semiconductor", NameOf(s.semiconductor)},
            {"type", NameOf(s.type)},
            {"dopingIndex", s.dopingIndex},
            {"voltageStep", s.voltageStep}};
}

std::string dumped(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A picture's list is written by its own writer and set into the text as it
// comes, rather than read back into a tree only to be written again.
std::string picture(const ExplorePicture& p) {
    std::string out = dumped(
        {{"part", nameOf(kPartNames, p.part)}, {"name", p.name}, {"description", p.description}});
    out.pop_back();
    return out + ",\"list\":" + ToJson(p.list) + '}';
}

} // namespace

std::string ToJson(const ExploreView& view) {
    json j;
    j["settings"] = settings(view.settings);
    j["formed"] = view.formed;
    j["forming"] = view.forming;
    j["controls"] = json::array();
    for (const ExploreControl& c : view.controls) {
        j["controls"].push_back(control(c));
    }
    j["verdict"] = view.verdict;
    j["readOuts"] = json::array();
    for (const ExploreReadOut& r : view.readOuts) {
        j["readOuts"].push_back(readOut(r));
    }
    j["captions"] = json::array();
    for (const Caption& c : view.captions) {
        j["captions"].push_back({{"part", nameOf(kPartNames, static_cast<ExplorePart>(c.part))},
                                 {"name", c.name},
                                 {"text", c.text}});
    }
    j["timer"] = {{"interval", view.timer.interval}, {"enabled", view.timer.enabled}};
    const Pace& p = view.pace;
    j["pace"] = {{"paused", p.paused},
                 {"slowdown", p.slowdown},
                 {"reducedMotion", p.reducedMotion},
                 {"canStepForward", p.canStepForward},
                 {"canStepBack", p.canStepBack}};
    const Switches& s = view.switches;
    j["switches"] = {{"labels", s.labels},
                     {"explanations", s.explanations},
                     {"fullScreen", s.fullScreen},
                     {"largeCaptions", s.largeCaptions}};
    j["arrangement"] = view.arrangement;
    j["link"] = view.link;
    j["announcement"] = view.announcement;
    j["tools"] = json::array();
    for (const LessonToolState& t : view.tools) {
        j["tools"].push_back({{"enabled", t.enabled}, {"checked", t.checked}});
    }
    std::string out = dumped(j);
    out.pop_back();
    out += ",\"pictures\":[";
    for (std::size_t i = 0; i < view.pictures.size(); ++i) {
        out += (i == 0 ? "" : ",") + picture(view.pictures[i]);
    }
    return out + "]}";
}

std::string ToJson(const ExploreFixedView& view) {
    json arrangements = json::array();
    for (const ExploreArrangementView& a : view.arrangements) {
        json parts = json::object();
        for (std::size_t i = 0; i < kExplorePartCount; ++i) {
            parts[kPartNames[i]] = rect(a.parts[i]);
        }
        arrangements.push_back({{"name", a.name},
                                {"width", a.width},
                                {"height", a.height},
                                {"forTouch", a.forTouch},
                                {"parts", parts},
                                {"captions", rect(a.captions)},
                                {"fold", a.fold}});
    }
    json touch = json::array();
    for (const ArrangementBound& b : view.choice.touch) {
        touch.push_back({{"below", b.below}, {"arrangement", b.arrangement}});
    }
    return dumped({{"name", view.name},
                   {"arrangements", arrangements},
                   {"choice", {{"mouse", view.choice.mouse}, {"touch", touch}}}});
}
