/*
 * Turns the core's list of controls into widgets and keeps them in step with it. The constructor
 * builds one row of widgets per control, kept under the control's id, and ends with a first
 * mirror; each later mirror finds the rows by id and writes what differs. What the learner does
 * goes the other way, out as chosen or pressed with the id. Values that mirror writes have their
 * signals blocked, or they would come back as the learner's own choice.
 */
#include "explorecontrols.h"

#include "app/qttext.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// A choice of this many options or fewer shows them all as radio buttons;
// more go in a list.
constexpr std::size_t kMostRadioButtons = 2;

// Page Up and Page Down move a slider by this many of its grid's steps: half
// a decade of the doping, a tenth of a volt.
constexpr int kPageSteps = 5;

// Two options give radio buttons, three give a list. Only build asks this; mirrorRow goes by
// row.radios, so a row keeps its kind of widget whatever later views hold.
bool asRadioButtons(const ExploreControl& control) {
    return control.kind == ExploreControlKind::Choice &&
           control.options.size() <= kMostRadioButtons;
}

// Getter and setter come as member pointers, so one function serves both the list and the slider.
// Callers name QAbstractSlider, since QSlider inherits value and setValue from it.
template <typename Widget, typename Value>
void setIfChanged(Widget* widget, Value (Widget::*get)() const, void (Widget::*set)(Value),
                  Value value) {
    if ((widget->*get)() != value) {
        // A slider sends valueChanged for a value set from code too, which would go out again as
        // chosen.
        const QSignalBlocker block(widget);
        (widget->*set)(value);
    }
}

void setText(QLabel* label, const QString& text) {
    if (label->text() != text) {
        label->setText(text);
    }
}

// The description doubles as the tool tip while the control is disabled. Enabling it empties the
// tip again, so an outdated reason does not stay behind.
void setAccessible(QWidget* widget, const ExploreControl& control) {
    const QString name = qtText(control.accessibleName);
    const QString description = qtText(control.accessibleDescription);
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
    }
    // Why it cannot be used, where the pointer tries it.
    const QString tip = control.enabled ? QString() : description;
    if (widget->toolTip() != tip) {
        widget->setToolTip(tip);
    }
}

} // namespace

// Takes the keys by Tab and by click, whatever focus policy the style would give a slider.
ExploreSlider::ExploreSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setFocusPolicy(Qt::StrongFocus);
}

ExploreControls::ExploreControls(const std::vector<ExploreControl>& controls, QWidget* parent)
    : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    // The editors' column takes the spare width; the names beside the lists and radio buttons keep
    // theirs.
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (const ExploreControl& control : controls) {
        rows.push_back(build(control, grid, line));
    }
    // `line` is now one past the last row used, so this empty row takes the spare height and the
    // controls stay together at the top.
    grid->setRowStretch(line, 1);
    // Tab follows the controls in the core's order.
    QWidget* last = nullptr;
    for (const Row& row : rows) {
        // A radio group is entered at its first button and left from its last, so the next control
        // follows the whole group. The step buttons take no focus and are not in the chain.
        QWidget* first = row.radios != nullptr ? row.radios->buttons().value(0) : row.editor;
        if (last != nullptr && first != nullptr) {
            setTabOrder(last, first);
        }
        last = row.radios != nullptr ? row.radios->buttons().constLast() : row.editor;
    }
    // build leaves values, enabled states and a button's caption unset; this fills them in.
    mirror(controls);
}

