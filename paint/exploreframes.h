#pragma once

#include "paint/charttransform.h"
#include "paint/exploreaxes.h"
#include "paint/explorepictures.h"

#include <vector>

// Where each of the Explore screen's charts lies in its picture and what its
// axes span: computed once here, so that a picture and PicturePoints put a
// value at the same pixel.
namespace explore {

// The profile the band diagram and the carriers show: the one given at
// formation 1; while the contact forms, the contact at 0 V with only the share
// `formation` of its built-in voltage formed. The part not yet formed keeps
// the two Fermi levels apart, as a forward voltage of (1 − formation)·U_D
// would: at 0 the bands are flat and the Fermi levels U_D apart, the vacuum
// levels meeting at the interface; the layer grows to its width at 0 V.
ContactProfile ShownProfile(const ExplorePictureInput& in);

// A depth chart (band diagram and carriers): the metal a fifth of the span
// wide left of the interface, the semiconductor to the profile's span.
struct DepthChart {
    Sizes sizes;
    ChartTransform chart;
    std::vector<Tick> xTicks;
    std::vector<Tick> yTicks;
};

// Energy against depth, the energy range kept while the voltage moves and the
// contact forms: the levels the bulk takes at −2.0 V, at +0.6 V and apart.
DepthChart BandChart(const ExplorePictureInput& in, int width, int height);

// The carriers' window on the log axis, cm⁻³: from three decades below the
// minority carriers' bulk density to a decade above the majority carriers'
// highest, at most kCarrierDecades decades (cut from below).
inline constexpr double kCarrierDecades = 30;
AxisRange CarrierWindow(const ExplorePictureInput& in);
DepthChart CarrierChart(const ExplorePictureInput& in, int width, int height);

// The characteristic's two plots over −2.0 … +0.6 V, one above the other: the
// linear current in `unit` amperes above, |I| in A on a log axis below.
struct CurrentCharts {
    Sizes sizes;
    ChartTransform linear;
    ChartTransform log;
    double unit = 1e-3;                  // A per unit of the linear axis
    std::vector<draw::TextRun> unitName; // "mA", "µA" …
    std::vector<Tick> xTicks;
    std::vector<Tick> linearTicks;
    std::vector<Tick> logTicks;
};

CurrentCharts CharacteristicCharts(const ExplorePictureInput& in, int width, int height);

// The energy of a curve of the profile at a depth, by straight lines between
// its points; `pick` chooses the curve.
double AtDepth(const ContactProfile& profile, double depth, double DepthPoint::*pick);

} // namespace explore
