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
// left of 410; the rightmost rest place is 826. Leaving the current, even by
// a jump past position 2, first puts every carrier back at rest, so a falling
// voltage pushes the second and third holes from their rest places: no
// further than 598 and 648.
//
// Vertically every sprite follows the bands: a hole far right at -2.0 V
// rises to Top 116, and one far right at +0.4 V sinks to 268; at reverse
// voltages no electron or hole stands just right of the junction, where the
// bands bend furthest down. The ions sit over the dashed level line, between
// Top 66 (far right at -2.0 V) and 222 (+0.4 V).
inline constexpr int kElectronMinLeft = 31;
inline constexpr int kElectronMaxLeft = 450;
inline constexpr int kHoleMinLeft = 410;
inline constexpr int kHoleMaxLeft = 826;
inline constexpr int kSpriteMinTop = 116;
inline constexpr int kSpriteMaxTop = 268;
inline constexpr int kIonMinTop = 66;
inline constexpr int kIonMaxTop = 222;
// A carrier's picture fills the upper-left 12 × 12 of its 17 × 17 frame; the
// frame's right and bottom 5 pixels are empty, so a hole resting at 826 is
// inside the panel although its frame reaches 843.
inline constexpr int kSpritePicture = 12;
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
