#include "exploreframes.h"
#include "explorepictures.h"

#include "i18n/language.h"
#include "paint/thinning.h"

#include <cmath>

// The current against the voltage, linear above and as |I| on a log axis
// below, over the one voltage axis, with the operating point on both.

namespace {

using namespace explore;
using draw::PointF;

double radiusFor(const Sizes& sizes) {
    return std::max(3.0, sizes.tick.pixelHeight * 0.35);
}

void operatingPoint(draw::Recorder& r, PointF at, const Sizes& sizes) {
    r.polygon(Disc(at, radiusFor(sizes) + 1), kBackground);
    r.polygon(Disc(at, radiusFor(sizes)), kOperatingPoint);
}

} // namespace

draw::List DrawCharacteristic(const ExplorePictureInput& in, int width, int height) {
    const CurrentCharts c = CharacteristicCharts(in, width, height);
    const std::vector<OperatingPoint>& points = in.characteristic->points;
    const OperatingPoint& now = in.figures->operatingPoint;
    draw::Recorder r(width, height);
    TextPlacer placer(width, height);
    r.fillRect({0, 0, double(width), double(height)}, kBackground);

    DrawAxes(r, placer, c.linear, c.xTicks, c.linearTicks, false, c.sizes);
    DrawAxes(r, placer, c.log, c.xTicks, c.logTicks, true, c.sizes);
    DrawXTitle(r, placer, c.log, draw::MarkedText("U (" + std::string(Tr("V")) + ")"), c.sizes);
    std::vector<draw::TextRun> linearTitle = draw::MarkedText("I (");
    linearTitle.insert(linearTitle.end(), c.unitName.begin(), c.unitName.end());
    linearTitle.push_back({")", draw::Script::Normal});
    DrawYTitle(r, placer, c.linear, linearTitle, c.sizes);
    DrawYTitle(r, placer, c.log, draw::MarkedText("|I| (" + std::string(Tr("A")) + ")"), c.sizes);

    // The linear plot: its axes through zero, the curve, the operating point.
    const draw::RectF& lp = c.linear.plot();
    std::vector<PointF> linear;
    linear.reserve(points.size());
    for (const OperatingPoint& p : points) {
        linear.push_back(c.linear.toPixel(p.voltage, p.current / c.unit));
    }
    r.pushClip(lp);
    const draw::Pen zero{kInk, 1, draw::LineStyle::Solid, false};
    r.line({lp.left, c.linear.toPixelY(0)}, {lp.right(), c.linear.toPixelY(0)}, zero);
    r.line({c.linear.toPixelX(0), lp.top}, {c.linear.toPixelX(0), lp.bottom()}, zero);
    r.polyline(ThinnedCurve(linear, lp, CurveReach(c.sizes.band), kCurveTolerance),
               InkPen(c.sizes.band));
    r.popClip();
    DrawFrame(r, c.linear);
    // Unclipped, so that the point stands whole at either end of the range.
    operatingPoint(r, c.linear.toPixel(now.voltage, now.current / c.unit), c.sizes);

    // The log plot: |I| on each side of 0 V, where the current is 0 and has no place.
    const draw::RectF& gp = c.log.plot();
    r.pushClip(gp);
    std::vector<PointF> side;
    const auto flush = [&] {
        if (side.size() > 1) {
            r.polyline(ThinnedCurve(side, gp, CurveReach(c.sizes.band), kCurveTolerance),
                       InkPen(c.sizes.band));
        }
        side.clear();
    };
    for (const OperatingPoint& p : points) {
        if (p.current == 0) {
            flush();
            continue;
        }
        side.push_back(c.log.toPixel(p.voltage, std::abs(p.current)));
    }
    flush();
    r.line({c.log.toPixelX(0), gp.top}, {c.log.toPixelX(0), gp.bottom()}, zero);
    r.popClip();
    DrawFrame(r, c.log);
    if (now.current != 0) {
        operatingPoint(r, c.log.toPixel(now.voltage, std::abs(now.current)), c.sizes);
    }
    return r.take();
}
