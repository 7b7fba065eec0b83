#include "control/drawlistjson.h"
#include "control/drawlistread.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace draw;

// A picture with every kind of command and every choice a command has.
List everyCommand() {
    Recorder r(360, 240);
    const Pen crisp{{0x202020}, 1, LineStyle::Solid, false};
    const Pen dashed{{0x0000FF, 128}, 1.5, LineStyle::Dashed, true};
    r.pushClip({40.5, 10, 300, 200.25});
    r.line({40, 210}, {340, 210}, crisp);
    r.polyline({{40, 20}, {100.125, 20}, {160, 180.1}, {340, 180}}, dashed);
    r.polygon({{60, 200}, {120, 120}, {180, 200}}, {0xC0DCC0}, false);
    r.polygon({{0, 0}, {1e-7, 0}, {-0.0, 3}}, {0xFFEE00, 0});
    r.fillRect({200, 50, 0.5, 30}, {0xFF0000, 200});
    r.arrow({250, 150}, {250, 60}, Pen{{0x000000}, 2, LineStyle::Solid, true});
    r.arrow({100, 230}, {106, 230}, crisp, ArrowHeads::AtBothEnds, 5, 4);
    r.popClip();
    r.text({38, 210}, MarkedText("10^{16} cm^{−3}"),
           {{Face::MsSansSerif, 11, false, false}, {0x000000}, HAlign::Right, VAlign::Middle});
    r.text({12, 120}, "Energie E (eV)",
           {{Face::MsSansSerif, 13, true, true},
            {0x333333, 254},
            HAlign::Centre,
            VAlign::Top,
            Rotation::QuarterTurn});
    r.text({200, 30}, MarkedText("E_{F,m} — φ_B"),
           {{Face::TimesNewRoman, 16, true, false}, {0x800000}, HAlign::Left, VAlign::Bottom});
    r.text({1, 1}, std::vector<TextRun>{}, {});
    return r.take();
}

TEST(DrawListJson, EveryCommandComesBackAsItWent) {
    const List list = everyCommand();
    const std::optional<List> back = DrawListFromJson(ToJson(list));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, list);
    EXPECT_EQ(ToJson(*back), ToJson(list));
}

// The points set aside, put back where "points" says, make the list's JSON
// whole, bit for bit; points already set aside stay where they are.
TEST(DrawListJson, PointsSetAsideReadBackAsTheList) {
    const List list = everyCommand();
    std::vector<double> points{12.5, -3.0}; // a list before it
    nlohmann::json j = nlohmann::json::parse(ToJson(list, &points));
    std::size_t aside = 0;
    for (nlohmann::json& c : j["commands"]) {
        if (c["kind"] != "polyline" && c["kind"] != "polygon") {
            continue;
        }
        const std::size_t at = c["points"]["at"], count = c["points"]["count"];
        ASSERT_LE(at + 2 * count, points.size());
        nlohmann::json back = nlohmann::json::array();
        for (std::size_t i = 0; i < count; ++i) {
            back.push_back({points[at + 2 * i], points[at + 2 * i + 1]});
        }
        c["points"] = back;
        aside += count;
    }
    EXPECT_EQ(aside, 3u + 4u + 3u) << "the polyline's and both polygons' points";
    EXPECT_EQ(points.size(), 2 + 2 * aside);
    EXPECT_EQ(points[0], 12.5);
    EXPECT_EQ(j, nlohmann::json::parse(ToJson(list)));
    const std::optional<List> back = DrawListFromJson(j.dump());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, list);
}

TEST(DrawListJson, WhatThePageIsToDrawRidesAlong) {
    const List list = everyCommand();
    const nlohmann::json j = nlohmann::json::parse(ToJson(list));
    ASSERT_EQ(j["commands"].size(), list.commands.size());
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const nlohmann::json& c = j["commands"][i];
        if (const auto* text = std::get_if<Text>(&list.commands[i])) {
            const TextLayout layout = LayOut(*text);
            ASSERT_EQ(c["placed"].size(), layout.runs.size());
            for (std::size_t r = 0; r < layout.runs.size(); ++r) {
                EXPECT_EQ(c["placed"][r]["text"], layout.runs[r].text);
                EXPECT_EQ(c["placed"][r]["x"], layout.runs[r].x);
                EXPECT_EQ(c["placed"][r]["y"], layout.runs[r].baseline);
                EXPECT_EQ(c["placed"][r]["font"]["pixelHeight"], layout.runs[r].font.pixelHeight);
            }
            const RectF bounds = Bounds(*text);
            EXPECT_EQ(c["bounds"],
                      (std::vector<double>{bounds.left, bounds.top, bounds.width, bounds.height}));
        }
        if (const auto* arrow = std::get_if<Arrow>(&list.commands[i])) {
            const ArrowShape shape = Shape(*arrow);
            EXPECT_EQ(c["shaft"].is_null(), !shape.hasShaft);
            ASSERT_EQ(c["headShapes"].size(), shape.heads.size());
            EXPECT_EQ(c["headShapes"][0][0],
                      (std::vector<double>{shape.heads[0][0].x, shape.heads[0][0].y}));
        }
    }
    // CSS colours, opaque or not.
    EXPECT_EQ(j["commands"][1]["pen"]["colour"], "#202020");
    EXPECT_EQ(j["commands"][2]["pen"]["colour"], "#0000ff80");
    EXPECT_EQ(j["commands"][4]["colour"], "#ffee0000");
}

TEST(DrawListJson, WhatIsNoPictureIsRefused) {
    const std::string good = ToJson(everyCommand());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* name;
        std::string json;
    };
    const std::vector<Case> cases{
        {"not JSON", "{\"width\": 3,"},
        {"not an object", "[1, 2]"},
        {"no commands", R"({"width": 3, "height": 4})"},
        {"a fractional width", R"({"width": 3.5, "height": 4, "commands": []})"},
        {"an unknown kind", replaced(R"("kind":"polygon")", R"("kind":"hexagon")")},
        {"a colour of five digits", replaced("\"#202020\"", "\"#20202\"")},
        {"a colour that is no number", replaced("\"#202020\"", "\"#20202g\"")},
        {"a point of three numbers", replaced("\"from\":[40.0,210.0]", "\"from\":[40,210,1]")},
        {"a pen without its width", replaced(",\"width\":1.0}", "}")},
        {"an unknown script", replaced("\"script\":\"super\"", "\"script\":\"raised\"")},
        {"a face the page has not", replaced("\"face\":2", "\"face\":3")},
        {"an unknown alignment", replaced("\"hAlign\":\"right\"", "\"hAlign\":\"justify\"")},
        {"a clip popped before it is pushed",
         R"({"width": 3, "height": 4, "commands": [{"kind": "popClip"}, {"kind": "pushClip", "rect": [0, 0, 1, 1]}]})"},
        {"a clip left pushed",
         R"({"width": 3, "height": 4, "commands": [{"kind": "pushClip", "rect": [0, 0, 1, 1]}]})"},
    };
    ASSERT_TRUE(DrawListFromJson(good).has_value());
    for (const Case& c : cases) {
        EXPECT_FALSE(DrawListFromJson(c.json).has_value()) << c.name;
    }
}

} // namespace
