/*
 * Builds the Explore screen's controls as plain data: the range of each, the value set, and the
 * texts shown and read aloud. ExploreControls turns a setting into an index with indexOf, and
 * choice uses that index to pick from an option list, so each list must run parallel to the array
 * searched. Nothing is kept between calls: a change of state or language shows only once the
 * controls are built again.
 */
#include "exploreparts.h"

#include "explorenumbers.h"
#include "i18n/language.h"
#include "paint/charttransform.h"

#include <algorithm>

namespace {

// A metal's option says its work function, which decides the verdict.
std::vector<ExploreOption> metalOptions() {
    // The bare name goes first, then the text with the work function to two decimals. The no-break
    // space keeps the number and its unit on one line.
    std::vector<ExploreOption> options;
    for (const Metal metal : kMetals) {
        const std::string name(NameOf(metal));
        options.push_back({name, name + " (" + FormatNumber(WorkFunction(metal), 2) + "\u00A0" +
                                     std::string(Tr("eV")) + ")"});
    }
    return options;
}

std::vector<ExploreOption> semiconductorOptions() {
    std::vector<ExploreOption> options;
    for (const Semiconductor semiconductor : kSemiconductors) {
        const std::string name(NameOf(semiconductor));
        options.push_back({name, name});
    }
    return options;
}

// Written out by hand, so the order must stay that of kDopingTypes: the index found there picks
// the option here. The plain "n" and "p" bypass Tr and are the same in each language.
std::vector<ExploreOption> typeOptions() {
    // Translators: the semiconductor's type as a choice: n-type, with donors.
    return {{"n", std::string(Tr("typ n"))},
            // Translators: the semiconductor's type as a choice: p-type, with acceptors.
            {"p", std::string(Tr("typ p"))}};
}

// The item has to be in the array: a missing one gives N, one past the last option that choice can
// read.
template <typename Item, std::size_t N>
std::int32_t indexOf(const std::array<Item, N>& items, Item item) {
    return static_cast<std::int32_t>(std::find(items.begin(), items.end(), item) - items.begin());
}

ExploreControl choice(std::string id, std::string_view label, std::vector<ExploreOption> options,
                      std::int32_t value, std::string_view description) {
    ExploreControl c;
    c.id = std::move(id);
    c.kind = ExploreControlKind::Choice;
    c.label = label;
    // The value is an index from 0, so the two types give a max of 1. The list must not be empty.
    c.max = static_cast<std::int32_t>(options.size()) - 1;
    c.value = value;
    // Read before the move on the next line, which gives the option texts away.
    c.valueText = options[static_cast<std::size_t>(value)].text;
    c.options = std::move(options);
    c.accessibleName = c.label;
    c.accessibleDescription = description;
    return c;
}

ExploreControl voltageControl(const ExploreState& state) {
    ExploreControl c;
    c.id = "voltage";
    c.kind = ExploreControlKind::Steps;
    c.label = Tr("Napětí");
    c.min = kVoltageStepMin;
    c.max = kVoltageStepMax;
    c.value = state.settings.voltageStep;
    c.valueText = ContactVoltageValueText(state.settings.voltageStep);
    // Follows `formed` alone, so `forming` does not enable it. The step and its text are filled in
    // either way, and the description below switches on the same flag to say why the control is
    // off.
    c.enabled = state.formed;
    c.accessibleName = c.label;
    c.accessibleDescription =
        state.formed
            ? std::string(Tr("Napětí na diodě od -2,0 V do +0,6 V po 0,02 V; kladné napětí je "
                             "propustné."))
            // Translators: why the voltage control cannot be used yet.
            : std::string(Tr("Napětí lze nastavit, až vznikne kontakt: stiskněte START."));
    return c;
}

ExploreControl startButton(const ExploreState& state) {
    ExploreControl c;
    c.id = "start";
    c.kind = ExploreControlKind::Button;
    // STOP stands already while the contact is forming. The description below tests the same
    // condition, and the two must change together or the button would announce the opposite of its
    // label.
    c.label = state.formed || state.forming ? Tr("STOP") : Tr("START");
    c.valueText = c.label;
    c.accessibleName = c.label;
    c.accessibleDescription = state.formed || state.forming
                                  ? std::string(Tr("Vrátí kov a polovodič od sebe."))
                                  : std::string(Tr("Přiloží kov k polovodiči: vznikne kontakt."));
    return c;
}

} // namespace

std::vector<ExploreControl> ExploreControls(const ExploreState& state) {
    const ContactSettings& s = state.settings;
    std::vector<ExploreControl> controls;
    controls.push_back(choice("metal", Tr("Kov"), metalOptions(), indexOf(kMetals, s.metal),
                              Tr("Výstupní práce kovu φM rozhoduje, zda kontakt usměrňuje.")));
    controls.push_back(choice("semiconductor", Tr("Polovodič"), semiconductorOptions(),
                              indexOf(kSemiconductors, s.semiconductor),
                              Tr("Polovodič určuje šířku zakázaného pásu Eg a elektronovou "
                                 "afinitu χ.")));
    controls.push_back(choice("type", Tr("Typ vodivosti"), typeOptions(),
                              indexOf(kDopingTypes, s.type),
                              Tr("Typ n: většinovými nositeli jsou elektrony; typ p: díry.")));
    // Steps along a grid instead of choosing from a list: min, max and value are grid indices, and
    // only valueText turns the index into concentrations.
    ExploreControl doping;
    doping.id = "doping";
    doping.kind = ExploreControlKind::Steps;
    doping.label = Tr("Koncentrace příměsí");
    doping.min = kDopingIndexMin;
    doping.max = kDopingIndexMax;
    doping.value = s.dopingIndex;
    doping.valueText = DopingValueText(s.dopingIndex);
    doping.accessibleName = doping.label;
    doping.accessibleDescription =
        Tr("Od 10¹⁴ do 10¹⁸ cm⁻³ po desetinách řádu; určuje polohu Fermiho hladiny polovodiče.");
    controls.push_back(std::move(doping));
    controls.push_back(voltageControl(state));
    controls.push_back(startButton(state));
    return controls;
}
