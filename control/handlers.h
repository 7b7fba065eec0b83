#pragma once

#include "i18n/language.h"

#include <cstdint>
#include <string>

struct Simulation;

// START begins the contact formation; STOP returns to the separated picture.
void Button1Click(Simulation& sim);

// One tick of the contact formation (every 250 ms while it runs).
void Timer2Timer(Simulation& sim);

// Brings every display into line with the scroll bar's position.
void ScrollBar1Change(Simulation& sim);

// One tick of the current flow (every 120 or 70 ms at +0.3 V and +0.4 V).
void Timer1Timer(Simulation& sim);

// Moves the scroll bar, clamped to −20 … 4. A change of position runs
// ScrollBar1Change before this returns; the same position runs nothing.
// Returns whether the position changed.
bool SetScrollBarPosition(Simulation& sim, std::int32_t position);

// The voltage read-out for scroll position p in the current language, e.g.
// "Vnější napětí: -1,5 V" or "External voltage: -1.5 V".
std::string VoltageReadOut(std::int32_t p);

// The button's captions and the read-out of the separated picture, as the
// window first shows it, in Czech; Tr gives them in the current language.
inline constexpr const char* kStartCaption = N_("START");
inline constexpr const char* kStopCaption = N_("STOP");
inline constexpr const char* kIdleReadOut = N_("Vnější napětí:  0,0V");
