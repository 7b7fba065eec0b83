#pragma once

class Canvas;
struct Simulation;

// Draws the band diagram in the paint box's own coordinates: the metal and
// the semiconductor apart while idle, joined with their bent bands and, below
// +0.3 V, the green depletion layer while running. Reads the state only.
void PaintBox1Paint(const Simulation& sim, Canvas& canvas);
