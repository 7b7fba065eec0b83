/*
 * Checks the Czech texts that tell a listener what the pictures show, by comparing exact strings.
 * A table pairs each simulation state with the texts expected in it; a helper drives a new
 * simulation into that state through the same handlers the user triggers, and one test compares
 * the band diagram, circuit, characteristic and concentration graph. Separate tests cover what
 * needs no state: graph texts that stay the same in two very different states, accessible names,
 * the voltage text and the fixed descriptions of the control and the window.
 */
#include "control/descriptions.h"

#include "scenario.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using C = Control;
using namespace scenario;

// What a listener hears of the concentration graph shown.
constexpr const char* kSeparatedGraph =
    "Kov a polovodič jsou oddělené: koncentrace děr je v celém polovodiči stejná.";
constexpr const char* kEquilibriumGraph =
    "Rovnováha: u rozhraní díry chybí, ochuzená vrstva končí u x = 0,80 µm.";
// Expected at -0.5 V with Image37, while kLargeReverseGraph is expected at -1.5 V with Image38, so
// the table samples one position on each side of the 1 V limit and not the limit itself.
constexpr const char* kSmallReverseGraph = "Malé závěrné napětí (do 1 V): ochuzená vrstva se "
                                           "rozšířila, končí u x = 0,96 µm.";
constexpr const char* kLargeReverseGraph = "Velké závěrné napětí (nad 1 V): ochuzená vrstva je "
                                           "nejširší, končí u x = 0,98 µm.";
// The edge is at 0,80 as in equilibrium, yet the picture is a different control (Image34, not
// Image33), so the two texts must stay distinct.
constexpr const char* kForward01Graph = "Propustné napětí 0,1 V: průběh jako v rovnováze, "
                                        "ochuzená vrstva končí u x = 0,80 µm.";
constexpr const char* kForward02Graph =
    "Propustné napětí 0,2 V: ochuzená vrstva se zúžila, končí u x = 0,72 µm.";
// One text covers two voltages because the rows for 0.3 V and 0.4 V both expect the same graph,
// Image36.
constexpr const char* kCurrentGraph =
    "Propustné napětí 0,3 až 0,4 V: ochuzená vrstva je nejužší, končí u x = 0,63 µm.";

// Shared by the idle row and both stopped rows: after STOP the band diagram must read exactly as
// if the contact had never formed.
constexpr const char* kSeparatedBands =
    "Kov vlevo a polovodič typu P vpravo jsou od sebe oddělené; pásy polovodiče jsou rovné.";
constexpr const char* kIdleCircuit = "Zdroj je bez napětí, obvodem neteče proud.";
// Expected wherever the position is 0, including during and after formation. The stopped rows
// can't use it, because their marker stays at the last voltage.
constexpr const char* kOriginMarker = "Pracovní bod v počátku, 0,0 V: proud neteče.";

// Both markers are compared for equality in reach() and are never run as tick counts, so they must
// stay outside the real counts in the table, here 1 and 5.
constexpr int kNoStart = -1;
constexpr int kFormed = 99;

// A state reached through the handlers, and what each picture says in it.
struct Row {
    const char* name;
    int formationTicks; // after START; kNoStart: never started, kFormed: to the end
    // In tenths of a volt, so -15 is -1.5 V. This field and currentTicks take effect only when
    // formationTicks is kFormed; in the other rows reach() ignores them.
    int position;       // set once the contact has formed
    int currentTicks;   // Timer1 ticks at that position
    bool stop;          // STOP pressed at the end
    const char* band;
    const char* circuit;
    const char* characteristic;
    // The control that ShownConcentrationGraph() must return in this state; graphText is the
    // description expected of that same control.
    Control graph;
    const char* graphText;
};

