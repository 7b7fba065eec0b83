#pragma once

#include "events.h"
#include "model/layout.h"
#include "model/point.h"
#include "model/simulation.h"

#include <array>
#include <string>
#include <vector>

// Where the lesson stands, told from the events alone (START, STOP and the
// count of formation ticks), independently of the simulation's own state.
enum class Phase : std::uint8_t { Idle, Forming, Formed };

struct Lesson {
    // The contact forms on the 11th tick of the formation timer.
    static constexpr int kFormationTicks = 11;

    Phase phase = Phase::Idle;
    int formationTicks = 0;

    // Follows an event the simulation has just been given.
    void follow(const Event& event);
};

// Everything the window shows apart from the operating-point marker and the
// scroll bar's position: each control's visibility and, if shown, its place;
// the texts; the band geometry; the timers and whether the scroll bar can be
// used. Two equal pictures look the same.
struct Scene {
    struct Shown {
        bool visible = false;
        std::int32_t left = 0;
        std::int32_t top = 0;
        bool operator==(const Shown&) const = default;
    };
    std::array<Shown, kControlCount> controls{};
    std::string label1Text;
    std::string button1Caption;
    std::int32_t Running = 0;
    std::int32_t BiasStep = 0;
    std::array<TPoint, 51> UpperBand{};
    std::array<TPoint, 51> LowerBand{};
    std::array<TPoint, 51> LevelCurve{};
    // A stopped timer's interval shows nowhere.
    bool timer1Running = false;
    bool timer2Running = false;
    bool scrollBarEnabled = false;
    bool operator==(const Scene&) const = default;
};

Scene sceneOf(const Simulation& sim);

// Where the carriers can be after any complete event, in Panel2 pixels.
//
// Electrons only move right and re-enter at 50 once past 450, so the
// rightmost place one keeps is 450 (452 only within the tick that wraps it);
// the leftmost is the first electron's rest place 31.
//
// Holes only move left and re-enter at 810 once left of 410, so none stays
// left of 410. The rightmost rest place is 826, but a hole can go further:
// when the voltage drops, the second hole (Image24) is pushed 50 px right of
// the first, and if the first has just re-entered at 810 during a current
// flow that ended without passing position 2 (a jump or Home), the second
// lands at 860, past the panel's right edge (841).
//
// Vertically every sprite follows the bands: an electron that has crossed
// the junction (Left 415 … 450) and is caught there by a jump to a reverse
// voltage sits as low as Top 299 at -2.0 V, below the panel (297 high); a
// hole far right at -2.0 V rises to Top 115. The ions sit over the dashed
// level line, between Top 66 (far right at -2.0 V) and 222 (+0.4 V).
inline constexpr int kElectronMinLeft = 31;
inline constexpr int kElectronMaxLeft = 450;
inline constexpr int kHoleMinLeft = 410;
inline constexpr int kHoleMaxLeft = 826;
inline constexpr int kPushedHoleMaxLeft = 860;
inline constexpr int kSpriteMinTop = 115;
inline constexpr int kSpriteMaxTop = 299;
inline constexpr int kIonMinTop = 66;
inline constexpr int kIonMaxTop = 222;
// The crossing electron runs from 400 to 433 in steps of 3.
inline constexpr int kCrossingMinLeft = 400;
inline constexpr int kCrossingMaxLeft = 433;

// The invariants that hold after every event, whatever came before. Each
// check has a name, printed when it fails.
class Invariants {
  public:
    // `start` is the state the window is created with (after FormCreate).
    explicit Invariants(const Simulation& start);

    // The state after an event: empty if every invariant holds, otherwise
    // the name of the first one broken and what was found.
    std::string check(const Simulation& sim, const Lesson& lesson) const;

    // What one event may change: the repaints it asks for, and that a
    // position the scroll bar already has runs nothing.
    static std::string checkStep(const Simulation& before, const Simulation& after,
                                 const Event& event);

    const Scene& start() const { return startScene; }

  private:
    // What the band model gives at one step, worked out once by the model's
    // own ComputeBands and PlaceCarriers: a picture that differs from it was
    // left stale by a handler.
    struct StepGeometry {
        std::array<TPoint, 51> BaseCurve{};
        std::array<TPoint, 51> UpperBand{};
        std::array<TPoint, 51> LowerBand{};
        std::array<TPoint, 51> LevelCurve{};
        // Top of an electron or hole at each Left 0 … kTopTableWidth − 1.
        std::vector<std::int32_t> carrierTop;
        // Top of each ion (carriers 27 … 33) at its fixed Left.
        std::array<std::int32_t, 7> ionTop{};
    };
    static constexpr int kTopTableWidth = 900;

    std::string checkGeometry(const Simulation& sim) const;

    Scene startScene;
    // Index BiasStep + 20 while running; the separated picture has its own.
    std::array<StepGeometry, 25> running;
    StepGeometry idle;
};
