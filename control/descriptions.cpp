#include "descriptions.h"

#include "handlers.h"
#include "i18n/language.h"
#include "model/simulation.h"

namespace {

constexpr std::array<Control, 7> kConcentrationGraphs{
    Control::Image32, Control::Image33, Control::Image34, Control::Image35,
    Control::Image36, Control::Image37, Control::Image38};

bool isConcentrationGraph(Control c) {
    for (Control graph : kConcentrationGraphs) {
        if (graph == c) {
            return true;
        }
    }
    return false;
}

// While the contact forms, BiasStep counts the stages instead of a voltage.
bool forming(const Simulation& sim) {
    return sim.Running != 0 && sim.timer2.enabled;
}

std::string bandDiagramText(const Simulation& sim) {
    if (sim.Running == 0) {
        return std::string(Tr("Kov vlevo a polovodič typu P vpravo jsou od sebe oddělené; pásy "
                              "polovodiče jsou rovné."));
    }
    if (forming(sim)) {
        if (sim.BiasStep >= 3) {
            return std::string(Tr("Vzniká kontakt: elektron z kovu míří k rozhraní s polovodičem; "
                                  "pásy jsou zatím rovné."));
        }
        return std::string(Tr("Vzniká kontakt: elektron přešel do polovodiče k díře, pásy se u "
                              "rozhraní ohýbají a roste ochuzená vrstva."));
    }
    const std::int32_t u = sim.BiasStep;
    const std::string volts = VoltageText(u);
    if (u < 0) {
        // Translators: %s is the voltage as the read-out shows it, e.g. "-1,5 V".
        return FillIn(Tr("Závěrné napětí %s: pásy jsou u rozhraní ohnuté víc než v rovnováze a "
                         "ochuzená vrstva (zeleně) je širší."),
                      volts);
    }
    if (u == 0) {
        return FillIn(Tr("Rovnováha, napětí %s: pásy jsou u rozhraní ohnuté a u rozhraní je "
                         "ochuzená vrstva bez děr (zeleně)."),
                      volts);
    }
    if (u <= 2) {
        return FillIn(Tr("Propustné napětí %s: pásy jsou ohnuté méně než v rovnováze a ochuzená "
                         "vrstva (zeleně) je užší."),
                      volts);
    }
    return FillIn(Tr("Propustné napětí %s: ochuzená vrstva zmizela, elektrony z kovu a díry z "
                     "polovodiče proudí k rozhraní a zanikají spolu."),
                  volts);
}

// Each concentration graph frame always shows the same picture.
std::string concentrationText(Control graph) {
    switch (graph) {
    case Control::Image32:
        return std::string(
            Tr("Kov a polovodič jsou oddělené: koncentrace děr je v celém polovodiči stejná."));
    case Control::Image33:
        return std::string(
            Tr("Rovnováha: u rozhraní díry chybí, ochuzená vrstva končí u x = 0,80 µm."));
    case Control::Image34:
        return std::string(Tr("Propustné napětí 0,1 V: průběh jako v rovnováze, ochuzená vrstva "
                              "končí u x = 0,80 µm."));
    case Control::Image35:
        return std::string(
            Tr("Propustné napětí 0,2 V: ochuzená vrstva se zúžila, končí u x = 0,72 µm."));
    case Control::Image36:
        return std::string(
            Tr("Propustné napětí 0,3 až 0,4 V: ochuzená vrstva je nejužší, končí u x = 0,63 µm."));
    case Control::Image37:
        return std::string(
            Tr("Malé závěrné napětí (do 1 V): ochuzená vrstva se rozšířila, končí u x = 0,96 µm."));
    case Control::Image38:
        return std::string(Tr(
            "Velké závěrné napětí (nad 1 V): ochuzená vrstva je nejširší, končí u x = 0,98 µm."));
    default:
        return {};
    }
}

// The marker follows the scroll bar's position, also while stopped.
std::string characteristicText(const Simulation& sim) {
    const std::int32_t p = sim.scrollBar.position;
    const std::string volts = VoltageText(p);
    if (p < 0) {
        return FillIn(Tr("Pracovní bod na závěrné větvi při %s: teče jen nepatrný závěrný proud."),
                      volts);
    }
    if (p == 0) {
        return FillIn(Tr("Pracovní bod v počátku, %s: proud neteče."), volts);
    }
    if (p <= 2) {
        return FillIn(Tr("Pracovní bod na propustné větvi při %s: proud je zatím zanedbatelný."),
                      volts);
    }
    if (p == 3) {
        return FillIn(Tr("Pracovní bod na propustné větvi při %s: teče proud."), volts);
    }
    return FillIn(Tr("Pracovní bod na propustné větvi při %s: teče velký proud."), volts);
}

// Read from the circuit's own frames: the dashes, the reversed battery and
// the minus sign at the metal's electrode.
std::string circuitText(const Simulation& sim) {
    const std::string volts = VoltageText(sim.scrollBar.position);
    if (sim.frame(Control::Image58).visible) {
        return FillIn(Tr("Zdroj v propustném směru (%s): kov je na záporném pólu, polovodič na "
                         "kladném; obvodem teče proud."),
                      volts);
    }
    if (sim.frame(Control::Image69).visible) {
        return FillIn(Tr("Zdroj v závěrném směru (%s): kov je na kladném pólu, polovodič na "
                         "záporném; proud téměř neteče."),
                      volts);
    }
    if (sim.frame(Control::Image4).visible) {
        return FillIn(Tr("Zdroj v propustném směru (%s): kov je na záporném pólu, polovodič na "
                         "kladném; proud je zanedbatelný."),
                      volts);
    }
    return std::string(Tr("Zdroj je bez napětí, obvodem neteče proud."));
}

} // namespace

