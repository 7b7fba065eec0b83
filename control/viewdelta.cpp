#include "viewdelta.h"

#include <tuple>

namespace {

// Whether two values of a member are the same, for the members whose types
// hold no comparison of their own.
template <typename T> bool same(const T& a, const T& b) {
    return a == b;
}

bool same(const Rect& a, const Rect& b) {
    return std::tie(a.left, a.top, a.width, a.height) == std::tie(b.left, b.top, b.width, b.height);
}

bool same(const SymbolText& a, const SymbolText& b) {
    return std::tie(a.base, a.subscript, a.tail, a.subscriptAt, a.tailAt) ==
           std::tie(b.base, b.subscript, b.tail, b.subscriptAt, b.tailAt);
}

bool same(const BandLabel& a, const BandLabel& b) {
    return a.feature == b.feature && same(a.text, b.text) && same(a.box, b.box) && a.at == b.at;
}

bool same(const LegendRow& a, const LegendRow& b) {
    return a.feature == b.feature && same(a.symbol, b.symbol) && a.pictures == b.pictures &&
           same(a.symbolBox, b.symbolBox) && a.name == b.name && same(a.nameBox, b.nameBox);
}

bool same(const EnergyArrow& a, const EnergyArrow& b) {
    return std::tie(a.feature, a.x, a.top, a.bottom, a.upperLevel, a.lowerLevel, a.inward) ==
           std::tie(b.feature, b.x, b.top, b.bottom, b.upperLevel, b.lowerLevel, b.inward);
}

bool same(const Caption& a, const Caption& b) {
    return std::tie(a.part, a.name, a.text) == std::tie(b.part, b.name, b.text);
}

bool same(const LessonToolState& a, const LessonToolState& b) {
    return a.enabled == b.enabled && a.checked == b.checked;
}

bool same(const BandLegend& a, const BandLegend& b);

template <typename T> bool same(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

bool same(const BandLegend& a, const BandLegend& b) {
    return same(a.box, b.box) && same(a.rows, b.rows);
}

bool same(const BandOverlay& a, const BandOverlay& b) {
    return same(a.marks, b.marks) && same(a.legends, b.legends) && same(a.labels, b.labels) &&
           same(a.arrows, b.arrows);
}

} // namespace

ViewDelta Diff(const StateView& before, const StateView& after) {
    ViewDelta delta;
    delta.frameCount = after.frames.size();
    for (std::size_t i = 0; i < after.frames.size(); ++i) {
        if (i >= before.frames.size() || !(before.frames[i] == after.frames[i])) {
            delta.frames.push_back({static_cast<int>(i), after.frames[i]});
        }
    }
    ForEachStateMember([&](std::string_view name, auto member) {
        if (!same(before.*member, after.*member)) {
            delta.members.push_back(name);
            delta.values.*member = after.*member;
        }
    });
    return delta;
}

void Apply(StateView& view, const ViewDelta& delta) {
    view.frames.resize(delta.frameCount);
    for (const FrameChange& change : delta.frames) {
        view.frames[static_cast<std::size_t>(change.index)] = change.frame;
    }
    ForEachStateMember([&](std::string_view name, auto member) {
        for (std::string_view changed : delta.members) {
            if (changed == name) {
                view.*member = delta.values.*member;
            }
        }
    });
}
