#include "control/session.h"
#include "control/viewdelta.h"
#include "control/viewjson.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A shell that showed one state view and applies the delta to the next shows
// that next view exactly, over a whole lesson: the formation, the voltage
// stepped both ways with the labels and the explanations on, the current at
// +0.3 V and +0.4 V, a pause with steps back and forth, and STOP. The page
// applies the delta as the binding hands it over (the changed members as
// JSON, the frames as numbers): that too gives the next view's JSON.

namespace {

struct Step {
    std::string name;
    std::function<void(Session&)> act;
};

std::vector<Step> lesson() {
    std::vector<Step> steps;
    const auto repeat = [&](const std::string& name, int times, std::function<void(Session&)> act) {
        for (int n = 0; n < times; ++n) {
            steps.push_back({name + " " + std::to_string(n + 1), act});
        }
    };
    steps.push_back({"START", [](Session& s) { s.button1Click(); }});
    repeat("formation tick", 14, [](Session& s) { s.timer2Tick(); });
    steps.push_back({"labels on", [](Session& s) { s.setLabelsShown(true); }});
    steps.push_back({"explanations on", [](Session& s) { s.setExplanationsShown(true); }});
    for (int step : {-1, -5, -15, -20, -10, 0, 2}) {
        steps.push_back({"bias step " + std::to_string(step),
                         [step](Session& s) { s.setScrollBarPosition(step); }});
    }
    steps.push_back({"labels off", [](Session& s) { s.setLabelsShown(false); }});
    steps.push_back({"+0.3 V", [](Session& s) { s.setScrollBarPosition(3); }});
    repeat("current tick at +0.3 V", 40, [](Session& s) { s.timer1Tick(); });
    steps.push_back({"+0.4 V", [](Session& s) { s.setScrollBarPosition(4); }});
    repeat("current tick at +0.4 V", 60, [](Session& s) { s.timer1Tick(); });
    steps.push_back({"pause", [](Session& s) { s.pause(); }});
    repeat("step forward", 3, [](Session& s) { s.stepForward(); });
    repeat("step back", 2, [](Session& s) { s.stepBack(); });
    steps.push_back({"resume", [](Session& s) { s.resume(); }});
    steps.push_back({"explanations off", [](Session& s) { s.setExplanationsShown(false); }});
    steps.push_back({"STOP", [](Session& s) { s.button1Click(); }});
    steps.push_back({"START again", [](Session& s) { s.button1Click(); }});
    return steps;
}

TEST(ViewDelta, AppliedToTheViewShownGivesEveryLaterView) {
    Session session;
    StateView shown = session.view();
    nlohmann::json page = nlohmann::json::parse(ToJson(shown));
    bool currentFlowed = false;
    for (const Step& step : lesson()) {
        step.act(session);
        const StateView& now = session.view();
        const ViewDelta delta = Diff(shown, now);
        Apply(shown, delta);
        ASSERT_EQ(ToJson(shown), ToJson(now)) << step.name;

        JsonWriter w;
        w.beginObject();
        WriteChangedMembers(w, delta);
        w.endObject();
        const nlohmann::json changed = nlohmann::json::parse(w.take());
        for (const auto& [name, value] : changed.items()) {
            page[name] = value;
        }
        for (const FrameChange& f : delta.frames) {
            page["frames"][static_cast<std::size_t>(f.index)] = {
                {"left", f.frame.left}, {"top", f.frame.top}, {"visible", f.frame.visible}};
        }
        ASSERT_EQ(page, nlohmann::json::parse(ToJson(now))) << step.name;

        // While the current flows, a tick moves sprites and nothing else.
        if (step.name.starts_with("current tick at +0.4 V") &&
            step.name != "current tick at +0.4 V 1") {
            EXPECT_FALSE(delta.frames.empty()) << step.name;
            EXPECT_TRUE(delta.members.empty()) << step.name;
            currentFlowed = true;
        }
    }
    EXPECT_TRUE(currentFlowed);
}

TEST(ViewDelta, BetweenEqualViewsIsEmptyAndFromNothingCarriesEverything) {
    Session session;
    session.button1Click();
    const StateView& now = session.view();
    EXPECT_TRUE(Diff(now, now).empty());

    StateView blank;
    const ViewDelta all = Diff(blank, now);
    EXPECT_EQ(all.frames.size(), now.frames.size());
    Apply(blank, all);
    EXPECT_EQ(ToJson(blank), ToJson(now));
}

} // namespace