std::string_view AccessibleName(Control c) {
    switch (c) {
    case Control::Panel1:
        return Tr("Ovládání");
    case Control::Panel2:
        return Tr("Pásový diagram");
    case Control::Panel3:
        return Tr("Obvod");
    case Control::Image39:
        return Tr("Voltampérová charakteristika");
    case Control::ScrollBar1:
        return Tr("Vnější napětí");
    default:
        return isConcentrationGraph(c) ? Tr("Koncentrace nositelů náboje") : std::string_view{};
    }
}

std::string Description(const Simulation& sim, Control c) {
    switch (c) {
    case Control::Panel2:
        return bandDiagramText(sim);
    case Control::Panel3:
        return circuitText(sim);
    case Control::Image39:
        return characteristicText(sim);
    default:
        return concentrationText(c);
    }
}

// The read-out's own words after its caption, so the two never disagree.
std::string VoltageText(std::int32_t position) {
    const std::string readOut = VoltageReadOut(position);
    const std::string_view blanks = " \t";
    const std::size_t first = readOut.find_first_not_of(blanks, readOut.find(':') + 1);
    if (first == std::string::npos) {
        return {};
    }
    return readOut.substr(first, readOut.find_last_not_of(blanks) + 1 - first);
}

std::string_view WindowDescription() {
    return Tr("Výuková simulace kontaktu kovu s polovodičem typu P.");
}

std::string VoltageControlDescription() {
    return FillIn(
        FillIn(Tr("Šipky mění napětí po 0,1 V, Home nastaví %s, End %s."), VoltageText(kScrollMin)),
        VoltageText(kScrollMax));
}

Control ShownConcentrationGraph(const Simulation& sim) {
    Control shown = Control::Count;
    for (Control graph : kConcentrationGraphs) {
        if (sim.frame(graph).visible) {
            shown = graph;
        }
    }
    return shown;
}

std::array<Control, 5> ReadingOrder(const Simulation& sim) {
    return {Control::Panel2, Control::Panel1, Control::Panel3, Control::Image39,
            ShownConcentrationGraph(sim)};
}
