/*
 * Drives an ExploreSession through its handlers and checks the view and figures it gives
 * afterwards. A contact is apart, forming or formed, and the voltage can be chosen only in the
 * last of these; pressStart, tick, the pause and step handlers and openAt move between them.
 * Handlers such as choose and tick return false when they refuse an action or nothing changes, so
 * many tests check that answer as well as the state. No real clock runs: the tests call tick
 * themselves, as the view's timer would have it done.
 */
#include "control/exploresession.h"

#include <gtest/gtest.h>

#include <string>

// The Explore screen's handlers in the order a learner meets them: the
// materials apart, START, the formation's ticks, the voltage, STOP, and the
// teacher's pace over the formation.

namespace {

// The reference points into the view's own list, so the view has to outlive it. An unknown id
// throws, which ends the test with the id in the message instead of reading a control that is not
// there.
const ExploreControl& controlOf(const ExploreView& view, std::string_view id) {
    for (const ExploreControl& c : view.controls) {
        if (c.id == id) {
            return c;
        }
    }
    throw std::runtime_error("no control " + std::string(id));
}

// Ticks until tick() returns false, which it does once the contact is formed, so the helper needs
// no tick count of its own. The session comes back formed, with the default materials and no
// voltage.
ExploreSession formed() {
    ExploreSession s;
    s.pressStart();
    while (s.tick()) {
    }
    return s;
}

TEST(ExploreSession, StartsApartWithTheVoltageDisabledAndSaysWhy) {
    ExploreSession s;
    const ExploreView& v = s.view();
    EXPECT_FALSE(v.formed);
    EXPECT_FALSE(v.forming);
    EXPECT_EQ(v.settings, ContactSettings{});
    const ExploreControl& voltage = controlOf(v, "voltage");
    EXPECT_FALSE(voltage.enabled);
    EXPECT_NE(voltage.accessibleDescription.find("START"), std::string::npos);
    EXPECT_FALSE(v.timer.enabled);
    EXPECT_TRUE(v.announcement.empty()) << "the first view is no news";
    EXPECT_FALSE(s.choose("voltage", -75)) << "no voltage across materials apart";
    EXPECT_EQ(s.view().settings.voltageStep, 0);
    EXPECT_FALSE(s.tick()) << "no clock runs before START";
}

TEST(ExploreSession, StartFormsTheContactOverTheTicksAtZeroVolts) {
    ExploreSession s;
    ASSERT_TRUE(s.pressStart());
    EXPECT_TRUE(s.view().forming);
    EXPECT_TRUE(s.view().timer.enabled);
    EXPECT_EQ(s.view().timer.interval, kExploreTickInterval);
    EXPECT_EQ(controlOf(s.view(), "start").valueText, "STOP");
    EXPECT_FALSE(controlOf(s.view(), "voltage").enabled) << "not while forming";
    // Runs all ticks but the last and expects the contact to be still forming after each one. The
    // single tick after the loop must then finish it, which pins the formation to exactly
    // kExploreFormationTicks.
    for (int tick = 1; tick < kExploreFormationTicks; ++tick) {
        ASSERT_TRUE(s.tick());
        EXPECT_TRUE(s.view().forming) << tick;
    }
    ASSERT_TRUE(s.tick());
    const ExploreView& v = s.view();
    EXPECT_TRUE(v.formed);
    EXPECT_FALSE(v.forming);
    EXPECT_FALSE(v.timer.enabled);
    EXPECT_TRUE(controlOf(v, "voltage").enabled);
    EXPECT_NE(v.announcement.find(v.verdict), std::string::npos);
    EXPECT_FALSE(s.tick()) << "the clock's late tick is dropped";
    EXPECT_TRUE(s.choose("voltage", -75));
    EXPECT_EQ(s.figures().settings.voltageStep, -75);
    // A voltage step is 0.02 V, so step −75 is −75 × 0.02 = −1.5 V.
    EXPECT_DOUBLE_EQ(s.figures().operatingPoint.voltage, -1.5);
}

TEST(ExploreSession, FormationFractionRunsFromApartToFormed) {
    ExploreState state;
    EXPECT_EQ(FormationFraction(state), 0.0);
    state.forming = true;
    state.formationTick = 3;
    EXPECT_DOUBLE_EQ(FormationFraction(state), 3.0 / kExploreFormationTicks);
    // formationTick stays at 3 here: once the contact is formed the fraction is 1 whatever the
    // tick count says.
    state.forming = false;
    state.formed = true;
    EXPECT_EQ(FormationFraction(state), 1.0);
}

TEST(ExploreSession, StopReturnsToTheMaterialsApartFromEitherState) {
    // Three ticks stop the session while the contact is forming, the full count after it has
    // formed.
    for (const int ticks : {3, kExploreFormationTicks}) {
        SCOPED_TRACE(ticks);
        ExploreSession s;
        s.pressStart();
        for (int i = 0; i < ticks; ++i) {
            s.tick();
        }
        // The voltage can be set only in the formed case. Setting it to 20 first means that the 0
        // expected below shows STOP clearing it, not a value that was 0 all along.
        if (s.view().formed) {
            s.choose("voltage", 20);
        }
        ASSERT_TRUE(s.pressStart());
        const ExploreView& v = s.view();
        EXPECT_FALSE(v.formed);
        EXPECT_FALSE(v.forming);
        EXPECT_EQ(v.settings.voltageStep, 0);
        EXPECT_FALSE(controlOf(v, "voltage").enabled);
        EXPECT_EQ(controlOf(v, "start").valueText, "START");
        EXPECT_FALSE(v.announcement.empty());
    }
}

// One change made through a control. The value is what the control takes: a position in its list
// of options, or a step for the doping.
struct SettingChange {
    const char* name;
    const char* control;
    std::int32_t value;
    ContactSettings expected; // from the defaults
};

TEST(ExploreSession, ASettingChangedKeepsTheContactAsItWasAndRecomputes) {
    ContactSettings gold = {}, germanium = {}, nType = {}, doped = {};
    gold.metal = Metal::Au;
    germanium.semiconductor = Semiconductor::Ge;
    nType.type = DopingType::N;
    doped.dopingIndex = 33;
    // Metal 6 is gold, counting from 0 in the control's list. Doping step 20 is 10^16 and a step
    // is a tenth of a decade, so step 33 is 10^(16 + 1.3) = 10^17.3.
    const std::vector<SettingChange> rows{
        {"gold", "metal", 6, gold},
        {"germanium", "semiconductor", 1, germanium},
        {"n-type", "type", 0, nType},
        {"10^17.3", "doping", 33, doped},
    };
    for (const SettingChange& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool contact : {false, true}) {
            ExploreSession s = contact ? formed() : ExploreSession();
            if (contact) {
                ASSERT_TRUE(s.choose("voltage", -50));
            }
            ASSERT_TRUE(s.choose(row.control, row.value));
            ContactSettings expected = row.expected;
            // Apart, the voltage stays at 0. In contact, the −50 chosen beforehand has to survive
            // the change of material, type or doping.
            expected.voltageStep = contact ? -50 : 0;
            EXPECT_EQ(s.view().settings, expected);
            EXPECT_EQ(s.view().formed, contact);
            EXPECT_EQ(s.figures().settings, expected) << "the figures follow at once";
            EXPECT_EQ(s.figures().doping, ComputeContact(expected).doping);
            EXPECT_FALSE(s.choose(row.control, row.value)) << "the same value again";
            EXPECT_TRUE(s.view().announcement.empty());
        }
    }
}

