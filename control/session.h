#pragma once

#include "control/view.h"
#include "model/simulation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// One thing that happened to the simulation since FormCreate: a handler the
// learner or a clock ran.
struct SessionEvent {
    enum class Kind : std::uint8_t { Button1Click, ScrollBarPosition, Timer1Tick, Timer2Tick };
    Kind kind = Kind::Button1Click;
    // The position the scroll bar was set to; for a tick, how many ticks of
    // that timer came one after another, so that current left flowing for an
    // hour is one entry, not fifty thousand.
    std::int32_t value = 0;
    bool operator==(const SessionEvent&) const = default;
};

// The simulation FormCreate and then the events, in order, give. The
// handlers depend on nothing but the state, so this is the simulation the
// events were first run on.
Simulation ReplayLog(const std::vector<SessionEvent>& log);

// The simulation as one learner runs it, for either shell: the handlers, the
// teacher's pace (pause, step, slowdown, reduced motion), and a moment opened
// from a link. A shell turns its input and its clocks into the calls below
// and then shows view(); it reads the pace from the view as well.
//
// Pausing holds the formation and the current flow: the view's timers stop,
// the simulation's stay as its handlers left them. While held, the learner
// steps a tick forward (the formation's first when both run) or back.
//
// A step back undoes one tick, and only ticks that came after the learner's
// last press of START/STOP or change of the voltage (or after the start):
// a step back never takes back what the learner did, so the button and the
// scroll bar never change under the learner's hand, and the picture never
// returns to a voltage that the scroll bar no longer shows. The state a step
// back leads to is the replay of the log without that tick.
//
// Under reduced motion the current waits for the learner: its timer is
// stopped in the view and steps as while paused. The formation still runs
// by itself, since it ends on its own within three seconds.
class Session {
  public:
    // FormCreate: the program's first state.
    Session();

    const Simulation& simulation() const { return sim; }
    // The state as the shell should show it now. Every call below makes it
    // anew, with what a screen reader should hear against the one before (so
    // nothing after a call that changed nothing).
    const StateView& view() const { return shown; }
    const std::vector<SessionEvent>& log() const { return events; }

    // The handlers, as the learner and the clocks run them. A tick of a timer
    // that is not running in the view is dropped: a shell's clock may fire
    // once more after the view stopped it. Each returns whether a handler ran.
    bool button1Click();
    // Runs ScrollBar1Change when the position (clamped to −20 … 4) changes.
    bool setScrollBarPosition(std::int32_t position);
    bool timer1Tick();
    bool timer2Tick();

    void pause();
    void resume();
    bool paused() const { return isPaused; }
    // One tick of a held timer; nothing, returning false, when none is held.
    bool stepForward();
    // Undoes the last tick since the learner's last action; false when there is none.
    bool stepBack();
    bool canStepForward() const;
    bool canStepBack() const;

    // 1, 2 or 4: the view's intervals are that many times as long. Any other
    // value changes nothing and returns false.
    bool setSlowdown(int factor);
    int slowdown() const { return factor; }

    // The system's or browser's wish for less motion.
    void setReducedMotion(bool on);
    bool reducedMotion() const { return lessMotion; }

    // What the learner switched on beside the simulation, which the view
    // follows (labels and explanations), and whether the shell's window is
    // in full screen, which its lesson tools show.
    void setLabelsShown(bool on);
    void setExplanationsShown(bool on);
    void setLargeCaptions(bool on);
    void setFullScreen(bool on);
    const Switches& switches() const { return shownSwitches; }

    // The state a link opens: from the program's start, START, the whole
    // formation, then the scroll bar set to `step` (clamped to −20 … 4). The
    // pace stays as it was. A state opened is the first the learner meets:
    // the view announces nothing, and no step back leads behind it.
    void openAt(std::int32_t step);

  private:
    // Ticks stepped back over are replayed from a copy of the state taken
    // every this many ticks, so a step back costs at most this many handler
    // runs however long the current has flowed.
    static constexpr std::int32_t kTicksPerCheckpoint = 1024;

    using Kind = SessionEvent::Kind;

    bool held(Kind tick) const;
    void runTick(Kind tick);
    void recordAction(SessionEvent event);
    void startTicksHere();
    void refresh(bool replaced, bool first = false);
    Pace pace() const;

    Simulation sim;
    std::vector<SessionEvent> events;
    // Where the ticks since the learner's last action begin in the log, the
    // state there, how many ticks have come since, and the state after every
    // kTicksPerCheckpoint of them.
    std::size_t actionEnd = 0;
    Simulation afterAction;
    std::int32_t ticksSinceAction = 0;
    std::vector<Simulation> checkpoints;

    StateView shown;
    // The view's repaint counters move whenever the simulation's do, and when
    // the simulation is replaced by a replay, whose own counters say nothing
    // of what the shell drew last.
    std::array<std::uint64_t, 2> repaints{};
    std::array<std::uint64_t, 2> simRepaints{};

    Switches shownSwitches;
    bool isPaused = false;
    int factor = 1;
    bool lessMotion = false;
};
