#pragma once

class Canvas;
struct Simulation;

// Marks the operating point of the scroll bar's position on the current–
// voltage characteristic: a red line up (or down) from the voltage axis and
// one across from the current axis. Reads the state only.
void PaintBox2Paint(const Simulation& sim, Canvas& canvas);
