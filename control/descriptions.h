#pragma once

#include "model/concentrationgraphs.h"
#include "model/layout.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Simulation;

// What a screen reader hears of the window, in the current language, from the simulation's
// state alone; the desktop's accessible tree and the web page's ARIA both read
// these.

// The accessible name of a picture or group ("Pásový diagram"), or empty for
// a control that has none of its own.
std::string_view AccessibleName(Control c);

// What the picture shows now, or empty for a control that is not described.
std::string Description(const Simulation& sim, Control c);

// The voltage as the read-out says it, without its caption: "-1,5 V", "0,3 V".
std::string VoltageText(std::int32_t position);

// What the window as a whole is.
std::string_view WindowDescription();

// How the voltage control is worked, with the voltages at its two ends.
std::string VoltageControlDescription();

// What START and STOP do: START forms the contact, STOP takes the picture
// back to the metal and the semiconductor apart.
std::string ButtonDescription();

// The controls with a description of their own: the band diagram, the
// circuit, the characteristic and the concentration graphs. A shell tells
// its listeners when one of these changes.
inline constexpr auto kDescribedPictures = [] {
    std::array<Control, 3 + kConcentrationGraphs.size()> pictures{Control::Panel2, Control::Panel3,
                                                                  Control::Image39};
    for (std::size_t i = 0; i < kConcentrationGraphs.size(); ++i) {
        pictures[3 + i] = kConcentrationGraphs[i].frame;
    }
    return pictures;
}();

// The concentration graph the eye sees, the topmost one shown; Control::Count
// if none is.
Control ShownConcentrationGraph(const Simulation& sim);

// The controls group as a screen reader reads it: the button, the read-out,
// the voltage control. The "-" and "+" beside the scroll bar are left out:
// the voltage control says its value itself.
inline constexpr std::array<Control, 3> kControlsReadingOrder{Control::Button1, Control::Label1,
                                                              Control::ScrollBar1};

// The parts of the window in the order a screen reader reads them: the band
// diagram, the controls, the circuit, the characteristic and the concentration
// graph shown; Control::Count in the last place when no graph is shown.
std::array<Control, 5> ReadingOrder(const Simulation& sim);
