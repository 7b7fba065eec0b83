#include "accessibility.h"

#include "control/descriptions.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QScrollBar>

#include <cmath>
#include <string_view>

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The window a widget belongs to, if it is one that describes itself.
const AccessibleWindow* windowOf(QWidget* widget) {
    return dynamic_cast<const AccessibleWindow*>(widget->window());
}

// What a widget of the window stands for in the accessible tree.
enum class Part { Other, Window, Controls, BandDiagram, Circuit, Characteristic, Graph };

struct Placed {
    const AccessibleWindow* window = nullptr;
    Part part = Part::Other;
    Control control = Control::Count;
};

Part partOf(Control c) {
    switch (c) {
    case Control::Panel1:
        return Part::Controls;
    case Control::Panel2:
        return Part::BandDiagram;
    case Control::Panel3:
        return Part::Circuit;
    case Control::Image39:
        return Part::Characteristic;
    default:
        return Part::Graph;
    }
}

// Looked up at each query rather than when the interface is made: Qt may ask
// for a widget's interface while the window is still building its controls.
Placed place(QWidget* widget) {
    const AccessibleWindow* window = windowOf(widget);
    if (window == nullptr) {
        return {};
    }
    if (widget == widget->window()) {
        return {window, Part::Window};
    }
    if (window->control(Control::Panel1) == widget) {
        return {window, Part::Controls, Control::Panel1};
    }
    for (Control picture : kDescribedPictures) {
        if (window->control(picture) == widget) {
            return {window, partOf(picture), picture};
        }
    }
    return {window, Part::Other};
}

QString descriptionOf(const Placed& placed) {
    switch (placed.part) {
    case Part::Window:
        return toQString(WindowDescription());
    case Part::Other:
        return {};
    default:
        return QString::fromStdString(Description(placed.window->simulation(), placed.control));
    }
}

// The window, its control panel and its pictures. A picture is one leaf: its
// sprites, signs and marker are painted details, not parts of their own.
class PartAccessible : public QAccessibleWidget {
  public:
    explicit PartAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override {
        switch (place(widget()).part) {
        case Part::Window:
            return QAccessible::Window;
        case Part::Controls:
            return QAccessible::Grouping;
        case Part::BandDiagram:
        case Part::Circuit:
            return QAccessible::Graphic;
        case Part::Characteristic:
        case Part::Graph:
            return QAccessible::Chart;
        case Part::Other:
            break;
        }
        return QAccessibleWidget::role();
    }

    // The window keeps its title as its name.
    QString text(QAccessible::Text t) const override {
        const Placed placed = place(widget());
        if (t == QAccessible::Name && placed.control != Control::Count) {
            return toQString(AccessibleName(placed.control));
        }
        if (t == QAccessible::Description && placed.part != Part::Other) {
            return descriptionOf(placed);
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override {
        const Placed placed = place(widget());
        return placed.part == Part::Other ? QAccessibleWidget::childCount()
                                          : int(parts(placed).size());
    }

    QAccessibleInterface* child(int index) const override {
        const Placed placed = place(widget());
        if (placed.part == Part::Other) {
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
        if (placed.part == Part::Other) {
            return QAccessibleWidget::indexOfChild(child);
        }
        if (child == nullptr) {
            return -1;
        }
        return int(parts(placed).indexOf(qobject_cast<QWidget*>(child->object())));
    }

  private:
    // The accessible children in reading order.
    static QList<QWidget*> parts(const Placed& placed) {
        const AccessibleWindow& window = *placed.window;
        QList<QWidget*> list;
        if (placed.part == Part::Window) {
            for (Control part : ReadingOrder(window.simulation())) {
                list << (part == Control::Count ? nullptr : window.control(part));
            }
        } else if (placed.part == Part::Controls) {
            for (Control part : kControlsReadingOrder) {
                list << window.control(part);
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
        switch (t) {
        case QAccessible::Name:
            return toQString(AccessibleName(Control::ScrollBar1));
        case QAccessible::Value:
            return QString::fromStdString(VoltageText(bar()->value()));
        case QAccessible::Description:
            return QString::fromStdString(VoltageControlDescription());
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QVariant currentValue() const override { return volts(bar()->value()); }
    void setCurrentValue(const QVariant& value) override {
        if (bar()->isEnabled()) {
            bar()->setValue(int(std::lround(value.toDouble() * 10)));
        }
    }
    QVariant maximumValue() const override { return volts(bar()->maximum()); }
    QVariant minimumValue() const override { return volts(bar()->minimum()); }
    QVariant minimumStepSize() const override { return volts(bar()->singleStep()); }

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
    static double volts(int position) { return position / 10.0; }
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
    for (Control picture : kDescribedPictures) {
        QWidget* widget = window.control(picture);
        const QString description =
            QString::fromStdString(Description(window.simulation(), picture));
        if (widget->property(kAnnouncedDescription).toString() != description) {
            widget->setProperty(kAnnouncedDescription, description);
            QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}
