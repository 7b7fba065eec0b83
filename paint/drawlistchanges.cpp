#include "drawlistchanges.h"

#include <algorithm>
#include <cstddef>
#include <variant>

namespace {

using namespace draw;

// Beyond every device pixel a crisp command moves onto, and the blended
// edge of a smooth one.
constexpr double kMargin = 2;

RectF around(const std::vector<PointF>& points, double reach) {
    double left = points.front().x;
    double right = left;
    double top = points.front().y;
    double bottom = top;
    for (const PointF& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const double r = reach + kMargin;
    return {left - r, top - r, right - left + 2 * r, bottom - top + 2 * r};
}

// A stroke reaches its mitred corners, up to 4 half widths from the
// corner, and its square ends.
double strokeReach(const Pen& pen) {
    return 2 * pen.width;
}

struct Area {
    RectF operator()(const Line& c) const { return around({c.from, c.to}, strokeReach(c.pen)); }
    RectF operator()(const Polyline& c) const {
        return c.points.empty() ? RectF{} : around(c.points, strokeReach(c.pen));
    }
    RectF operator()(const Polygon& c) const {
        return c.points.empty() ? RectF{} : around(c.points, 0);
    }
    RectF operator()(const FilledRect& c) const {
        return around({{c.rect.left, c.rect.top}, {c.rect.right(), c.rect.bottom()}}, 0);
    }
    RectF operator()(const Arrow& c) const {
        return around({c.from, c.to}, c.headLength + c.headWidth + strokeReach(c.pen));
    }
    RectF operator()(const Text& c) const {
        // A glyph's ink may reach past its advance and above its ascent by
        // a fraction of the em: an overhanging f, an accent on a capital.
        int em = 0;
        for (const PlacedRun& run : LayOut(c).runs) {
            em = std::max(em, run.font.pixelHeight);
        }
        const RectF box = Bounds(c);
        const double r = em / 2.0 + kMargin;
        return {box.left - r, box.top - r, box.width + 2 * r, box.height + 2 * r};
    }
    RectF operator()(const PushClip&) const { return {}; }
    RectF operator()(const PopClip&) const { return {}; }
};

bool isClip(const Command& c) {
    return std::holds_alternative<PushClip>(c) || std::holds_alternative<PopClip>(c);
}

} // namespace

std::vector<RectF> ChangedAreas(const List& before, const List& after) {
    const RectF whole{0, 0, double(after.width), double(after.height)};
    if (before.width != after.width || before.height != after.height) {
        return {whole};
    }
    const std::vector<Command>& a = before.commands;
    const std::vector<Command>& b = after.commands;
    std::size_t first = 0;
    while (first < a.size() && first < b.size() && a[first] == b[first]) {
        ++first;
    }
    std::size_t shared = 0; // commands equal at both ends, after the first run
    while (shared < a.size() - first && shared < b.size() - first &&
           a[a.size() - 1 - shared] == b[b.size() - 1 - shared]) {
        ++shared;
    }
    std::vector<RectF> areas;
    double covered = 0;
    // Of the commands between, those that differ: when as many lie between
    // in both lists, each from the one at the same place in the other (the
    // clips then stand alike before each one that is the same); else all.
    const bool pairwise = a.size() == b.size();
    for (const std::vector<Command>* list : {&a, &b}) {
        for (std::size_t i = first; i + shared < list->size(); ++i) {
            const Command& c = (*list)[i];
            if (pairwise && a[i] == b[i]) {
                continue;
            }
            if (isClip(c)) {
                return {whole};
            }
            const RectF r = std::visit(Area{}, c);
            if (r.width > 0 && r.height > 0) {
                areas.push_back(r);
                covered += r.width * r.height;
            }
        }
    }
    if (covered > whole.width * whole.height / 2) {
        return {whole};
    }
    return areas;
}
