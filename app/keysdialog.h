#pragma once

#include <QDialog>

class QMenuBar;
class QTableWidget;

// The keys of every action in the menu bar, listed menu by menu, where the
// learner looks for them: each action's name as its menu shows it, and all
// the keys that run it.
class KeysDialog : public QDialog {
    Q_OBJECT

  public:
    KeysDialog(const QMenuBar& menus, QWidget* parent);

    const QTableWidget& table() const { return *list; }

  private:
    QTableWidget* list;
};
