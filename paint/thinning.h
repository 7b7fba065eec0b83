#pragma once

#include "paint/drawlist.h"

#include <vector>

// A sampled curve with the points left out that change nothing a pen draws
// of it. A curve sampled evenly in its variable (the characteristic at every
// 5 mV, a profile at every step in depth) has many points where it runs
// straight, and many where it runs far off its plot under the clip; each
// costs the replayers a join to stroke, and the page a number to carry.
//
// What is kept: the first and last points; every point farther than
// `tolerance` pixels from the chord of the points kept around it (a
// Douglas–Peucker simplification, so the line drawn stays within `tolerance`
// of every sample); and, of a run of points that all lie beyond one edge of
// `visible` by more than `reach`, only the run's first and last (the chord
// between them lies beyond that edge too). `reach` is how far a stroke's
// pixels go from its centre line: half its width, or at a mitred corner up to
// the mitre's length.
std::vector<draw::PointF> ThinnedCurve(const std::vector<draw::PointF>& points,
                                       const draw::RectF& visible, double reach, double tolerance);

// How far a curve drawn smooth may stray from its samples, in picture pixels:
// a twentieth of a pixel, below what a blended edge shows.
inline constexpr double kCurveTolerance = 0.05;

// The reach of a pen of `width` with the mitred joins draw::Pen draws
// (4 half widths from the corner), and a pixel more for the blended edge.
inline constexpr double CurveReach(double width) {
    return 2 * width + 1;
}
