/*
 * Computes sample positions by rebuilding the frames and profile the pictures use, so all three
 * pointers of the input must be set and the sizes must match those the pictures were drawn at.
 */
#include "exploreframes.h"
#include "explorepictures.h"

#include <cmath>

ExplorePicturePoints PicturePoints(const ExplorePictureInput& in, double depth, int bandWidth,
                                   int bandHeight, int characteristicWidth,
                                   int characteristicHeight) {
    using namespace explore;
    const DepthChart bands = BandChart(in, bandWidth, bandHeight);
    // Both edges and W are read from the shown profile, so below formation 1 they describe the
    // contact at 0 V.
    const ContactProfile profile = ShownProfile(in);
    const CurrentCharts currents =
        CharacteristicCharts(in, characteristicWidth, characteristicHeight);
    const OperatingPoint& now = in.figures->operatingPoint;
    ExplorePicturePoints p;
    p.conductionAtDepth =
        bands.chart.toPixel(depth, AtDepth(profile, depth, &DepthPoint::conduction));
    p.valenceAtDepth = bands.chart.toPixel(depth, AtDepth(profile, depth, &DepthPoint::valence));
    p.depletionEdgeX = bands.chart.toPixelX(profile.depletionWidth);
    // The linear axis counts in the chosen unit, the log axis in amperes.
    p.operatingPointLinear = currents.linear.toPixel(now.voltage, now.current / currents.unit);
    // At 0 A the log axis puts the point ten decades below its range, off the plot.
    p.operatingPointLog = currents.log.toPixel(now.voltage, std::abs(now.current));
    return p;
}
