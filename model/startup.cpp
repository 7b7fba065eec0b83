/*
 * Puts a newly constructed Simulation into its idle starting state, relying on the control frames
 * its constructor has placed and filling the tables before the bands and carriers are computed.
 */
#include "startup.h"

#include "bands.h"
#include "carriers.h"
#include "simulation.h"

void FormCreate(Simulation& sim) {
    sim.Running = 0;
    sim.BiasStep = 3;
    for (int i = 1; i <= kCarrierCount; ++i) {
        sim.Carriers[i] = kCarrierFrames[static_cast<std::size_t>(i - 1)];
    }
    for (int i = 27; i <= 50; ++i) {
        sim.HomeX[i] = kFormedHomeX[static_cast<std::size_t>(i - 27)];
    }
    // Needs Carriers filled first, because carrier(i) finds its frame through that table.
    for (int i = 1; i <= kMeetingHole; ++i) {
        sim.HomeX[i] = sim.carrier(i).left;
    }
    for (int p = 0; p <= 4; ++p) {
        sim.IvPoints[p].x = 12 * p + 141;
    }
    for (int p = -20; p <= -1; ++p) {
        sim.IvPoints[p].x = 3 * p + 140;
    }
    for (int p = -20; p <= -3; ++p) {
        sim.IvPoints[p].y = 115;
    }
    for (int p = 0; p <= 2; ++p) {
        sim.IvPoints[p].y = 102;
    }
    // Replaces the 115 the loop above gave position -3.
    sim.IvPoints[-3].y = 113;
    sim.IvPoints[-2].y = 112;
    sim.IvPoints[-1].y = 106;
    sim.IvPoints[3].y = 97;
    sim.IvPoints[4].y = 59;
    ++sim.paintBox2Repaints;
    ComputeBands(sim);
    PlaceCarriers(sim);
    ++sim.paintBox1Repaints;
}
