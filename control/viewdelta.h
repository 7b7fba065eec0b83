#pragma once

#include "view.h"

#include <cstdint>
#include <string_view>
#include <vector>

// What changed from one state view to the next, so that a shell that showed
// the first brings itself into line with the second by touching only that:
// the frames that moved, were shown or were hidden, by layout index, and
// every other member of the view that is not as it was, with its new value.
// A delta is made from the two views themselves (Diff), never beside them,
// so that applying it to the first gives the second exactly.

// Calls `each(name, member)` for every member of StateView but its frames,
// `member` a pointer to it, named as the views' JSON names it: the one list
// of what a state view holds beyond its frames.
template <typename Each> void ForEachStateMember(Each&& each) {
    each("label1", &StateView::label1);
    each("button1", &StateView::button1);
    each("timers", &StateView::timers);
    each("scrollBar", &StateView::scrollBar);
    each("repaints", &StateView::repaints);
    each("descriptions", &StateView::descriptions);
    each("readingOrder", &StateView::readingOrder);
    each("announce", &StateView::announce);
    each("bandOverlay", &StateView::bandOverlay);
    each("captions", &StateView::captions);
    each("voltageHint", &StateView::voltageHint);
    each("labels", &StateView::labels);
    each("explanations", &StateView::explanations);
    each("fullScreen", &StateView::fullScreen);
    each("largeCaptions", &StateView::largeCaptions);
    each("tools", &StateView::tools);
    each("paused", &StateView::paused);
    each("slowdown", &StateView::slowdown);
    each("reducedMotion", &StateView::reducedMotion);
    each("canStepForward", &StateView::canStepForward);
    each("canStepBack", &StateView::canStepBack);
}

struct FrameChange {
    int index = 0; // layout index
    FrameState frame;
};

struct ViewDelta {
    std::vector<FrameChange> frames; // in layout order
    // The members other than the frames that changed, in ForEachStateMember's
    // order, by their names; their new values are those of `values`, whose
    // other members are left as a StateView starts.
    std::vector<std::string_view> members;
    StateView values;
    // How many frames the later view has: every frame beyond the earlier
    // view's is among `frames`.
    std::size_t frameCount = 0;

    bool empty() const { return frames.empty() && members.empty(); }
};

// What changed from `before` to `after`.
ViewDelta Diff(const StateView& before, const StateView& after);

// `view` brought from the state a delta was made from to the state it was made to.
void Apply(StateView& view, const ViewDelta& delta);
