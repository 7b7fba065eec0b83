#include "control/session.h"

#include "control/descriptions.h"
#include "control/viewjson.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The teacher's pace and the link to a moment, on the session both shells
// drive: whatever the learner pauses, steps and takes back, the simulation is
// the one a plain run straight to that tick gives.

namespace {

using namespace scenario;
using Kind = SessionEvent::Kind;

// One tick of whichever timer the simulation runs, the formation's first.
void tickWhatRuns(Simulation& sim) {
    if (sim.timer2.enabled) {
        Timer2Timer(sim);
    } else {
        ASSERT_TRUE(sim.timer1.enabled) << "no timer runs";
        Timer1Timer(sim);
    }
}

// START, and with a voltage the whole formation and the scroll bar set to it.
void startSession(Session& session, std::optional<int> voltage) {
    session.button1Click();
    if (voltage) {
        while (session.simulation().timer2.enabled) {
            session.timer2Tick();
        }
        session.setScrollBarPosition(*voltage);
    }
}

Simulation startPlain(std::optional<int> voltage) {
    Simulation sim = created();
    Button1Click(sim);
    if (voltage) {
        finishFormation(sim);
        SetScrollBarPosition(sim, *voltage);
    }
    return sim;
}

struct StepCase {
    const char* name;
    std::optional<int> voltage; // none: START only, the formation ahead
    int clockTicks;             // run by the clock before the pause
    int forward;
    int back;
};

class StepForwardAndBack : public testing::TestWithParam<StepCase> {};

TEST_P(StepForwardAndBack, EqualsARunStraightToThatTick) {
    const StepCase& c = GetParam();
    Session session;
    startSession(session, c.voltage);
    for (int tick = 0; tick < c.clockTicks; ++tick) {
        ASSERT_TRUE(session.simulation().timer2.enabled ? session.timer2Tick()
                                                        : session.timer1Tick());
    }
    session.pause();
    for (int step = 0; step < c.forward; ++step) {
        ASSERT_TRUE(session.stepForward()) << "step " << step;
    }
    for (int step = 0; step < c.back; ++step) {
        ASSERT_TRUE(session.stepBack()) << "step back " << step;
    }

    Simulation straight = startPlain(c.voltage);
    for (int tick = 0; tick < c.clockTicks + c.forward - c.back; ++tick) {
        tickWhatRuns(straight);
    }
    EXPECT_TRUE(session.simulation() == straight);
    EXPECT_TRUE(ReplayLog(session.log()) == straight) << "the log replays to the same state";
    EXPECT_EQ(session.view().label1, straight.label1Text);
    EXPECT_EQ(session.view().frames[index(Control::Image31)], straight.frame(Control::Image31));
}

INSTANTIATE_TEST_SUITE_P(
    Session, StepForwardAndBack,
    testing::Values(StepCase{"formation_five_on_two_back", std::nullopt, 0, 5, 2},
                    StepCase{"formation_back_to_START", std::nullopt, 0, 4, 4},
                    // Back over the tick that formed the contact: forming again,
                    // the scroll bar disabled once more.
                    StepCase{"formation_ended_then_back_over_its_end", std::nullopt, 0, 11, 1},
                    StepCase{"formation_half_run_by_the_clock", std::nullopt, 6, 3, 8},
                    StepCase{"current_at_0_4_V", 4, 0, 20, 7},
                    StepCase{"current_at_0_3_V_run_by_the_clock", 3, 5, 3, 6},
                    // Past the copies kept every 1024 ticks, both ways.
                    StepCase{"current_back_over_a_kept_copy", 4, 1020, 10, 9},
                    StepCase{"current_long_after_a_kept_copy", 4, 2060, 0, 20}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// What the learner did is the learner's to undo: a step back takes back
// ticks only as far as the last press of the button or change of voltage.
TEST(Session, StepBackStopsAtTheLearnersLastAction) {
    Session session;
    startSession(session, 3);
    session.pause();
    EXPECT_FALSE(session.canStepBack()) << "nothing ticked since the voltage was set";
    session.stepForward();
    session.stepForward();
    session.setScrollBarPosition(4);
    session.stepForward();
    EXPECT_TRUE(session.view().canStepBack);
    EXPECT_TRUE(session.stepBack());
    EXPECT_FALSE(session.stepBack());
    EXPECT_FALSE(session.view().canStepBack);

    Simulation straight = startPlain(3);
    Timer1Timer(straight);
    Timer1Timer(straight);
    SetScrollBarPosition(straight, 4);
    EXPECT_TRUE(session.simulation() == straight);

    session.stepForward();
    session.button1Click();
    EXPECT_FALSE(session.stepBack()) << "STOP is not taken back";
    EXPECT_EQ(session.simulation().button1Caption, Tr(kStartCaption));
}

TEST(Session, StepsOnlyWhileTheViewHoldsATimer) {
    Session session;
    EXPECT_FALSE(session.stepForward()) << "nothing runs at the start";
    session.button1Click();
    EXPECT_FALSE(session.stepForward()) << "the formation runs by itself";
    EXPECT_FALSE(session.stepBack());
    session.timer2Tick();
    EXPECT_FALSE(session.stepBack()) << "the clock would tick again at once";
    session.pause();
    EXPECT_TRUE(session.view().canStepForward);
    EXPECT_TRUE(session.view().canStepBack);
    session.resume();
    EXPECT_FALSE(session.view().canStepForward);
    EXPECT_FALSE(session.view().canStepBack);
}

// The states in which a timer runs, for the pace to act on.
struct Running {
    const char* name;
    std::optional<int> voltage;
    int timer;    // 0: Timer1, 1: Timer2
    int interval; // milliseconds at full speed
};

const std::vector<Running> kRunning{
    {"forming", std::nullopt, 1, 250},
    {"current at +0.3 V", 3, 0, 120},
    {"current at +0.4 V", 4, 0, 70},
};

TEST(Session, PauseStopsEveryTimerInTheViewAndNotInTheSimulation) {
    for (const Running& r : kRunning) {
        SCOPED_TRACE(r.name);
        Session session;
        startSession(session, r.voltage);
        ASSERT_TRUE(session.view().timers[static_cast<std::size_t>(r.timer)].enabled);
        const Simulation before = session.simulation();

        session.pause();
        EXPECT_TRUE(session.view().paused);
        EXPECT_FALSE(session.view().timers[0].enabled);
        EXPECT_FALSE(session.view().timers[1].enabled);
        EXPECT_TRUE(session.simulation() == before);
        // A clock that fires once more after the view stopped it changes nothing.
        EXPECT_FALSE(session.timer1Tick());
        EXPECT_FALSE(session.timer2Tick());
        EXPECT_TRUE(session.simulation() == before);
        EXPECT_TRUE(session.view().canStepForward);

        session.resume();
        EXPECT_FALSE(session.view().paused);
        EXPECT_EQ(session.view().timers[0], before.timer1);
        EXPECT_EQ(session.view().timers[1], before.timer2);
    }
}

TEST(Session, PauseHoldsATimerTheLearnerStartsWhilePaused) {
    Session session;
    session.pause();
    session.button1Click();
    EXPECT_TRUE(session.simulation().timer2.enabled);
    EXPECT_FALSE(session.view().timers[1].enabled);
    EXPECT_TRUE(session.stepForward());
    EXPECT_EQ(session.simulation().frame(Control::Image31).left, 403);
}

TEST(Session, SlowdownMultipliesTheViewsIntervals) {
    for (const Running& r : kRunning) {
        for (int factor : {1, 2, 4}) {
            SCOPED_TRACE(std::string(r.name) + " at 1/" + std::to_string(factor));
            Session session;
            ASSERT_TRUE(session.setSlowdown(factor));
            startSession(session, r.voltage);
            const TimerState& timer = session.view().timers[static_cast<std::size_t>(r.timer)];
            EXPECT_EQ(timer.interval, r.interval * factor);
            EXPECT_TRUE(timer.enabled);
            EXPECT_EQ(session.view().slowdown, factor);
            EXPECT_EQ(r.timer == 0 ? session.simulation().timer1.interval
                                   : session.simulation().timer2.interval,
                      r.interval);
        }
    }
    Session session;
    session.setSlowdown(2);
    for (int wrong : {0, 3, -1, 8}) {
        EXPECT_FALSE(session.setSlowdown(wrong)) << wrong;
        EXPECT_EQ(session.slowdown(), 2);
    }
}

TEST(Session, ReducedMotionLetsTheFormationRunAndTheLearnerStepTheCurrent) {
    Session session;
    session.setReducedMotion(true);
    session.button1Click();
    EXPECT_TRUE(session.view().timers[1].enabled) << "the formation runs by itself";
    EXPECT_FALSE(session.view().canStepForward);
    int ticks = 0;
    while (session.timer2Tick()) {
        ++ticks;
    }
    EXPECT_EQ(ticks, 11);
    EXPECT_TRUE(session.simulation().scrollBar.enabled);

    session.setScrollBarPosition(4);
    EXPECT_TRUE(session.simulation().timer1.enabled);
    EXPECT_FALSE(session.view().timers[0].enabled) << "the current waits for the learner";
    EXPECT_TRUE(session.view().reducedMotion);
    EXPECT_FALSE(session.view().paused);
    EXPECT_TRUE(session.view().canStepForward);
    EXPECT_FALSE(session.timer1Tick());
    EXPECT_EQ(session.simulation().WirePhase, 0);

    EXPECT_TRUE(session.stepForward());
    EXPECT_TRUE(session.stepForward());
    EXPECT_EQ(session.simulation().WirePhase, 2);
    EXPECT_TRUE(session.stepBack());
    EXPECT_EQ(session.simulation().WirePhase, 1);

    session.setReducedMotion(false);
    EXPECT_TRUE(session.view().timers[0].enabled);
    EXPECT_EQ(session.view().timers[0].interval, 70);
    EXPECT_FALSE(session.view().canStepForward);
}

class OpenAt : public testing::TestWithParam<int> {};

TEST_P(OpenAt, EqualsStartFormationAndTheScrollBarSet) {
    const int step = GetParam();
    Session session;
    // Whatever came before, the link opens its own moment.
    session.button1Click();
    session.timer2Tick();
    session.pause();
    session.openAt(step);

    Simulation straight = formed();
    SetScrollBarPosition(straight, step);
    EXPECT_TRUE(session.simulation() == straight);
    EXPECT_TRUE(ReplayLog(session.log()) == straight);
    EXPECT_TRUE(session.view().announce.empty()) << "an opened state is the first one";
    EXPECT_TRUE(session.paused()) << "the pace stays";
    EXPECT_FALSE(session.canStepBack()) << "the formation before it was never shown";
}

INSTANTIATE_TEST_SUITE_P(Session, OpenAt, testing::Values(-15, -20, 0, 2, 3, 4, 9, -30),
                         [](const testing::TestParamInfo<int>& info) {
                             const int p = info.param;
                             return (p < 0 ? "minus_" : "plus_") + std::to_string(p < 0 ? -p : p);
                         });

// The simulation's own repaint counts start over with a replay, so they may
// come out equal to the ones before though the picture differs; the view's
// must change all the same.
TEST(Session, ReplacedStatesAskForARepaint) {
    Session session;
    session.openAt(-15);
    const auto atMinus15 = session.view().repaints;
    session.openAt(-14);
    EXPECT_NE(session.view().repaints[0], atMinus15[0]);
    EXPECT_NE(session.view().repaints[1], atMinus15[1]);

    Session forming;
    forming.button1Click();
    forming.pause();
    ASSERT_TRUE(forming.stepForward());
    const auto afterStep = forming.view().repaints;
    ASSERT_TRUE(forming.stepBack());
    EXPECT_NE(forming.view().repaints[0], afterStep[0]);
}

TEST(Session, TicksAreLoggedAsRuns) {
    Session session;
    startSession(session, 4);
    for (int tick = 0; tick < 5000; ++tick) {
        session.timer1Tick();
    }
    const std::vector<SessionEvent> expected{
        {Kind::Button1Click, 0},
        {Kind::Timer2Tick, 11},
        {Kind::ScrollBarPosition, 4},
        {Kind::Timer1Tick, 5000},
    };
    EXPECT_EQ(session.log(), expected);
}

TEST(Session, ThePaceReachesTheJson) {
    Session session;
    session.setSlowdown(4);
    session.setReducedMotion(true);
    session.button1Click();
    session.pause();
    const std::string json = ToJson(session.view());
    for (const char* field : {"\"paused\":true", "\"slowdown\":4", "\"reducedMotion\":true",
                              "\"canStepForward\":true", "\"canStepBack\":false"}) {
        EXPECT_NE(json.find(field), std::string::npos) << field;
    }
}

// What each lesson tool shows follows the session, for both shells' menus:
// one row per thing the learner does, the tools it turns on or off.
struct ToolCase {
    const char* name;
    std::function<void(Session&)> act;
    std::set<std::string> checked;  // every checkable tool on afterwards
    std::set<std::string> disabled; // every tool that cannot be used
};

class LessonToolsFollow : public testing::TestWithParam<ToolCase> {};

TEST_P(LessonToolsFollow, TheSession) {
    Session session;
    GetParam().act(session);
    const LessonToolsView tools = MakeLessonToolsView();
    const std::vector<LessonToolState>& now = session.view().tools;
    ASSERT_EQ(now.size(), tools.tools.size());
    std::set<std::string> checked, disabled;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const LessonToolView& tool = tools.tools[i];
        EXPECT_TRUE(tool.checkable || !now[i].checked) << tool.id << " is checked but no switch";
        if (now[i].checked) {
            checked.insert(tool.id);
        }
        if (!now[i].enabled) {
            disabled.insert(tool.id);
        }
    }
    // The lesson's session is the lesson screen's: its choice of screen is always made.
    std::set<std::string> expected = GetParam().checked;
    expected.insert("screenLesson");
    EXPECT_EQ(checked, expected);
    EXPECT_EQ(disabled, GetParam().disabled);
}

INSTANTIATE_TEST_SUITE_P(
    Session, LessonToolsFollow,
    testing::Values(ToolCase{"at the start", [](Session&) {}, {"speed1"}, {"back", "forward"}},
                    ToolCase{"paused while forming",
                             [](Session& s) {
                                 s.button1Click();
                                 s.pause();
                             },
                             {"pause", "speed1"},
                             {"back"}},
                    ToolCase{"a tick stepped",
                             [](Session& s) {
                                 s.button1Click();
                                 s.pause();
                                 s.stepForward();
                             },
                             {"pause", "speed1"},
                             {}},
                    ToolCase{"quarter speed",
                             [](Session& s) { s.setSlowdown(4); },
                             {"speed4"},
                             {"back", "forward"}},
                    ToolCase{"labels, explanations and full screen on",
                             [](Session& s) {
                                 s.setLabelsShown(true);
                                 s.setExplanationsShown(true);
                                 s.setFullScreen(true);
                             },
                             {"speed1", "labels", "explanations", "fullScreen"},
                             {"back", "forward"}}),
    [](const testing::TestParamInfo<ToolCase>& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// Each tool once, each in a section the desktop has a menu for, and a group
// only of switches.
TEST(LessonTools, EveryToolHasOneIdAndASection) {
    const LessonToolsView view = MakeLessonToolsView();
    std::set<std::string> sections, ids;
    for (const ToolSectionView& section : view.sections) {
        sections.insert(section.id);
    }
    for (std::size_t i = 0; i < view.tools.size(); ++i) {
        const LessonToolView& tool = view.tools[i];
        EXPECT_TRUE(ids.insert(tool.id).second) << tool.id;
        EXPECT_TRUE(sections.contains(tool.section)) << tool.id;
        EXPECT_TRUE(tool.group.empty() || tool.checkable) << tool.id;
        EXPECT_EQ(LessonToolIndex(tool.id), int(i));
        EXPECT_FALSE(tool.name.empty());
    }
    EXPECT_EQ(LessonToolIndex("nothing"), -1);
}

// The explanations, while on, are the pictures' descriptions in reading
// order, each under its picture's name; the overlay is made only while the
// labels are on.
TEST(Session, TheSwitchesBringTheirParts) {
    Session session;
    startSession(session, -15);
    EXPECT_TRUE(session.view().captions.empty());
    EXPECT_TRUE(session.view().bandOverlay.labels.empty());
    session.setExplanationsShown(true);
    session.setLabelsShown(true);
    const StateView& view = session.view();
    EXPECT_FALSE(view.bandOverlay.labels.empty());
    ASSERT_EQ(view.captions.size(), view.readingOrder.size() - 1) << "the controls say nothing";
    std::size_t next = 0;
    for (int part : view.readingOrder) {
        const std::string& words = view.descriptions[std::size_t(part)];
        if (words.empty()) {
            continue;
        }
        ASSERT_LT(next, view.captions.size());
        EXPECT_EQ(view.captions[next].part, part);
        EXPECT_EQ(view.captions[next].text, words);
        EXPECT_EQ(view.captions[next].name, AccessibleName(controlLayout()[std::size_t(part)].id));
        ++next;
    }
    session.setExplanationsShown(false);
    EXPECT_TRUE(session.view().captions.empty());
}

} // namespace
