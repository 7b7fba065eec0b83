/*
 * Checks that a Simulation obeys the rules of the exercise after an event. Lesson is a small
 * independent model, advanced by clicks and formation ticks alone, and Invariants::check derives
 * from its phase and the scroll position what should be shown, enabled and placed.
 * Invariants::checkStep compares the states before and after one event, for what a single state
 * cannot show, such as repaint counts. The constructor works out the band geometry and sprite
 * heights in advance from a start state that must already be set up. An empty string means that
 * nothing is broken; otherwise the first broken rule is returned.
 */
#include "invariants.h"

#include "control/frames.h"
#include "control/handlers.h"
#include "model/bands.h"
#include "model/carriers.h"

#include <initializer_list>

void Lesson::follow(const Event& event) {
    switch (event.action) {
    case Action::Click:
        // A click during formation leads back to Idle just as one after it does; only a click from
        // Idle starts a formation. The tick count restarts either way, so an idle Lesson has
        // formationTicks 0, which the check of the crossing electron relies on.
        phase = phase == Phase::Idle ? Phase::Forming : Phase::Idle;
        formationTicks = 0;
        break;
    case Action::Timer2Tick:
        if (++formationTicks == kFormationTicks) {
            phase = Phase::Formed;
        }
        break;
    default:
        break;
    }
}

Scene sceneOf(const Simulation& sim) {
    Scene picture;
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const FrameState& frame = sim.frames[i];
        // A hidden control keeps its default entry, so two scenes are equal even when a control
        // hidden in both has moved in between.
        if (frame.visible) {
            picture.controls[i] = {true, frame.left, frame.top};
        }
    }
    picture.label1Text = sim.label1Text;
    picture.button1Caption = sim.button1Caption;
    picture.Running = sim.Running;
    picture.BiasStep = sim.BiasStep;
    picture.UpperBand = sim.UpperBand;
    picture.LowerBand = sim.LowerBand;
    picture.LevelCurve = sim.LevelCurve;
    picture.timer1Running = sim.timer1.enabled;
    picture.timer2Running = sim.timer2.enabled;
    picture.scrollBarEnabled = sim.scrollBar.enabled;
    return picture;
}