// The two forming rows differ from idle only in the band text: after 1 tick the electron is still
// on its way, after 5 it has crossed. The array size is written out, so deleting a row without
// lowering it leaves a zero-filled row with null texts, while an extra row doesn't compile.
const std::array<Row, 12> kRows{{
    {"idle", kNoStart, 0, 0, false, kSeparatedBands, kIdleCircuit, kOriginMarker, C::Image32,
     kSeparatedGraph},
    {"forming, electron on its way", 1, 0, 0, false,
     "Vzniká kontakt: elektron z kovu míří k rozhraní s polovodičem; pásy jsou zatím rovné.",
     kIdleCircuit, kOriginMarker, C::Image32, kSeparatedGraph},
    {"forming, electron has crossed", 5, 0, 0, false,
     "Vzniká kontakt: elektron přešel do polovodiče k díře, pásy se u rozhraní ohýbají a roste "
     "ochuzená vrstva.",
     kIdleCircuit, kOriginMarker, C::Image32, kSeparatedGraph},
    {"formed, equilibrium", kFormed, 0, 0, false,
     "Rovnováha, napětí 0,0 V: pásy jsou u rozhraní ohnuté a u rozhraní je ochuzená vrstva bez "
     "děr (zeleně).",
     kIdleCircuit, kOriginMarker, C::Image33, kEquilibriumGraph},
    {"small reverse −0.5 V", kFormed, -5, 0, false,
     "Závěrné napětí -0,5 V: pásy jsou u rozhraní ohnuté víc než v rovnováze a ochuzená vrstva "
     "(zeleně) je širší.",
     "Zdroj v závěrném směru (-0,5 V): kov je na kladném pólu, polovodič na záporném; proud "
     "téměř neteče.",
     "Pracovní bod na závěrné větvi při -0,5 V: teče jen nepatrný závěrný proud.", C::Image37,
     kSmallReverseGraph},
    {"large reverse −1.5 V", kFormed, -15, 0, false,
     "Závěrné napětí -1,5 V: pásy jsou u rozhraní ohnuté víc než v rovnováze a ochuzená vrstva "
     "(zeleně) je širší.",
     "Zdroj v závěrném směru (-1,5 V): kov je na kladném pólu, polovodič na záporném; proud "
     "téměř neteče.",
     "Pracovní bod na závěrné větvi při -1,5 V: teče jen nepatrný závěrný proud.", C::Image38,
     kLargeReverseGraph},
    {"forward 0.1 V", kFormed, 1, 0, false,
     "Propustné napětí 0,1 V: pásy jsou ohnuté méně než v rovnováze a ochuzená vrstva (zeleně) "
     "je užší.",
     "Zdroj v propustném směru (0,1 V): kov je na záporném pólu, polovodič na kladném; proud je "
     "zanedbatelný.",
     "Pracovní bod na propustné větvi při 0,1 V: proud je zatím zanedbatelný.", C::Image34,
     kForward01Graph},
    {"forward 0.2 V", kFormed, 2, 0, false,
     "Propustné napětí 0,2 V: pásy jsou ohnuté méně než v rovnováze a ochuzená vrstva (zeleně) "
     "je užší.",
     "Zdroj v propustném směru (0,2 V): kov je na záporném pólu, polovodič na kladném; proud je "
     "zanedbatelný.",
     "Pracovní bod na propustné větvi při 0,2 V: proud je zatím zanedbatelný.", C::Image35,
     kForward02Graph},
    // The current's ticks move carriers and dashes, not what a picture says.
    {"current at 0.3 V, after ten ticks", kFormed, 3, 10, false,
     "Propustné napětí 0,3 V: ochuzená vrstva zmizela, elektrony z kovu a díry z polovodiče "
     "proudí k rozhraní a zanikají spolu.",
     "Zdroj v propustném směru (0,3 V): kov je na záporném pólu, polovodič na kladném; obvodem "
     "teče proud.",
     "Pracovní bod na propustné větvi při 0,3 V: teče proud.", C::Image36, kCurrentGraph},
    {"current at 0.4 V, after seven ticks", kFormed, 4, 7, false,
     "Propustné napětí 0,4 V: ochuzená vrstva zmizela, elektrony z kovu a díry z polovodiče "
     "proudí k rozhraní a zanikají spolu.",
     "Zdroj v propustném směru (0,4 V): kov je na záporném pólu, polovodič na kladném; obvodem "
     "teče proud.",
     "Pracovní bod na propustné větvi při 0,4 V: teče velký proud.", C::Image36, kCurrentGraph},
    // STOP brings back the separated pictures; the marker keeps its voltage.
    {"stopped at −1.5 V", kFormed, -15, 0, true, kSeparatedBands, kIdleCircuit,
     "Pracovní bod na závěrné větvi při -1,5 V: teče jen nepatrný závěrný proud.", C::Image32,
     kSeparatedGraph},
    {"stopped while the current flows", kFormed, 4, 3, true, kSeparatedBands, kIdleCircuit,
     "Pracovní bod na propustné větvi při 0,4 V: teče velký proud.", C::Image32, kSeparatedGraph},
}};

// Builds each state from a new simulation, so rows can't affect one another. The order matters:
// START, then the whole formation, then the voltage, then the current ticks, and STOP last. For
// example, the row with position 4, 3 current ticks and stop clicks Button1 twice, with the
// formation and the current in between.
Simulation reach(const Row& row) {
    Simulation sim = created();
    // Returns before the stop flag is looked at, so stop has no effect in a row that was never
    // started.
    if (row.formationTicks == kNoStart) {
        return sim;
    }
    Button1Click(sim);
    if (row.formationTicks == kFormed) {
        finishFormation(sim);
        // Sets the position in one jump, not by single arrow clicks, so the texts must be right
        // whatever positions were skipped.
        SetScrollBarPosition(sim, row.position);
        for (int tick = 0; tick < row.currentTicks; ++tick) {
            tickCurrent(sim);
        }
    } else {
        for (int tick = 0; tick < row.formationTicks; ++tick) {
            tickFormation(sim);
        }
    }
    // The same button starts and stops, so this second click is STOP. It stands after both
    // branches and would also work for a row that is still forming.
    if (row.stop) {
        Button1Click(sim);
    }
    return sim;
}

