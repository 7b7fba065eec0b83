#pragma once

#include "app/accessibility.h"
#include "assets/picturecache.h"
#include "model/layout.h"
#include "model/simulation.h"

#include <QTimer>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QScrollBar;

// The window: builds its controls once from the layout table, turns clicks,
// scroll-bar changes and timer ticks into calls of the simulation's handlers,
// and after each handler brings every widget into line with the simulation.
class MainWindow : public QWidget, public AccessibleWindow {
    Q_OBJECT

  public:
    explicit MainWindow(QWidget* parent = nullptr);

    const Simulation& simulation() const { return sim; }
    const FixedView& fixedView() const override { return fixed; }
    const StateView& stateView() const override { return shown; }
    QWidget* control(Control c) const override { return widgets[index(c)]; }
    QPushButton* button() const;
    QScrollBar* scrollBar() const;
    QLabel* readOut() const;
    QTimer& timer1() { return current; }
    QTimer& timer2() { return formation; }

    // Runs one tick of a timer's handler, as its timeout would.
    void tickTimer1();
    void tickTimer2();

  signals:
    // The widgets have just been brought into line with a new state view.
    void viewChanged();

  private:
    void buildControls();
    QWidget* createControl(const ControlSpec& row, QWidget* parent);
    void run(void (*handler)(Simulation&));
    void mirror();
    void mirrorTimer(QTimer& timer, const TimerState& state);

    Simulation sim;
    FixedView fixed;
    StateView shown; // the state the widgets show
    bool mirrored = false;
    PictureCache pictures;
    std::array<QWidget*, kControlCount> widgets{};
    QTimer current;   // Timer1: the current flow
    QTimer formation; // Timer2: the contact formation
};