// Puts the control's widgets on the grid from `line` down and moves `line`
// past them.
ExploreControls::Row ExploreControls::build(const ExploreControl& control, QGridLayout* grid,
                                            int& line) {
    Row row;
    row.id = QString::fromStdString(control.id);
    row.kind = control.kind;
    const QString objectName = row.id;
    // A slider's label is made below with its value, and a button carries its caption itself, so
    // its row has no label.
    if (control.kind == ExploreControlKind::Choice) {
        row.label = new QLabel(qtText(control.label), this);
        grid->addWidget(row.label, line, 0);
    }
    switch (control.kind) {
    case ExploreControlKind::Choice:
        if (asRadioButtons(control)) {
            auto* box = new QWidget(this);
            auto* across = new QHBoxLayout(box);
            across->setContentsMargins(0, 0, 0, 0);
            row.radios = new QButtonGroup(box);
            for (std::size_t i = 0; i < control.options.size(); ++i) {
                auto* radio = new QRadioButton(qtText(control.options[i].text), box);
                radio->setObjectName(objectName + QLatin1Char('-') +
                                     QString::fromStdString(control.options[i].id));
                // The option's index serves as the button's id: idClicked hands it straight to
                // chosen, and mirrorRow finds the button by control.value.
                row.radios->addButton(radio, int(i));
                across->addWidget(radio);
            }
            across->addStretch();
            // The id is captured by value, so the connection does not depend on where the row is
            // stored.
            connect(row.radios, &QButtonGroup::idClicked, this,
                    [this, id = row.id](int option) { emit chosen(id, option); });
            row.editor = box;
        } else {
            auto* list = new QComboBox(this);
            for (const ExploreOption& option : control.options) {
                list->addItem(qtText(option.text), QString::fromStdString(option.id));
            }
            // activated comes from the learner's choice and not from setCurrentIndex, unlike
            // currentIndexChanged.
            connect(list, &QComboBox::activated, this,
                    [this, id = row.id](int option) { emit chosen(id, option); });
            row.editor = list;
        }
        grid->addWidget(row.editor, line, 1, 1, 3);
        break;
    case ExploreControlKind::Steps: {
        auto* slider = new ExploreSlider(this);
        // Set before valueChanged is connected: a range without the slider's initial 0 moves its
        // value, and that must not go out as chosen.
        slider->setRange(control.min, control.max);
        slider->setSingleStep(1);
        slider->setPageStep(kPageSteps);
        connect(slider, &QSlider::valueChanged, this,
                [this, id = row.id](int value) { emit chosen(id, value); });
        row.editor = slider;
        // A single press moves it by one step too, where dragging is hard.
        const auto stepButton = [this, slider](const QString& sign,
                                               QAbstractSlider::SliderAction action) {
            auto* button = new QToolButton(this);
            button->setText(sign);
            // The slider already answers the arrow keys, so the buttons would only add Tab stops.
            button->setFocusPolicy(Qt::NoFocus);
            button->setAutoRepeat(true);
            // The action moves the slider within its range, and the slider's own valueChanged then
            // sends chosen; at the end of the range nothing is sent.
            connect(button, &QToolButton::clicked, slider,
                    [slider, action] { slider->triggerAction(action); });
            return button;
        };
        row.less = stepButton(QStringLiteral("−"), QAbstractSlider::SliderSingleStepSub);
        row.more = stepButton(QStringLiteral("+"), QAbstractSlider::SliderSingleStepAdd);
        row.less->setObjectName(objectName + QStringLiteral("-less"));
        row.more->setObjectName(objectName + QStringLiteral("-more"));
        // The sign alone would not tell a listener which slider the button moves.
        row.less->setAccessibleName(qtText(control.label) + QStringLiteral(" −"));
        row.more->setAccessibleName(qtText(control.label) + QStringLiteral(" +"));
        // Its name and its value above it, across the whole width: the
        // doping's value is longer than any name beside a slider leaves room for.
        auto* head = new QHBoxLayout;
        row.label = new QLabel(qtText(control.label), this);
        row.value = new QLabel(this);
        row.value->setObjectName(objectName + QStringLiteral("-value"));
        row.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Where the name leaves too little room, the value goes on over two lines.
        row.value->setWordWrap(true);
        head->addWidget(row.label);
        head->addWidget(row.value, 1);
        grid->addLayout(head, line, 0, 1, 4);
        auto* across = new QHBoxLayout;
        across->addWidget(row.less);
        across->addWidget(slider, 1);
        across->addWidget(row.more);
        // A slider takes two grid rows: starting at 3, its name and value go in row 3 and the
        // slider in row 4, and the step after the switch leaves `line` at 5.
        grid->addLayout(across, ++line, 0, 1, 4);
        break;
    }
    case ExploreControlKind::Button: {
        auto* button = new QPushButton(this);
        connect(button, &QPushButton::clicked, this, [this, id = row.id] { emit pressed(id); });
        row.editor = button;
        grid->addWidget(button, line, 0, 1, 4);
        break;
    }
    }
    ++line;
    row.editor->setObjectName(objectName);
    if (row.label != nullptr) {
        // The box around radio buttons takes no focus itself, so the label points to the first
        // button.
        row.label->setBuddy(row.radios != nullptr ? row.radios->buttons().value(0) : row.editor);
    }
    return row;
}

