#include "simulation.h"

#include "i18n/language.h"

// The state of a freshly created window: every control as the layout places
// it, both timers off, the scroll bar disabled at 0.
Simulation::Simulation() {
    for (const ControlSpec& row : controlLayout()) {
        frames[index(row.id)] = {row.left, row.top, row.visible};
    }
    label1Text = std::string(Tr(layoutRow(Control::Label1).text));
    button1Caption = std::string(Tr(layoutRow(Control::Button1).text));
    timer1 = {kTimer1Interval, false};
    timer2 = {kTimer2Interval, false};
    scrollBar = {0, false};
}
