#pragma once

#include "control/exploreview.h"

#include <QSlider>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

// A slider on a grid of steps whose value a screen reader hears as the core
// writes it ("1,00·10¹⁶ cm⁻³ = 1,00·10²² m⁻³", "−1,50 V"), not as its index.
class ExploreSlider : public QSlider {
    Q_OBJECT

  public:
    explicit ExploreSlider(QWidget* parent = nullptr);
    const QString& valueText() const { return text; }
    void setValueText(const QString& valueText) { text = valueText; }

  private:
    QString text;
};

// The Explore screen's settings, START/STOP and the voltage, built once from
// the controls the view holds and brought into line with each new view: a
// choice of a few as radio buttons, of more as a list, a value on a grid of
// steps as a slider with a step button either side and its value written
// beside it, a button as a button. Every widget set from the view has its
// signals blocked: the session has already taken the change.
class ExploreControls : public QWidget {
    Q_OBJECT

  public:
    ExploreControls(const std::vector<ExploreControl>& controls, QWidget* parent = nullptr);

    void mirror(const std::vector<ExploreControl>& controls);

    // The widget that works the control with this id ("metal", "voltage",
    // "start": the list, the slider, the button; for a choice of a few, the
    // group holding its radio buttons), or null.
    QWidget* editor(const QString& id) const;
    QComboBox* comboBox(const QString& id) const;
    ExploreSlider* slider(const QString& id) const;
    QPushButton* button(const QString& id) const;
    QAbstractButton* radioButton(const QString& id, int option) const;
    // The step buttons beside a slider: -1 the one below, +1 the one above.
    QAbstractButton* stepButton(const QString& id, int direction) const;
    // The value written beside a slider.
    QLabel* valueLabel(const QString& id) const;

  signals:
    // A choice's option index or a slider's grid index, as the learner set it.
    void chosen(const QString& id, int value);
    void pressed(const QString& id);

  private:
    struct Row {
        QString id;
        ExploreControlKind kind = ExploreControlKind::Choice;
        QLabel* label = nullptr;
        QWidget* editor = nullptr;
        QButtonGroup* radios = nullptr;
        QAbstractButton* less = nullptr;
        QAbstractButton* more = nullptr;
        QLabel* value = nullptr;
    };

    Row build(const ExploreControl& control, QGridLayout* grid, int& line);
    void mirrorRow(Row& row, const ExploreControl& control);
    const Row* find(const QString& id) const;

    std::vector<Row> rows;
};