TEST(Description, WhatEachPictureSays) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const Simulation sim = reach(row);
        EXPECT_EQ(Description(sim, C::Panel2), row.band) << "band diagram";
        EXPECT_EQ(Description(sim, C::Panel3), row.circuit) << "circuit";
        EXPECT_EQ(Description(sim, C::Image39), row.characteristic) << "characteristic";
        EXPECT_EQ(ShownConcentrationGraph(sim), row.graph) << layoutRow(row.graph).name;
        // Asks for the expected graph, not for the one returned above, so a wrong choice of graph
        // and a wrong text show up as separate failures.
        EXPECT_EQ(Description(sim, row.graph), row.graphText) << "concentration graph";
    }
}

// A graph says what its picture shows, shown or not: the shell may describe
// a hidden frame, and a listener moving to it must hear the right text.
TEST(Description, GraphsDoNotDependOnTheState) {
    // The two states are chosen far apart: never started, where Image32 is shown, and 0.3 V, where
    // Image36 is shown. In each of them the other six graphs are described while not being the one
    // shown.
    const Simulation idle = created();
    const Simulation forward = [] {
        Simulation sim = formed();
        SetScrollBarPosition(sim, 3);
        return sim;
    }();
    for (Control graph :
         {C::Image32, C::Image33, C::Image34, C::Image35, C::Image36, C::Image37, C::Image38}) {
        SCOPED_TRACE(layoutRow(graph).name);
        // Needed beside the comparison below, which would also pass if both texts were empty.
        EXPECT_FALSE(Description(idle, graph).empty());
        EXPECT_EQ(Description(idle, graph), Description(forward, graph));
    }
}

// The control panel is a group, the button and the read-out speak through
// their captions, and the sprites belong to their picture: none of them has a
// description of its own.
TEST(Description, OnlyPicturesAreDescribed) {
    const Simulation sim = formed();
    for (Control c : {C::Panel1, C::Button1, C::Label1, C::ScrollBar1, C::PaintBox1, C::PaintBox2,
                      C::Image31, C::Image58}) {
        SCOPED_TRACE(layoutRow(c).name);
        EXPECT_EQ(Description(sim, c), "");
    }
    // The opposite check: an entry added to kDescribedPictures without a text of its own fails
    // here.
    for (Control c : kDescribedPictures) {
        SCOPED_TRACE(layoutRow(c).name);
        EXPECT_NE(Description(sim, c), "");
    }
}

// The name is asked for without a simulation, so it can't vary with the state. The graphs tested
// share one name, and a listener tells them apart by their descriptions.
TEST(AccessibleName, PartsAndVoltage) {
    struct Case {
        Control control;
        const char* name;
    };
    constexpr std::array<Case, 12> cases{{
        {C::Panel1, "Ovládání"},
        {C::Panel2, "Pásový diagram"},
        {C::Panel3, "Obvod"},
        {C::Image39, "Voltampérová charakteristika"},
        {C::Image32, "Koncentrace nositelů náboje"},
        {C::Image36, "Koncentrace nositelů náboje"},
        {C::Image38, "Koncentrace nositelů náboje"},
        {C::ScrollBar1, "Vnější napětí"},
        // named by their captions and text, not here
        {C::Button1, ""},
        {C::Label1, ""},
        // painted details of their picture
        {C::PaintBox1, ""},
        {C::Image31, ""},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(AccessibleName(c.control), c.name) << layoutRow(c.control).name;
    }
}

// Positions are tenths of a volt, written with a decimal comma and a plain hyphen as the minus
// sign. For -15 the whole part is 1 and the tenth 5, giving "-1,5 V". For -5 integer division by
// 10 gives 0, which has no sign, so a conversion that took the sign from the quotient would fail
// that row.
TEST(VoltageText, SaysWhatTheReadOutSays) {
    struct Case {
        int position;
        const char* text;
    };
    constexpr std::array<Case, 6> cases{{
        {-20, "-2,0 V"},
        {-15, "-1,5 V"},
        {-5, "-0,5 V"}, // no whole volts, the sign stays
        {0, "0,0 V"},   // the read-out's blank before the digits is not said
        {3, "0,3 V"},
        {4, "0,4 V"},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(VoltageText(c.position), c.text) << "position " << c.position;
    }
}

// The ends named here are the outermost positions in the VoltageText test, -20 and 4, and one
// arrow step is one position. A change of range or step has to change this sentence too.
TEST(VoltageControlDescription, NamesTheKeysAndTheEnds) {
    EXPECT_EQ(VoltageControlDescription(),
              "Šipky mění napětí po 0,1 V, Home nastaví -2,0 V, End 0,4 V.");
}

TEST(WindowDescription, SaysWhatTheProgramIs) {
    EXPECT_EQ(WindowDescription(), "Výuková simulace kontaktu kovu s polovodičem typu P.");
}

} // namespace
