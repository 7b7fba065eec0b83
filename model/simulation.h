#pragma once

#include "indexedarray.h"
#include "layout.h"
#include "point.h"

#include <array>
#include <cstdint>
#include <string>

// What the window shows of one control: its place and whether it is shown.
struct FrameState {
    std::int32_t left = 0;
    std::int32_t top = 0;
    bool visible = true;
    constexpr bool operator==(const FrameState&) const = default;
};

struct TimerState {
    std::int32_t interval = 0; // milliseconds
    bool enabled = false;
    constexpr bool operator==(const TimerState&) const = default;
};

struct ScrollBarState {
    std::int32_t position = 0;
    bool enabled = false;
    constexpr bool operator==(const ScrollBarState&) const = default;
};

// The whole state of the simulation and of every control it drives. The
// window only mirrors it; the handlers in control/ change it.
struct Simulation {
    Simulation();

    // The external voltage in tenths of a volt; while the contact forms it
    // carries the stage instead: 3 before contact, then 2, 1 and 0.
    std::int32_t BiasStep = 0;
    // The scroll position after the last run of the change handler.
    std::int32_t PrevBiasStep = 0;
    // 0 while idle, 1 while running.
    std::int32_t Running = 0;
    // Phase 1 … 8 of the marching dashes; 0 before the first current tick.
    std::int32_t WirePhase = 0;
    std::int32_t HalfSpan = 0;
    std::int32_t BendScale = 0;
    TPoint JunctionOrigin{};

    std::array<TPoint, 51> BaseCurve{};
    std::array<TPoint, 51> UpperBand{};
    std::array<TPoint, 51> LowerBand{};
    std::array<TPoint, 51> LevelCurve{};
    IndexedArray<Control, 1, 33> Carriers{};
    IndexedArray<std::int32_t, 1, 50> HomeX{};
    IndexedArray<TPoint, -20, 4> IvPoints{};

    std::array<FrameState, kControlCount> frames{};
    std::string label1Text;
    std::string button1Caption;
    TimerState timer1{};
    TimerState timer2{};
    ScrollBarState scrollBar{};

    // Count the repaints asked of each paint box, so the window knows which
    // to redraw after a handler ran.
    std::uint64_t paintBox1Repaints = 0;
    std::uint64_t paintBox2Repaints = 0;

    FrameState& frame(Control c) { return frames[index(c)]; }
    const FrameState& frame(Control c) const { return frames[index(c)]; }
    FrameState& carrier(int i) { return frame(Carriers[i]); }
    const FrameState& carrier(int i) const { return frame(Carriers[i]); }

    // The width of the band diagram's paint box, from the layout.
    std::int32_t paintBox1Width() const { return layoutRow(Control::PaintBox1).width; }

    // Two runs that went through the same handlers compare equal: the
    // handlers depend on nothing but this state.
    bool operator==(const Simulation&) const = default;
};
