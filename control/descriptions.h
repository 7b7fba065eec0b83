#pragma once

#include "model/layout.h"

#include <cstdint>
#include <string>
#include <string_view>

struct Simulation;

// What a screen reader hears of the window, in Czech, from the simulation's
// state alone; the desktop's accessible tree and the web page's ARIA both read
// these.

// The accessible name of a picture or group ("Pásový diagram"), or empty for
// a control that has none of its own.
std::string_view AccessibleName(Control c);

// What the picture shows now, or empty for a control that is not described.
std::string Description(const Simulation& sim, Control c);

// The voltage as the read-out says it, without its caption: "-1,5 V", "0,3 V".
std::string VoltageText(std::int32_t position);
