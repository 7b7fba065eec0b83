#include "frames.h"
#include "handlers.h"
#include "model/bands.h"
#include "model/carriers.h"

// The crossing electron starts at 400 and moves 3 pixels a tick; the stages
// of the bending are tied to the exact positions 415 and 424, and the contact
// is formed on the first tick past 430 (the 11th).
void Timer2Timer(Simulation& sim) {
    FrameState& crossing = sim.frame(Control::Image31);
    crossing.left += 3;
    for (int i = 14; i <= 18; ++i) {
        if (sim.carrier(i).left < sim.HomeX[i + 26]) {
            sim.carrier(i).left += 2;
        }
    }
    // Electrons 16 and 18 have twice as far to go, so they move twice.
    if (sim.carrier(16).left < sim.HomeX[42]) {
        sim.carrier(16).left += 2;
    }
    if (sim.carrier(18).left < sim.HomeX[44]) {
        sim.carrier(18).left += 2;
    }
    if (crossing.left == 415) {
        sim.BiasStep = 2;
        setVisible(sim, {Control::Image1, Control::Image2}, true);
    }
    if (crossing.left == 424) {
        sim.BiasStep = 1;
    }
    if (crossing.left > 430) {
        sim.BiasStep = 0;
        sim.timer2.enabled = false;
        setVisible(sim, {Control::Image31, Control::Image40}, false);
        for (int i = 1; i <= kLastHole; ++i) {
            sim.carrier(i).left = sim.HomeX[i + 26];
        }
        SetScrollBarPosition(sim, 0);
        sim.scrollBar.enabled = true;
        sim.frame(Control::Image32).visible = false;
        sim.frame(Control::Image33).visible = true;
    }
    ComputeBands(sim);
    PlaceCarriers(sim);
    ++sim.paintBox1Repaints;
}
