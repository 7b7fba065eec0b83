#pragma once

#include "control/view.h"

#include <QDialog>

class QMenuBar;
class QTableWidget;

// Every key of the program, where the learner looks for them: the keys of
// the simulation's own controls (START/STOP, the voltage) and of leaving
// full screen, as the fixed view lists them under the controls' name, then
// every action in the menu bar, menu by menu, each by its name as its menu
// shows it; with all the keys that do it, each name shown whole.
class KeysDialog : public QDialog {
    Q_OBJECT

  public:
    KeysDialog(const QMenuBar& menus, const FixedView& fixed, QWidget* parent);

    const QTableWidget& table() const { return *list; }

  private:
    QTableWidget* list;
};