// Rows are matched by id, so the order of `controls` does not matter. A control without a row is
// passed over, and a row without a control keeps its last state.
void ExploreControls::mirror(const std::vector<ExploreControl>& controls) {
    for (const ExploreControl& control : controls) {
        const QString id = QString::fromStdString(control.id);
        for (Row& row : rows) {
            if (row.id == id) {
                mirrorRow(row, control);
            }
        }
    }
}

void ExploreControls::mirrorRow(Row& row, const ExploreControl& control) {
    if (row.label != nullptr) {
        setText(row.label, qtText(control.label));
    }
    // Disabling the box of a radio group disables the buttons in it. A slider's step buttons are
    // not its children and are set further down.
    if (row.editor->isEnabled() != control.enabled) {
        row.editor->setEnabled(control.enabled);
        if (row.label != nullptr) {
            row.label->setEnabled(control.enabled);
        }
    }
    setAccessible(row.editor, control);
    switch (row.kind) {
    case ExploreControlKind::Choice:
        if (row.radios != nullptr) {
            // Null when the value is no option's index; the group then keeps the button it has.
            QAbstractButton* chosen = row.radios->button(control.value);
            if (chosen != nullptr && !chosen->isChecked()) {
                // chosen hangs on the group's signal, so the group is blocked, not the button.
                const QSignalBlocker block(row.radios);
                chosen->setChecked(true);
            }
        } else {
            auto* list = static_cast<QComboBox*>(row.editor);
            setIfChanged<QComboBox, int>(list, &QComboBox::currentIndex,
                                         &QComboBox::setCurrentIndex, control.value);
        }
        break;
    case ExploreControlKind::Steps: {
        auto* slider = static_cast<ExploreSlider*>(row.editor);
        // Goes before the value: setValue notifies screen readers even with signals blocked, and
        // the text must be the new one by then.
        slider->setValueText(qtText(control.valueText));
        setIfChanged<QAbstractSlider, int>(slider, &QAbstractSlider::value,
                                           &QAbstractSlider::setValue, control.value);
        setText(row.value, qtText(control.valueText));
        // On a range of 0 to 10, a value of 0 turns off the lower button and 10 the upper one; a
        // disabled control turns off both.
        row.less->setEnabled(control.enabled && control.value > control.min);
        row.more->setEnabled(control.enabled && control.value < control.max);
        break;
    }
    case ExploreControlKind::Button: {
        auto* button = static_cast<QPushButton*>(row.editor);
        // A button's caption arrives in valueText, not in label.
        const QString caption = qtText(control.valueText);
        if (button->text() != caption) {
            button->setText(caption);
        }
        break;
    }
    }
}

// The pointer leads into `rows`, which is filled in the constructor and does not grow afterwards.
const ExploreControls::Row* ExploreControls::find(const QString& id) const {
    for (const Row& row : rows) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

QWidget* ExploreControls::editor(const QString& id) const {
    const Row* row = find(id);
    return row == nullptr ? nullptr : row->editor;
}

// Null also for a choice shown as radio buttons, whose editor is a plain box.
QComboBox* ExploreControls::comboBox(const QString& id) const {
    return qobject_cast<QComboBox*>(editor(id));
}

ExploreSlider* ExploreControls::slider(const QString& id) const {
    return qobject_cast<ExploreSlider*>(editor(id));
}

QPushButton* ExploreControls::button(const QString& id) const {
    return qobject_cast<QPushButton*>(editor(id));
}

QAbstractButton* ExploreControls::radioButton(const QString& id, int option) const {
    const Row* row = find(id);
    return row == nullptr || row->radios == nullptr ? nullptr : row->radios->button(option);
}

// Only the sign counts, and 0 gives the upper button. A row that is no slider has neither and
// gives null.
QAbstractButton* ExploreControls::stepButton(const QString& id, int direction) const {
    const Row* row = find(id);
    if (row == nullptr) {
        return nullptr;
    }
    return direction < 0 ? row->less : row->more;
}

QLabel* ExploreControls::valueLabel(const QString& id) const {
    const Row* row = find(id);
    return row == nullptr ? nullptr : row->value;
}
