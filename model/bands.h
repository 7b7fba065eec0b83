#pragma once

#include <cstdint>

struct Simulation;

// Nearest integer, ties to even (the default rounding mode), of a value computed in extended
// precision.
std::int32_t Round(long double value);

// The bending of the semiconductor's bands for the angle a at voltage step u.
long double Bend(long double a, std::int32_t u, std::int32_t bendScale);

// The right edge (excluded) of the depletion area in band-diagram canvas
// coordinates at voltage step u, for the junction at originX.
std::int32_t DepletionEdge(std::int32_t originX, std::int32_t u);

// Whether the band diagram shows the depletion layer: joined, with the scroll
// bar below +0.3 V (while the contact forms, its position is still 0).
bool DepletionShown(const Simulation& sim);

// Recomputes the band geometry for the present BiasStep: HalfSpan, BendScale,
// JunctionOrigin and the four point lists.
void ComputeBands(Simulation& sim);

// Sets the Top of every carrier sprite on the bands; needs ComputeBands first.
void PlaceCarriers(Simulation& sim);