// The session starts formed so that the voltage is enabled and its two values are refused for
// their range alone. The numbers lie just outside the ranges: metals run from 0 to 8, doping from
// 0 to 40 and voltage from −100 to 30. START is a button and takes no value through choose, and an
// unknown id is refused rather than thrown on.
TEST(ExploreSession, ValuesOutsideTheControlsChangeNothing) {
    ExploreSession s = formed();
    const ContactSettings before = s.view().settings;
    for (const auto& [id, value] :
         std::vector<std::pair<const char*, std::int32_t>>{{"metal", 9},
                                                           {"metal", -1},
                                                           {"semiconductor", 3},
                                                           {"type", 2},
                                                           {"doping", 41},
                                                           {"doping", -1},
                                                           {"voltage", 31},
                                                           {"voltage", -101},
                                                           {"start", 0},
                                                           {"nothing", 0}}) {
        EXPECT_FALSE(s.choose(id, value)) << id << " " << value;
    }
    EXPECT_EQ(s.view().settings, before);
}

TEST(ExploreSession, PauseHoldsTheFormationAndStepsItEitherWay) {
    ExploreSession s;
    s.pressStart();
    s.tick();
    s.pause();
    EXPECT_FALSE(s.view().timer.enabled);
    EXPECT_TRUE(s.view().pace.canStepForward);
    EXPECT_TRUE(s.view().pace.canStepBack);
    EXPECT_FALSE(s.tick()) << "a paused clock's tick is dropped";
    // One tick has passed, so the count goes 1, 2, 1, 0 over these three steps. The next step back
    // is refused, and at 0 the session is still forming, not apart, so the full number of steps is
    // needed to form the contact.
    ASSERT_TRUE(s.stepForward());
    ASSERT_TRUE(s.stepBack());
    ASSERT_TRUE(s.stepBack());
    EXPECT_FALSE(s.stepBack()) << "never behind START";
    EXPECT_TRUE(s.view().forming);
    for (int tick = 0; tick < kExploreFormationTicks; ++tick) {
        ASSERT_TRUE(s.stepForward()) << tick;
    }
    EXPECT_TRUE(s.view().formed);
    EXPECT_FALSE(s.stepForward()) << "nothing left to step";
    // Taking back the last tick undoes the contact itself, so the voltage is disabled again until
    // that tick is repeated.
    EXPECT_TRUE(s.stepBack()) << "the last tick taken back";
    EXPECT_TRUE(s.view().forming);
    EXPECT_FALSE(controlOf(s.view(), "voltage").enabled);
    s.resume();
    EXPECT_TRUE(s.view().timer.enabled);
    EXPECT_FALSE(s.view().pace.canStepBack) << "steps back only while held";
}

