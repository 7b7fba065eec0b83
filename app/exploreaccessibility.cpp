/*
 * Tells assistive technology what the Explore screen's sliders and pictures are. A factory
 * registered with QAccessible is handed an object and answers with an interface for the two widget
 * classes it knows. A slider's interface reads its value, range and text from the widget and
 * passes changes back to it, so it keeps no state of its own.
 */
#include "exploreaccessibility.h"

#include "app/drawlistview.h"
#include "app/explorecontrols.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A slider on a grid of steps: its value is the core's text for it, and it
// moves by one step either way, as its keys move it.
class StepsAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit StepsAccessible(ExploreSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) {
            // The cast must come before the pointer turns into void*: the value interface is the
            // second base, at another address than the object's start, and Qt casts the result
            // straight back to that type.
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return slider()->valueText();
        }
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override {
        // A disabled slider refuses a new value here and in doAction, as it would refuse the mouse
        // and keys. A value that is not a number reads as 0.
        if (slider()->isEnabled()) {
            slider()->setValue(value.toInt());
        }
    }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << QAccessibleActionInterface::increaseAction()
                                                << QAccessibleActionInterface::decreaseAction();
    }

    void doAction(const QString& action) override {
        if (!slider()->isEnabled()) {
            return;
        }
        if (action == QAccessibleActionInterface::increaseAction()) {
            // Goes through the slider's own action, so the step and the ends of the range are the
            // widget's to decide.
            slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else if (action == QAccessibleActionInterface::decreaseAction()) {
            slider()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

  private:
    // The constructor takes nothing but an ExploreSlider, so the static cast holds.
    ExploreSlider* slider() const { return static_cast<ExploreSlider*>(widget()); }
};

// Matches by qobject_cast and not by class name, so subclasses are served too. Null for any other
// object lets Qt go on to its other factories. Qt takes over the interface returned.
QAccessibleInterface* exploreParts(const QString& /*className*/, QObject* object) {
    if (auto* slider = qobject_cast<ExploreSlider*>(object)) {
        return new StepsAccessible(slider);
    }
    if (auto* picture = qobject_cast<DrawListView*>(object)) {
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    }
    return nullptr;
}

} // namespace

void installExploreAccessibleInterfaces() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(exploreParts);
        installed = true;
    }
}
