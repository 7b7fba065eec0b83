#include "accessibility.h"

#include "app/mainwindow.h"
#include "control/frames.h"
#include "control/handlers.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QScrollBar>

#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace {

// The voltage as the read-out says it, without its caption: "-1,5 V", "0,3 V".
QString voltageText(std::int32_t position) {
    const std::string readOut = VoltageReadOut(position);
    return QString::fromStdString(readOut.substr(readOut.find(':') + 1)).trimmed();
}

bool forming(const Simulation& sim) {
    return sim.Running != 0 && sim.timer2.enabled;
}

QString bandDiagramText(const Simulation& sim) {
    if (sim.Running == 0) {
        return QStringLiteral("Kov vlevo a polovodič typu P vpravo jsou od sebe oddělené; "
                              "pásy polovodiče jsou rovné.");
    }
    if (forming(sim)) {
        if (sim.BiasStep >= 3) {
            return QStringLiteral("Vzniká kontakt: elektron z kovu míří k rozhraní "
                                  "s polovodičem; pásy jsou zatím rovné.");
        }
        return QStringLiteral("Vzniká kontakt: elektron přešel do polovodiče k díře, pásy se "
                              "u rozhraní ohýbají a roste ochuzená vrstva.");
    }
    const std::int32_t u = sim.BiasStep;
    const QString volts = voltageText(u);
    if (u < 0) {
        return QStringLiteral("Závěrné napětí %1: pásy jsou u rozhraní ohnuté víc než "
                              "v rovnováze a ochuzená vrstva (zeleně) je širší.")
            .arg(volts);
    }
    if (u == 0) {
        return QStringLiteral("Rovnováha, napětí %1: pásy jsou u rozhraní ohnuté a u rozhraní "
                              "je ochuzená vrstva bez děr (zeleně).")
            .arg(volts);
    }
    if (u <= 2) {
        return QStringLiteral("Propustné napětí %1: pásy jsou ohnuté méně než v rovnováze "
                              "a ochuzená vrstva (zeleně) je užší.")
            .arg(volts);
    }
    return QStringLiteral("Propustné napětí %1: ochuzená vrstva zmizela, elektrony z kovu "
                          "a díry z polovodiče proudí k rozhraní a zanikají spolu.")
        .arg(volts);
}

// Each concentration graph frame always shows the same picture.
QString concentrationText(Control graph) {
    switch (graph) {
    case Control::Image32:
        return QStringLiteral("Kov a polovodič jsou oddělené: koncentrace děr je v celém "
                              "polovodiči stejná.");
    case Control::Image33:
        return QStringLiteral("Rovnováha: u rozhraní díry chybí, ochuzená vrstva končí "
                              "u x = 0,80 µm.");
    case Control::Image34:
        return QStringLiteral("Propustné napětí 0,1 V: průběh jako v rovnováze, ochuzená "
                              "vrstva končí u x = 0,80 µm.");
    case Control::Image35:
        return QStringLiteral("Propustné napětí 0,2 V: ochuzená vrstva se zúžila, končí "
                              "u x = 0,72 µm.");
    case Control::Image36:
        return QStringLiteral("Propustné napětí 0,3 až 0,4 V: ochuzená vrstva je nejužší, "
                              "končí u x = 0,63 µm.");
    case Control::Image37:
        return QStringLiteral("Malé závěrné napětí (do 1 V): ochuzená vrstva se rozšířila, "
                              "končí u x = 0,96 µm.");
    case Control::Image38:
        return QStringLiteral("Velké závěrné napětí (nad 1 V): ochuzená vrstva je nejširší, "
                              "končí u x = 0,98 µm.");
    default:
        return {};
    }
}

// The marker follows the scroll bar's position, also while stopped.
QString characteristicText(const Simulation& sim) {
    const std::int32_t p = sim.scrollBar.position;
    const QString volts = voltageText(p);
    if (p < 0) {
        return QStringLiteral("Pracovní bod na závěrné větvi při %1: teče jen nepatrný "
                              "závěrný proud.")
            .arg(volts);
    }
    if (p == 0) {
        return QStringLiteral("Pracovní bod v počátku, %1: proud neteče.").arg(volts);
    }
    if (p <= 2) {
        return QStringLiteral("Pracovní bod na propustné větvi při %1: proud je zatím "
                              "zanedbatelný.")
            .arg(volts);
    }
    if (p == 3) {
        return QStringLiteral("Pracovní bod na propustné větvi při %1: teče proud.").arg(volts);
    }
    return QStringLiteral("Pracovní bod na propustné větvi při %1: teče velký proud.").arg(volts);
}

