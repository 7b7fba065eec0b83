#pragma once

#include "app/accessibility.h"
#include "assets/picturecache.h"
#include "control/session.h"
#include "model/layout.h"
#include "model/simulation.h"

#include <QTimer>
#include <QWidget>

#include <array>

class BandLabelsOverlay;
class QLabel;
class QPushButton;
class QScrollBar;

// The simulation as the desktop shows it, inside the lesson window (which
// adds the menus and the explanations): builds its controls once from the
// layout table, turns clicks,
// scroll-bar changes and timer ticks into calls of the session's handlers,
// and after each call brings every widget into line with the session's view.
// The teacher's pace (pause, steps, slowdown, reduced motion) and the moment
// a link opens are the session's; the slots below hand them on.
class SimulationView : public QWidget, public AccessibleWindow {
    Q_OBJECT

  public:
    explicit SimulationView(QWidget* parent = nullptr);

    const Simulation& simulation() const { return lessonSession.simulation(); }
    const Session& session() const { return lessonSession; }
    const FixedView& fixedView() const override { return fixed; }
    const StateView& stateView() const override { return lessonSession.view(); }
    QWidget* control(Control c) const override { return widgets[index(c)]; }
    QPushButton* button() const;
    QScrollBar* scrollBar() const;
    QLabel* readOut() const;
    // The mark on the band diagram while the lesson is paused (the fixed
    // view's pausedMark).
    QLabel* pausedMark() const { return paused; }
    QTimer& timer1() { return current; }
    QTimer& timer2() { return formation; }

    // Runs one tick of a timer's handler, as its timeout would; nothing while
    // the view holds that timer.
    void tickTimer1();
    void tickTimer2();

    // Shows or hides what the core draws over the band diagram (its labels,
    // arrows and legends). Hidden at first; until first shown, nothing of
    // them exists.
    void setLabelsShown(bool shown);
    bool labelsShown() const;
    // The learner's switch of the explanations and the window's full screen,
    // which the session's view follows (its captions, its tools' states).
    void setExplanationsShown(bool shown);
    // The explanations in larger letters.
    void setLargeCaptions(bool on);
    void setFullScreen(bool on);

  public slots:
    void pause();
    void resume();
    void setPaused(bool paused);
    void stepForward();
    void stepBack();
    // 1, 2 or 4 (full, half, quarter speed); any other value is ignored.
    void setSlowdown(int factor);
    // The system's wish for less motion: the current then waits for steps.
    void setReducedMotion(bool on);
    // The contact formed and the voltage set to `step`, as a link opens it.
    void openAt(int step);

  signals:
    // The widgets have just been brought into line with a new state view:
    // after every handler and every change of pace.
    void viewChanged();

  private:
    void buildControls();
    void buildPausedMark();
    QWidget* createControl(const ControlSpec& row, QWidget* parent);
    void mirror();
    void mirrorTimer(QTimer& timer, const TimerState& state);

    Session lessonSession;
    FixedView fixed;
    // The repaint counts of the view the paint boxes were last drawn for.
    std::array<std::uint64_t, 2> drawn{};
    bool mirrored = false;
    PictureCache pictures;
    std::array<QWidget*, kControlCount> widgets{};
    // Made when the labels are first shown.
    BandLabelsOverlay* bandLabels = nullptr;
    QLabel* paused = nullptr;
    QTimer current;   // Timer1: the current flow
    QTimer formation; // Timer2: the contact formation
};
