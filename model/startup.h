#pragma once

struct Simulation;

// Fills the state when the window has been created: idle, bands flat, every
// carrier table set, and the first picture asked for.
void FormCreate(Simulation& sim);
