#include "accessibility.h"

#include "model/voltage.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QScrollBar>

namespace {

// The window a widget belongs to, if it is one that describes itself: the
// nearest such widget it lies in, so that the simulation is described alike
// on its own and inside the lesson window that adds a menu bar around it.
const AccessibleWindow* windowOf(QWidget* widget) {
    for (QWidget* around = widget; around != nullptr; around = around->parentWidget()) {
        if (const auto* window = dynamic_cast<const AccessibleWindow*>(around)) {
            return window;
        }
        if (around->isWindow()) {
            break;
        }
    }
    return nullptr;
}

// Where a widget stands in the window's view: the window itself, one of its
// controls (by layout index), or nothing of the view's.
struct Placed {
    const AccessibleWindow* window = nullptr;
    bool isWindow = false;
    int control = -1;

    const ControlView* row() const {
        return control < 0 ? nullptr
                           : &window->fixedView().controls[static_cast<std::size_t>(control)];
    }
    Role role() const { return row() == nullptr ? Role::None : row()->role; }
};

// Looked up at each query rather than when the interface is made: Qt may ask
// for a widget's interface while the window is still building its controls.
Placed place(QWidget* widget) {
    const AccessibleWindow* window = windowOf(widget);
    if (window == nullptr) {
        return {};
    }
    if (dynamic_cast<const AccessibleWindow*>(widget) == window) {
        return {window, true};
    }
    for (std::size_t i = 0; i < kControlCount; ++i) {
        if (window->control(static_cast<Control>(i)) == widget) {
            return {window, false, static_cast<int>(i)};
        }
    }
    return {window};
}

QWidget* widgetAt(const AccessibleWindow& window, int control) {
    return control < 0 ? nullptr : window.control(static_cast<Control>(control));
}

// The window, its controls group and its pictures. A picture is one leaf: its
// sprites, signs and marker are painted details, not parts of their own.
class PartAccessible : public QAccessibleWidget {
  public:
    explicit PartAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override {
        const Placed placed = place(widget());
        if (placed.isWindow) {
            // Inside another window the simulation is a pane of it.
            return widget()->isWindow() ? QAccessible::Window : QAccessible::Pane;
        }
        switch (placed.role()) {
        case Role::Group:
            return QAccessible::Grouping;
        case Role::Image:
            return QAccessible::Graphic;
        default:
            break;
        }
        return QAccessibleWidget::role();
    }

    // The window keeps its title as its name.
    QString text(QAccessible::Text t) const override {
        const Placed placed = place(widget());
        if (placed.window == nullptr) {
            return QAccessibleWidget::text(t);
        }
        if (t == QAccessible::Name && placed.row() != nullptr) {
            return QString::fromStdString(placed.row()->accessibleName);
        }
        if (t == QAccessible::Description) {
            if (placed.isWindow) {
                return QString::fromStdString(placed.window->fixedView().window.description);
            }
            if (placed.control >= 0) {
                const StateView& state = placed.window->stateView();
                const auto i = static_cast<std::size_t>(placed.control);
                return i < state.descriptions.size() ? QString::fromStdString(state.descriptions[i])
                                                     : QString();
            }
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override {
        const Placed placed = place(widget());
        return hasParts(placed) ? int(parts(placed).size()) : QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override {
        const Placed placed = place(widget());
        if (!hasParts(placed)) {
            return QAccessibleWidget::child(index);
        }
        const QList<QWidget*> list = parts(placed);
        if (index < 0 || index >= list.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(list[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const Placed placed = place(widget());
        if (!hasParts(placed)) {
            return QAccessibleWidget::indexOfChild(child);
        }
        if (child == nullptr) {
            return -1;
        }
        return int(parts(placed).indexOf(qobject_cast<QWidget*>(child->object())));
    }

  private:
    static bool hasParts(const Placed& placed) {
        return placed.isWindow || placed.role() == Role::Group || placed.role() == Role::Image;
    }

    // The accessible children in reading order; a picture has none.
    static QList<QWidget*> parts(const Placed& placed) {
        const AccessibleWindow& window = *placed.window;
        QList<QWidget*> list;
        if (placed.isWindow) {
            for (int part : window.stateView().readingOrder) {
                list << widgetAt(window, part);
            }
        } else if (placed.role() == Role::Group) {
            for (int part : window.fixedView().controlsOrder) {
                list << widgetAt(window, part);
            }
        }
        list.removeAll(nullptr);
        return list;
    }
};

// The voltage control. It sets a value rather than scrolling anything, so it
// is announced as a slider, in volts, and its value reads as the read-out
// says it.
class VoltageAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit VoltageAccessible(QScrollBar* bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        const Placed placed = place(widget());
        const ControlView* row = placed.row();
        if (row == nullptr) {
            return QAccessibleWidget::text(t);
        }
        const FixedView& fixed = placed.window->fixedView();
        switch (t) {
        case QAccessible::Name:
            return QString::fromStdString(row->accessibleName);
        case QAccessible::Value:
            return QString::fromStdString(
                fixed.voltageTexts[static_cast<std::size_t>(bar()->value() - fixed.scrollMin)]);
        case QAccessible::Description: {
            // While it cannot be used yet, also why.
            const std::string& hint = placed.window->stateView().voltageHint;
            return QString::fromStdString(row->accessibleDescription +
                                          (hint.empty() ? std::string() : ' ' + hint));
        }
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QVariant currentValue() const override { return VoltsOfStep(bar()->value()); }
    void setCurrentValue(const QVariant& value) override {
        if (bar()->isEnabled()) {
            bar()->setValue(StepNearest(value.toDouble()));
        }
    }
    QVariant maximumValue() const override { return VoltsOfStep(bar()->maximum()); }
    QVariant minimumValue() const override { return VoltsOfStep(bar()->minimum()); }
    QVariant minimumStepSize() const override { return VoltsOfStep(bar()->singleStep()); }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << QAccessibleActionInterface::increaseAction()
                                                << QAccessibleActionInterface::decreaseAction();
    }

    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::increaseAction()) {
            step(QAbstractSlider::SliderSingleStepAdd);
        } else if (action == QAccessibleActionInterface::decreaseAction()) {
            step(QAbstractSlider::SliderSingleStepSub);
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

  private:
    QScrollBar* bar() const { return static_cast<QScrollBar*>(widget()); }
    void step(QAbstractSlider::SliderAction action) {
        if (bar()->isEnabled()) {
            bar()->triggerAction(action);
        }
    }
};

// The button and the labels keep Qt's own interfaces: the button is named by
// its caption and the read-out by its text.
QAccessibleInterface* windowParts(const QString& /*className*/, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || windowOf(widget) == nullptr) {
        return nullptr;
    }
    if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
        return new VoltageAccessible(bar);
    }
    if (qobject_cast<QAbstractButton*>(widget) != nullptr ||
        qobject_cast<QLabel*>(widget) != nullptr) {
        return nullptr;
    }
    return new PartAccessible(widget);
}

} // namespace

void installAccessibleInterfaces() {
    QAccessible::installFactory(windowParts);
}

void announceAccessibleChanges(const AccessibleWindow& window) {
    const StateView& state = window.stateView();
    for (int part : state.announce) {
        QWidget* widget = widgetAt(window, part);
        // Stored anew even when a picture says again what it said before.
        widget->setProperty(kAnnouncedDescription, QVariant());
        widget->setProperty(
            kAnnouncedDescription,
            QString::fromStdString(state.descriptions[static_cast<std::size_t>(part)]));
        QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}