namespace {

std::string broken(const char* name, const std::string& found) {
    return std::string(name) + " (" + found + ")";
}

bool shown(const Simulation& sim, Control c) {
    return sim.frame(c).visible;
}

bool allShown(const Simulation& sim, std::initializer_list<Control> controls, bool visible) {
    for (Control c : controls) {
        // With visible false this demands that every listed control is hidden, which is stricter
        // than "not all shown": a half-shown pair fails either way.
        if (shown(sim, c) != visible) {
            return false;
        }
    }
    return true;
}

template <std::size_t N>
bool allShown(const Simulation& sim, const std::array<Control, N>& controls, bool visible) {
    for (Control c : controls) {
        if (shown(sim, c) != visible) {
            return false;
        }
    }
    return true;
}

// The concentration graph that belongs to a scroll position once formed.
Control graphFor(int p) {
    // The ranges meet without gaps: -11 gives Image38, while -10 and -1 give Image37. The default
    // stands for 3 and 4, because check rejects positions outside the scroll range before calling
    // this.
    if (p <= -11) {
        return Control::Image38;
    }
    if (p <= -1) {
        return Control::Image37;
    }
    switch (p) {
    case 0:
        return Control::Image33;
    case 1:
        return Control::Image34;
    case 2:
        return Control::Image35;
    default:
        return Control::Image36;
    }
}

// Image32 is the graph before the contact has formed, so graphFor never returns it, but it has to
// be counted with the others.
constexpr std::array<Control, 7> kAllGraphs{Control::Image32, Control::Image33, Control::Image34,
                                            Control::Image35, Control::Image36, Control::Image37,
                                            Control::Image38};

std::string whereOf(const Simulation& sim) {
    return "position " + std::to_string(sim.scrollBar.position) + ", BiasStep " +
           std::to_string(sim.BiasStep) + ", Running " + std::to_string(sim.Running);
}

std::string describeFrame(const char* what, int carrier, const FrameState& f) {
    return std::string(what) + " " + std::to_string(carrier) + " at (" + std::to_string(f.left) +
           ", " + std::to_string(f.top) + ")";
}

// A rectangle of Panel2 pixels, right and bottom edges excluded.
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

bool overlaps(const Area& a, const Area& b) {
    // The comparisons are strict because right and bottom are excluded: an area ending at x 100
    // does not overlap one starting at x 100.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool within(const Area& inner, const Area& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// What a carrier's sprite covers; the empty rest of its frame shows nothing.
Area pictureOf(const FrameState& f) {
    return {f.left, f.top, f.left + kSpritePicture, f.top + kSpritePicture};
}

Area panelArea() {
    const ControlSpec& panel = layoutRow(Control::Panel2);
    return {0, 0, panel.width, panel.height};
}

// The green area the band diagram draws at this step, clipped to its paint box.
Area depletionLayer(const Simulation& sim) {
    const ControlSpec& box = layoutRow(Control::PaintBox1);
    const int originX = sim.JunctionOrigin.x;
    // The paint box offsets turn drawing coordinates into panel coordinates, the ones carrier
    // frames use, so that the two can be compared directly.
    return {box.left + originX, box.top + 2, box.left + DepletionEdge(originX, sim.BiasStep),
            box.top + box.height};
}

} // namespace

Invariants::Invariants(const Simulation& start) : startScene(sceneOf(start)) {
    // Computes the expected geometry for one Running and BiasStep pair on a scratch copy, so the
    // start state is untouched. It uses the program's own ComputeBands and PlaceCarriers: the
    // tables therefore reveal state left stale in a simulation, not a mistake in those formulas.
    const auto work = [&](int running, int step, StepGeometry& geometry) {
        Simulation scratch = start;
        scratch.Running = running;
        scratch.BiasStep = step;
        ComputeBands(scratch);
        geometry.BaseCurve = scratch.BaseCurve;
        geometry.UpperBand = scratch.UpperBand;
        geometry.LowerBand = scratch.LowerBand;
        geometry.LevelCurve = scratch.LevelCurve;
        geometry.carrierTop.resize(kTopTableWidth);
        // Fills the table of Top by Left in batches, using the free carriers as probes. The first
        // batch puts carrier 1 at Left 0, carrier 2 at Left 1 and so on, lets PlaceCarriers set
        // the tops and reads them back; the next batch starts kMeetingHole pixels further right.
        // This works as long as a free carrier's Top depends on its Left and not on its number.
        for (int base = 0; base < kTopTableWidth; base += kMeetingHole) {
            for (int i = 1; i <= kMeetingHole; ++i) {
                scratch.carrier(i).left = base + i - 1;
            }
            PlaceCarriers(scratch);
            // The last batch may reach past the table, so its surplus probes are not read back.
            for (int i = 1; i <= kMeetingHole && base + i - 1 < kTopTableWidth; ++i) {
                geometry.carrierTop[static_cast<std::size_t>(base + i - 1)] =
                    scratch.carrier(i).top;
            }
        }
        // Ions keep their start Left, so one Top per ion is enough for a step.
        for (int i = kFirstIon; i <= kCarrierCount; ++i) {
            geometry.ionTop[static_cast<std::size_t>(i - kFirstIon)] = scratch.carrier(i).top;
        }
    };
    for (int step = kScrollMin; step <= kScrollMax; ++step) {
        // The index is the step's distance from kScrollMin: -20 goes to entry 0, 3 to entry 23 and
        // 4 to entry 24.
        work(1, step, running[static_cast<std::size_t>(step - kScrollMin)]);
    }
    // The separated picture also has BiasStep 3 but Running 0, so it needs its own entry beside
    // the running one for step 3.
    work(0, 3, idle);
}

// Nothing is left stale: the bands belong to BiasStep and every sprite sits
// on them.
std::string Invariants::checkGeometry(const Simulation& sim) const {
    const auto where = [&sim] { return whereOf(sim); };
    // Must come before the table lookup below, which would otherwise index outside the array.
    if (sim.BiasStep < kScrollMin || sim.BiasStep > kScrollMax) {
        return broken("BiasStep stays within -20 ... 4", where());
    }
    const StepGeometry& expected =
        sim.Running == 1 ? running[static_cast<std::size_t>(sim.BiasStep - kScrollMin)] : idle;
    if (sim.Running == 0 && sim.BiasStep != 3) {
        return broken("the separated picture has flat bands", where());
    }
    if (expected.BaseCurve != sim.BaseCurve || expected.UpperBand != sim.UpperBand ||
        expected.LowerBand != sim.LowerBand || expected.LevelCurve != sim.LevelCurve) {
        return broken("the band geometry belongs to BiasStep", where());
    }
    for (int i = 1; i <= kCarrierCount; ++i) {
        const FrameState& f = sim.carrier(i);
        std::int32_t top = 0;
        if (i >= kFirstIon) {
            // Ions are looked up by number and free carriers by Left. A free carrier outside the
            // table's width is reported as a failure instead of being looked up.
            top = expected.ionTop[static_cast<std::size_t>(i - kFirstIon)];
        } else if (f.left >= 0 && f.left < kTopTableWidth) {
            top = expected.carrierTop[static_cast<std::size_t>(f.left)];
        } else {
            return broken("every sprite sits on the bands of the present step",
                          describeFrame("carrier", i, f) + " is off the table, " + where());
        }
        if (f.top != top) {
            return broken("every sprite sits on the bands of the present step",
                          describeFrame("carrier", i, f) + " instead of top " +
                              std::to_string(top) + ", " + where());
        }
    }
    return {};
}

std::string Invariants::check(const Simulation& sim, const Lesson& lesson) const {
    const int p = sim.scrollBar.position;
    const auto where = [&sim] { return whereOf(sim); };

    // The rules run from basic to derived, and later ones lean on earlier ones: checkGeometry
    // takes Running to be 0 or 1, and graphFor takes the position to be in range.
    if (sim.Running != 0 && sim.Running != 1) {
        return broken("Running is 0 or 1", where());
    }
    if (sim.button1Caption != (sim.Running == 1 ? kStopCaption : kStartCaption)) {
        return broken("the caption matches Running", sim.button1Caption + ", " + where());
    }
    if (sim.Running != (lesson.phase == Phase::Idle ? 0 : 1)) {
        return broken("START starts and STOP stops", where());
    }
    if (p < kScrollMin || p > kScrollMax) {
        return broken("the scroll position stays within -20 ... 4", where());
    }

    int graphs = 0;
    for (Control c : kAllGraphs) {
        graphs += shown(sim, c) ? 1 : 0;
    }
    // Together with the next check this proves that the right graph is shown and the six others
    // are hidden.
    if (graphs != 1) {
        return broken("exactly one concentration graph is shown",
                      std::to_string(graphs) + " shown, " + where());
    }
    const Control graph = lesson.phase == Phase::Formed ? graphFor(p) : Control::Image32;
    if (!shown(sim, graph)) {
        return broken("the concentration graph belongs to the position", where());
    }

    const bool formed = lesson.phase == Phase::Formed;
    const bool forming = lesson.phase == Phase::Forming;
    if (sim.scrollBar.enabled != formed) {
        return broken("the scroll bar is enabled exactly when the contact is formed", where());
    }
    if (sim.timer2.enabled != forming || sim.timer2.interval != kTimer2Interval) {
        return broken("Timer2 runs every 250 ms exactly while the contact forms",
                      where() + ", formation tick " + std::to_string(lesson.formationTicks));
    }
    const bool current = formed && (p == 3 || p == 4);
    if (sim.timer1.enabled != current) {
        return broken("Timer1 runs exactly at positions 3 and 4 once formed", where());
    }
    // The interval matters only while the timer runs, so a stopped Timer1 may hold any value.
    if (current && sim.timer1.interval != (p == 3 ? 120 : 70)) {
        return broken("Timer1 ticks every 120 ms at 3 and 70 ms at 4",
                      std::to_string(sim.timer1.interval) + " ms, " + where());
    }

    int bias = 3;
    if (formed) {
        bias = p;
    } else if (forming) {
        // Formation ticks 0 to 4 keep step 3, 5 to 7 give step 2, and from 8 until the contact is
        // formed it is step 1. After that the scroll position takes over.
        bias = lesson.formationTicks < 5 ? 3 : lesson.formationTicks < 8 ? 2 : 1;
    }
    if (sim.BiasStep != bias) {
        return broken("BiasStep is 3 while idle, follows the formation stages, then equals "
                      "the scroll position",
                      where() + ", formation tick " + std::to_string(lesson.formationTicks));
    }

    // The summary table of the voltage control; before the contact has
    // formed none of these is shown but the circled signs, which appear
    // with the first stage of the bending (the 5th formation tick).
    const bool leftPlus = formed && p < 0;
    const bool rightPlus = formed && p > 0;
    if (!allShown(sim, {Control::Image29, Control::Image30}, leftPlus) ||
        !allShown(sim, {Control::Image3, Control::Image4}, rightPlus)) {
        return broken("the polarity frames follow the position", where());
    }
    // Once formed, the signs are there from -20 up to 2 and vanish at 3 and 4, where current
    // flows.
    const bool circled = formed ? p < 3 : forming && lesson.formationTicks >= 5;
    if (!allShown(sim, {Control::Image1, Control::Image2}, circled)) {
        return broken("the circled signs follow the position", where());
    }
    if (shown(sim, Control::Image69) != (formed && p < 0)) {
        return broken("the reversed battery is shown exactly at negative positions", where());
    }
    if (!allShown(sim, kDashStrips, current)) {
        return broken("the dash strips are shown exactly while current flows", where());
    }

    const bool startReadOut = sim.label1Text == kIdleReadOut;
    // At position 0 the idle text is accepted too. If the scroll bar already stood at 0 when
    // formation ended, its position did not change, so no change handler ran to write a new text.
    const bool readOutOk =
        !formed ? startReadOut : sim.label1Text == VoltageReadOut(p) || (p == 0 && startReadOut);
    if (!readOutOk) {
        return broken("the read-out shows the position once formed, 0,0V before",
                      sim.label1Text + ", " + where());
    }

    for (int i = 1; i <= kCarrierCount; ++i) {
        const FrameState& f = sim.carrier(i);
        const ControlSpec& sprite = layoutRow(sim.Carriers[i]);
        const bool ion = i >= kFirstIon;
        // Ions have a vertical range of their own; the other carriers share one, whether shown or
        // hidden.
        if (ion ? f.top < kIonMinTop || f.top > kIonMaxTop
                : f.top < kSpriteMinTop || f.top > kSpriteMaxTop) {
            return broken("electrons and holes stay within Top 116 ... 268, ions within 66 ... 222",
                          describeFrame("carrier", i, f) + ", " + where());
        }
        if (i <= kLastElectron && (f.left < kElectronMinLeft || f.left > kElectronMaxLeft)) {
            return broken("electrons stay within Left 31 ... 450",
                          describeFrame("electron", i, f) + ", " + where());
        }
        if (i >= kFirstHole && i <= kLastHole && (f.left < kHoleMinLeft || f.left > kHoleMaxLeft)) {
            return broken("holes stay within Left 410 ... 826",
                          describeFrame("hole", i, f) + ", " + where());
        }
        // The layout row gives the Left an ion was designed with, and it must still be there after
        // any event.
        if (i >= kFirstIon && (f.left != sprite.left || !f.visible)) {
            return broken("ions never move sideways and are always shown",
                          describeFrame("ion", i, f) + ", " + where());
        }
    }
    const Area panel = panelArea();
    for (int i = 1; i <= kCarrierCount; ++i) {
        const FrameState& f = sim.carrier(i);
        // Hidden carriers are exempt, and only the picture part of the sprite has to fit, not its
        // whole frame.
        if (f.visible && !within(pictureOf(f), panel)) {
            return broken("every shown carrier lies inside its panel",
                          describeFrame("carrier", i, f) + ", " + where());
        }
    }
    // The depletion layer is the region emptied of free carriers; only the
    // fixed ions belong in it.
    if (formed && p <= 2) {
        const Area layer = depletionLayer(sim);
        for (int i = 1; i <= kMeetingHole; ++i) {
            const FrameState& f = sim.carrier(i);
            if (f.visible && overlaps(pictureOf(f), layer)) {
                return broken("once formed, at +0.2 V or below no electron or hole is shown inside "
                              "the depletion layer",
                              describeFrame("carrier", i, f) + ", layer up to x " +
                                  std::to_string(layer.right) + ", " + where());
            }
        }
    }

    const FrameState& crossing = sim.carrier(kCrossingElectron);
    const FrameState& meeting = sim.carrier(kMeetingHole);
    // Starting from 400, tick 4 expects Left 412 and tick 11 expects 433, the far end of the
    // permitted range. While idle the count is 0, so STOP has to bring the electron back to 400.
    const int crossingLeft = kCrossingMinLeft + 3 * lesson.formationTicks;
    // Once formed, the pair only has to be hidden. Before that both must be shown, the electron at
    // its computed Left and the hole at its layout place.
    if (formed ? crossing.visible || meeting.visible
               : !crossing.visible || !meeting.visible || crossing.left != crossingLeft ||
                     meeting.left != layoutRow(Control::Image40).left) {
        return broken("the crossing electron moves 3 px a formation tick and goes with its hole",
                      describeFrame("crossing electron", kCrossingElectron, crossing) + ", " +
                          where());
    }
    if (crossing.left < kCrossingMinLeft || crossing.left > kCrossingMaxLeft) {
        return broken("the crossing electron stays within 400 ... 433",
                      describeFrame("crossing electron", kCrossingElectron, crossing));
    }

    if (formed && p == 2) {
        for (int i = 1; i <= kLastHole; ++i) {
            // The rest places are stored 26 entries on from the carrier number, so carrier 1 is
            // compared with HomeX[27].
            if (!sim.carrier(i).visible || sim.carrier(i).left != sim.HomeX[i + 26]) {
                return broken("at position 2 every electron and hole is shown at its rest place",
                              describeFrame("carrier", i, sim.carrier(i)));
            }
        }
    }

    if (sim.WirePhase < 0 || sim.WirePhase > 8) {
        return broken("WirePhase stays within 0 ... 8", std::to_string(sim.WirePhase));
    }
    if (sim.WirePhase > 0) {
        const int k = sim.WirePhase;
        // Each phase shifts a strip by 2 px, some one way and some the other. At phase 3, Image58
        // stands at Left 22, Image67 at Left 109 and Image57 at Top 31. Phase 0 is not compared.
        if (sim.frame(Control::Image58).left != 28 - 2 * k ||
            sim.frame(Control::Image65).left != 121 - 2 * k ||
            sim.frame(Control::Image67).left != 103 + 2 * k ||
            sim.frame(Control::Image68).left != 17 + 2 * k ||
            sim.frame(Control::Image70).top != 22 + 2 * k ||
            sim.frame(Control::Image57).top != 37 - 2 * k) {
            return broken("the dash strips stand where WirePhase puts them",
                          "phase " + std::to_string(k));
        }
    }

    if (std::string stale = checkGeometry(sim); !stale.empty()) {
        return stale;
    }

    // Compares the whole scene, so it also notices controls that no rule above mentions. The
    // scroll position is not part of a Scene and may differ from the start.
    if (lesson.phase == Phase::Idle && sceneOf(sim) != startScene) {
        return broken("while idle the picture is the start picture", where());
    }
    return {};
}

std::string Invariants::checkStep(const Simulation& before, const Simulation& after,
                                  const Event& event) {
    // Compares positions and not requests: a step against the end of the range counts as not
    // moved.
    const bool moved = before.scrollBar.position != after.scrollBar.position;
    // Repaints are counted as differences between the two states, so the totals from earlier
    // events do not matter.
    const auto boxes = [&](std::uint64_t box1, std::uint64_t box2) {
        return after.paintBox1Repaints - before.paintBox1Repaints == box1 &&
               after.paintBox2Repaints - before.paintBox2Repaints == box2;
    };
    switch (event.action) {
    case Action::Click:
        if (moved || !boxes(1, 0)) {
            return "START/STOP keeps the scroll position and the marker and repaints the band "
                   "diagram once";
        }
        break;
    case Action::Timer1Tick:
        if (moved || !boxes(0, 0) || after.BiasStep != before.BiasStep) {
            return "a current tick only moves sprites and repaints nothing";
        }
        break;
    case Action::Timer2Tick:
        // The last tick moves the scroll bar to 0, which runs the change
        // handler with both repaints when it stood elsewhere.
        if (!boxes(moved ? 2 : 1, moved ? 1 : 0)) {
            return "a formation tick repaints the band diagram, and the marker only when the "
                   "position moves";
        }
        break;
    default: {
        int sent = before.scrollBar.position;
        // Clicks and timer ticks were handled above, so the default here can only be Jump.
        switch (event.action) {
        case Action::StepLeft:
            sent -= 1;
            break;
        case Action::StepRight:
            sent += 1;
            break;
        case Action::Home:
            sent = kScrollMin;
            break;
        case Action::End:
            sent = kScrollMax;
            break;
        default:
            sent = event.target;
            break;
        }
        // A StepLeft at -20 asks for -21, which is clamped back to -20. The event then counts as
        // no move and must not have run the change handler.
        sent = sent < kScrollMin ? kScrollMin : sent > kScrollMax ? kScrollMax : sent;
        if (after.scrollBar.position != sent) {
            return "the scroll bar goes where it is sent, within -20 ... 4";
        }
        if (!moved) {
            if (!boxes(0, 0) || sceneOf(before) != sceneOf(after) ||
                before.PrevBiasStep != after.PrevBiasStep) {
                return "setting the position the scroll bar already has runs nothing";
            }
        } else if (!boxes(1, 1) || after.PrevBiasStep != after.scrollBar.position) {
            return "a change of position runs the change handler once, with both repaints";
        }
        break;
    }
    }
    return {};
}