// Read from the circuit's own frames: the dashes, the reversed battery and
// the minus sign at the metal's electrode.
QString circuitText(const Simulation& sim) {
    const QString volts = voltageText(sim.scrollBar.position);
    if (sim.frame(Control::Image58).visible) {
        return QStringLiteral("Zdroj v propustném směru (%1): kov je na záporném pólu, "
                              "polovodič na kladném; obvodem teče proud.")
            .arg(volts);
    }
    if (sim.frame(Control::Image69).visible) {
        return QStringLiteral("Zdroj v závěrném směru (%1): kov je na kladném pólu, "
                              "polovodič na záporném; proud téměř neteče.")
            .arg(volts);
    }
    if (sim.frame(Control::Image4).visible) {
        return QStringLiteral("Zdroj v propustném směru (%1): kov je na záporném pólu, "
                              "polovodič na kladném; proud je zanedbatelný.")
            .arg(volts);
    }
    return QStringLiteral("Zdroj je bez napětí, obvodem neteče proud.");
}

constexpr std::array<Control, 7> kConcentrationGraphs{
    Control::Image32, Control::Image33, Control::Image34, Control::Image35,
    Control::Image36, Control::Image37, Control::Image38};

// The concentration graph the eye sees: the topmost one shown.
QWidget* shownGraph(const MainWindow& window) {
    QWidget* shown = nullptr;
    for (Control graph : kConcentrationGraphs) {
        if (window.simulation().frame(graph).visible) {
            shown = window.control(graph);
        }
    }
    return shown;
}

// What a widget of the window stands for in the accessible tree.
enum class Part { Other, Window, Controls, BandDiagram, Circuit, Characteristic, Graph };

struct Placed {
    const MainWindow* window = nullptr;
    Part part = Part::Other;
    Control control = Control::Count;
};

// Looked up at each query rather than when the interface is made: Qt may ask
// for a widget's interface while the window is still building its controls.
Placed place(QWidget* widget) {
    const auto* window = qobject_cast<const MainWindow*>(widget->window());
    if (window == nullptr) {
        return {};
    }
    if (widget == window) {
        return {window, Part::Window};
    }
    const std::pair<Control, Part> parts[] = {{Control::Panel1, Part::Controls},
                                              {Control::Panel2, Part::BandDiagram},
                                              {Control::Panel3, Part::Circuit},
                                              {Control::Image39, Part::Characteristic}};
    for (const auto& [control, part] : parts) {
        if (window->control(control) == widget) {
            return {window, part, control};
        }
    }
    for (Control graph : kConcentrationGraphs) {
        if (window->control(graph) == widget) {
            return {window, Part::Graph, graph};
        }
    }
    return {window, Part::Other};
}

QString descriptionOf(const Placed& placed) {
    const Simulation& sim = placed.window->simulation();
    switch (placed.part) {
    case Part::Window:
        return QStringLiteral("Výuková simulace kontaktu kovu s polovodičem typu P.");
    case Part::BandDiagram:
        return bandDiagramText(sim);
    case Part::Circuit:
        return circuitText(sim);
    case Part::Characteristic:
        return characteristicText(sim);
    case Part::Graph:
        return concentrationText(placed.control);
    case Part::Controls:
    case Part::Other:
        break;
    }
    return {};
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

    QString text(QAccessible::Text t) const override {
        const Placed placed = place(widget());
        if (t == QAccessible::Name) {
            switch (placed.part) {
            case Part::Controls:
                return QStringLiteral("Ovládání");
            case Part::BandDiagram:
                return QStringLiteral("Pásový diagram");
            case Part::Circuit:
                return QStringLiteral("Obvod");
            case Part::Characteristic:
                return QStringLiteral("Voltampérová charakteristika");
            case Part::Graph:
                return QStringLiteral("Koncentrace nositelů náboje");
            case Part::Window:
            case Part::Other:
                break;
            }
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
        const MainWindow& window = *placed.window;
        QList<QWidget*> list;
        if (placed.part == Part::Window) {
            list = {window.control(Control::Panel2), window.control(Control::Panel1),
                    window.control(Control::Panel3), window.control(Control::Image39),
                    shownGraph(window)};
        } else if (placed.part == Part::Controls) {
            list = {window.control(Control::Button1), window.control(Control::Label1),
                    window.control(Control::ScrollBar1)};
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
            return QStringLiteral("Vnější napětí");
        case QAccessible::Value:
            return voltageText(bar()->value());
        case QAccessible::Description:
            return QStringLiteral("Šipky mění napětí po 0,1 V, Home nastaví %1, End %2.")
                .arg(voltageText(bar()->minimum()), voltageText(bar()->maximum()));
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
    if (widget == nullptr || qobject_cast<MainWindow*>(widget->window()) == nullptr) {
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

void announceAccessibleChanges(MainWindow& window) {
    const Control pictures[] = {
        Control::Panel2,  Control::Panel3,  Control::Image39, Control::Image32, Control::Image33,
        Control::Image34, Control::Image35, Control::Image36, Control::Image37, Control::Image38};
    for (Control picture : pictures) {
        QWidget* widget = window.control(picture);
        const QString description = descriptionOf(place(widget));
        if (widget->property(kAnnouncedDescription).toString() != description) {
            widget->setProperty(kAnnouncedDescription, description);
            QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}
