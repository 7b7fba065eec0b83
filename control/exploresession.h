#pragma once

#include "control/exploreview.h"
#include "model/contact.h"
#include "model/moment.h"

#include <cstdint>
#include <string>
#include <string_view>

// The moment a link to this state carries (model/moment.h): the Explore
// screen, its settings, its voltage once formed, and the labels and
// explanations switches; the shell adds the language and the natural size as
// it does for the lesson's link. ExploreView::link is its MomentQuery.
Moment ExploreMoment(const ExploreState& state);

// The same moment's query, as ExploreView::link holds it.
std::string ExploreLink(const ExploreState& state);

// The Explore screen as one learner runs it, for either shell: the
// settings, START/STOP and the formation's clock, with the lesson's pace
// (pause, step, slowdown) and switches (labels, explanations, full screen).
// A shell turns its input and its clock into the calls below and then shows
// view(); each call makes the view anew.
//
// Before START the two materials stand apart: the energies before contact
// and the verdict are shown, the voltage control is disabled (its
// description says why). START runs the formation over a few ticks of the
// view's timer into the contact at 0 V; then the voltage works. STOP goes back
// to the materials apart. Changing a material, the type or the doping keeps
// the contact formed (or apart) and recomputes everything at once.
class ExploreSession {
  public:
    ExploreSession(); // Al on p-type Si, 1e16 cm⁻³, 0 V, apart

    const ExploreView& view() const { return shown; }
    const ContactFigures& figures() const { return computed.figures; }
    // The moment view().link carries (ExploreMoment).
    Moment linkMoment() const { return ExploreMoment(state); }

    // Each returns whether anything changed. A value outside its control's
    // range or choices changes nothing.
    bool choose(std::string_view controlId,
                std::int32_t value); // a Choice's index or a Steps' grid index
    bool pressStart();               // START, or STOP while formed or forming
    bool tick();                     // the formation's clock; dropped when not running in the view

    void pause();
    void resume();
    bool stepForward();
    bool stepBack();
    bool setSlowdown(int factor);
    void setReducedMotion(bool on);
    void setLabelsShown(bool on);
    void setExplanationsShown(bool on);
    void setLargeCaptions(bool on);
    void setFullScreen(bool on);
    // The arrangement the shell shows (an index of the fixed view's); the
    // pictures are recorded at its sizes.
    bool setArrangement(int index);
    // The arrangement the fixed view chooses for a room of width × height
    // (ChooseExploreArrangement), shown from now on; whether it changed.
    bool fitTo(int width, int height, bool touch);
    // For a window drawn at one unit per pixel in a room of width × height:
    // the first arrangement the choice offers a mouse that fits the room
    // whole at that size with its text no lower than kExploreSmallestText
    // (a projector's units are meant to be enlarged), else the mouse's last.
    bool fitWindowTo(int width, int height);
    const ExploreFixedView& fixedView() const { return fixed; }

    // What a link or the command line opens: the settings, formed at the
    // settings' voltage when `formed`, else apart. Announces nothing.
    void openAt(const ContactSettings& settings, bool formed);

  private:
    // Makes the view anew; `quiet`: the first view of a state, which
    // announces nothing.
    void refresh(bool quiet = false);
    // A learner's action: no step back leads behind it.
    void startTicksHere();
    bool held() const;
    // One tick of the formation, however the clock is held.
    void advance();
    void settle(const ContactSettings& settings);

    ExploreFixedView fixed;
    ExploreState state;
    ExploreContact computed;
    // The formation's ticks since the learner's last action, which a step
    // back may take back.
    int ticksSinceAction = 0;
    ExploreView shown;
};

// The screen's name and its arrangements, for every screen size: a laptop or
// a desktop worked with a mouse, a tablet, and a phone held upright or
// sideways, each placing the six parts.
ExploreFixedView MakeExploreFixedView();