TEST(ExploreSession, AnActionEndsWhatAStepBackTakesBack) {
    ExploreSession s = formed();
    s.pause();
    EXPECT_TRUE(s.view().pace.canStepBack);
    // Choosing a metal drops the ticks that could be taken back but leaves the contact formed, so
    // stepBack has nothing to undo even though the session is still paused.
    s.choose("metal", 6);
    EXPECT_FALSE(s.view().pace.canStepBack);
    EXPECT_FALSE(s.stepBack());
    EXPECT_TRUE(s.view().formed);
}

TEST(ExploreSession, SlowdownStretchesTheClock) {
    ExploreSession s;
    s.pressStart();
    // The interval is worked out from the base each time: 4 after 2 gives four times the base, not
    // eight. Ending on 1 gives the refused factor 3 a known value to leave in place.
    for (const int factor : {2, 4, 1}) {
        ASSERT_TRUE(s.setSlowdown(factor));
        EXPECT_EQ(s.view().timer.interval, kExploreTickInterval * factor);
    }
    EXPECT_FALSE(s.setSlowdown(3));
    EXPECT_EQ(s.view().pace.slowdown, 1);
}

TEST(ExploreSession, SwitchesReachTheViewAndTheTools) {
    ExploreSession s;
    s.setLabelsShown(true);
    s.setExplanationsShown(true);
    s.setFullScreen(true);
    s.setReducedMotion(true);
    const ExploreView& v = s.view();
    EXPECT_TRUE(v.switches.labels && v.switches.explanations && v.switches.fullScreen);
    EXPECT_TRUE(v.pace.reducedMotion);
    EXPECT_FALSE(v.captions.empty());
    const LessonToolsView tools = MakeLessonToolsView();
    // The loop below indexes the view's tools with LessonToolIndex, so the test stops here if the
    // two lists differ in length.
    ASSERT_EQ(v.tools.size(), tools.tools.size());
    for (const char* id : {"labels", "explanations", "fullScreen", "screenExplore"}) {
        EXPECT_TRUE(v.tools[static_cast<std::size_t>(LessonToolIndex(id))].checked) << id;
    }
    EXPECT_FALSE(v.tools[static_cast<std::size_t>(LessonToolIndex("screenLesson"))].checked);
    s.setExplanationsShown(false);
    EXPECT_TRUE(s.view().captions.empty());
}

TEST(ExploreSession, TheLinkOpensTheSameState) {
    for (const bool contact : {false, true}) {
        ExploreSession s = contact ? formed() : ExploreSession();
        s.choose("metal", 6);
        s.choose("type", 0);
        s.choose("doping", 25);
        // Refused while the materials are apart, so that pass links to 0 V and the other to step
        // −76. The answer is left unchecked because it differs between the passes.
        s.choose("voltage", -76);
        s.setLabelsShown(true);
        const MomentReading reading = ReadMomentQuery(s.view().link);
        ASSERT_TRUE(reading.problems.empty()) << s.view().link;
        EXPECT_EQ(reading.moment.screen, Screen::Explore);
        ExploreSession opened;
        opened.openAt(reading.moment.contact, reading.moment.contactFormed);
        opened.setLabelsShown(reading.moment.labels);
        EXPECT_EQ(opened.view().settings, s.view().settings) << s.view().link;
        EXPECT_EQ(opened.view().formed, contact);
        // The same link written again from the opened session shows that nothing the link carries
        // was lost in reading it.
        EXPECT_EQ(opened.view().link, s.view().link);
    }
}

TEST(ExploreSession, OpenedAtASettingAnnouncesNothing) {
    ExploreSession s;
    ContactSettings w;
    w.metal = Metal::W;
    w.type = DopingType::N;
    w.voltageStep = -100;
    s.openAt(w, true);
    EXPECT_TRUE(s.view().formed);
    EXPECT_EQ(s.view().settings, w);
    EXPECT_TRUE(s.view().announcement.empty());
    // The settings passed in still hold step −100; openAt itself drops the voltage when the
    // contact is not formed.
    s.openAt(w, false);
    EXPECT_EQ(s.view().settings.voltageStep, 0) << "apart, no voltage";
}

TEST(ExploreSession, ANewVoltageAnnouncesTheCurrent) {
    ExploreSession s = formed();
    s.choose("voltage", 15);
    const std::string& said = s.view().announcement;
    // Takes the last read-out to be the current, so the order of the read-outs matters to this
    // test.
    EXPECT_NE(said.find(s.view().readOuts.back().value), std::string::npos) << said;
    s.setLabelsShown(true);
    EXPECT_TRUE(s.view().announcement.empty()) << "a switch is not news to hear";
}

} // namespace
