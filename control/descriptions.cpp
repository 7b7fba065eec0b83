#include "descriptions.h"

#include "handlers.h"
#include "i18n/language.h"
#include "model/bands.h"
#include "model/concentrationgraphs.h"
#include "model/simulation.h"

namespace {

// While the contact forms, BiasStep counts the stages instead of a voltage.
bool forming(const Simulation& sim) {
    return sim.Running != 0 && sim.timer2.enabled;
}

// The contact has formed: the scroll bar's voltage is applied to it.
bool formed(const Simulation& sim) {
    return sim.Running != 0 && !sim.timer2.enabled;
}

// What the band diagram shows, as a learner reads it beside the legend: the
// same names for the levels and the layer, and the symbols the diagram writes.
std::string bandDiagramText(const Simulation& sim) {
    if (sim.Running == 0) {
        // Translators: the band diagram's and the graphs' texts name each thing as the band
        // diagram's legend does (paint/bandlabels.cpp): ochuzená vrstva, the depletion layer,
        // with the legend's term for it; Fermiho hladina, the Fermi level; hrana valenčního
        // pásu, the valence-band edge; díra, a hole; electrons and holes recombine. φM, φS,
        // φB, e·UD and e·(UD − U) are the diagram's symbols φ_M, φ_S, φ_B, e·U_D and
        // e·(U_D − U): keep them as they are. Screen readers read these texts aloud: keep the
        // sentences short. This first one travels in the web page's first round trip, in every
        // language: keep it no longer than the Czech.
        return std::string(Tr("Kov a polovodič typu P jsou od sebe oddělené. Fermiho hladina "
                              "kovu leží výš než polovodiče (φM < φS)."));
    }
    if (forming(sim)) {
        if (sim.BiasStep >= 3) {
            // Translators: why the contact forms, said while the first electron is on its way.
            return std::string(
                Tr("Vzniká kontakt: Fermiho hladina kovu leží výš než Fermiho hladina polovodiče, "
                   "protože výstupní práce kovu φM je menší než výstupní práce polovodiče φS. "
                   "Elektrony proto přecházejí z kovu do polovodiče a rekombinují s dírami, dokud "
                   "se Fermiho hladiny nevyrovnají. Pásy jsou zatím rovné."));
        }
        if (DepletionShown(sim)) {
            return std::string(
                Tr("Vzniká kontakt: elektron přešel do polovodiče a míří k díře, se kterou "
                   "rekombinuje. Pásy se u rozhraní ohýbají a roste ochuzená vrstva (zeleně). "
                   "Elektrony přecházejí, dokud se Fermiho hladiny kovu a polovodiče "
                   "nevyrovnají."));
        }
        // Started again after a STOP at +0.3 V or more: the scroll bar still stands there,
        // and the band diagram draws no green layer until the contact has formed.
        return std::string(Tr("Vzniká kontakt: elektron přešel do polovodiče a míří k díře, se "
                              "kterou rekombinuje. Pásy se u rozhraní ohýbají. Elektrony "
                              "přecházejí, dokud se Fermiho hladiny kovu a polovodiče "
                              "nevyrovnají."));
    }
    const std::int32_t u = sim.BiasStep;
    const std::string volts = VoltageText(u);
    if (u < 0) {
        // Translators: %s is the voltage as the read-out shows it, e.g. "-1,5 V". Near the
        // junction the dashed line (the semiconductor's Fermi level) is the holes'
        // quasi-Fermi level; e·|U| is the voltage's energy.
        return FillIn(Tr("Závěrné napětí %s: daleko od rozhraní jsou Fermiho hladiny kovu a "
                         "polovodiče od sebe o e·|U|; u rozhraní je čárkovaná čára kvazi-Fermiho "
                         "hladinou děr. Pásy jsou ohnuté o e·(UD − U), víc než v rovnováze, a "
                         "ochuzená vrstva (zeleně) je širší."),
                      volts);
    }
    if (u == 0) {
        // Translators: φB, the barrier's height, is measured from the metal's Fermi level to
        // the valence-band edge at the interface.
        return FillIn(Tr("Rovnováha, napětí %s: Fermiho hladiny kovu a polovodiče jsou v jedné "
                         "výšce. Pásy jsou u rozhraní ohnuté o e·UD. Výška bariéry φB je "
                         "vzdálenost Fermiho hladiny kovu od hrany valenčního pásu na rozhraní. "
                         "U rozhraní je ochuzená vrstva (zeleně), v níž je děr mnohem méně než v "
                         "hloubce polovodiče."),
                      volts);
    }
    if (DepletionShown(sim)) {
        return FillIn(Tr("Propustné napětí %s: daleko od rozhraní jsou Fermiho hladiny kovu a "
                         "polovodiče od sebe o e·|U|; u rozhraní je čárkovaná čára kvazi-Fermiho "
                         "hladinou děr. Pásy jsou ohnuté o e·(UD − U), méně než v rovnováze, a "
                         "ochuzená vrstva (zeleně) je užší."),
                      volts);
    }
    // The layer is still there, narrower still, as the concentration graph shows; the band
    // diagram only stops drawing it.
    return FillIn(Tr("Propustné napětí %s: daleko od rozhraní jsou Fermiho hladiny kovu a "
                     "polovodiče od sebe o e·|U|; u rozhraní je čárkovaná čára kvazi-Fermiho "
                     "hladinou děr. Ohyb pásů e·(UD − U) je malý a ochuzená vrstva je velmi úzká, "
                     "pásový diagram ji už zeleně nevyznačuje. Díry z polovodiče a elektrony z "
                     "kovu proudí k rozhraní a rekombinují."),
                  volts);
}

// Each concentration graph frame always shows the same picture.
std::string concentrationText(Control graph) {
    for (const ConcentrationGraph& row : kConcentrationGraphs) {
        if (row.frame == graph) {
            return std::string(Tr(row.words));
        }
    }
    return {};
}

// The marker follows the scroll bar's position, also while stopped.
std::string characteristicText(const Simulation& sim) {
    const std::int32_t p = sim.scrollBar.position;
    const std::string volts = VoltageText(p);
    if (p == 0) {
        return FillIn(Tr("Pracovní bod v počátku, %s: proud neteče."), volts);
    }
    if (!formed(sim)) {
        // Before the contact forms the circuit carries no current, whatever voltage the
        // marker kept from the last lesson.
        return FillIn(
            Tr("Obvodem neteče proud; pracovní bod zůstal u naposledy nastaveného napětí %s."),
            volts);
    }
    if (p < 0) {
        // Translators: the two halves of the current axis have their own units: nA below
        // the voltage axis, mA above it.
        return FillIn(Tr("Pracovní bod na závěrné větvi při %s: teče jen nepatrný závěrný "
                         "proud. Proud závěrné větve je v nanoampérech, propustné v "
                         "miliampérech."),
                      volts);
    }
    if (p <= 2) {
        // Translators: a current flows, too small to lift the marker off the axis.
        return FillIn(Tr("Pracovní bod na propustné větvi při %s: proud je zatím malý, v "
                         "měřítku miliampérů ho není vidět."),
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
                         "kladném; proud je zatím malý."),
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
        return IsConcentrationGraph(c) ? Tr("Koncentrace nositelů náboje") : std::string_view{};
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

std::string ButtonDescription() {
    // Translators: what the START/STOP button says of itself to a screen reader.
    return std::string(Tr("START spojí kov s polovodičem a vznikne kontakt; STOP je opět oddělí, "
                          "zpět k obrázku před kontaktem."));
}

std::string VoltageControlDescription() {
    return FillIn(
        FillIn(Tr("Šipky mění napětí po 0,1 V, Home nastaví %s, End %s."), VoltageText(kScrollMin)),
        VoltageText(kScrollMax));
}

Control ShownConcentrationGraph(const Simulation& sim) {
    Control shown = Control::Count;
    for (const ConcentrationGraph& graph : kConcentrationGraphs) {
        if (sim.frame(graph.frame).visible) {
            shown = graph.frame;
        }
    }
    return shown;
}

std::array<Control, 5> ReadingOrder(const Simulation& sim) {
    return {Control::Panel2, Control::Panel1, Control::Panel3, Control::Image39,
            ShownConcentrationGraph(sim)};
}
