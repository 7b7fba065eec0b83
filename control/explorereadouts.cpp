#include "exploreparts.h"

#include "explorenumbers.h"
#include "i18n/language.h"

namespace {

constexpr std::string_view kNone = "—";

struct ReadOutRow {
    const char* id;
    const char* name;   // with the scripts marked, as MarkedText reads them
    const char* spoken; // the quantity's name, as read aloud before its value
};

constexpr std::array kRows{
    ReadOutRow{"phiS", "φ_S", N_("výstupní práce polovodiče")},
    ReadOutRow{"phiB", "φ_B", N_("výška bariéry")},
    // Translators: U_D, the built-in voltage of the contact.
    ReadOutRow{"builtIn", "U_D", N_("difuzní napětí")},
    ReadOutRow{"width", "W", N_("šířka ochuzené vrstvy")},
    // Translators: E_max, the electric field at the interface, the largest in the layer.
    ReadOutRow{"field", "E_{max}", N_("největší intenzita elektrického pole")},
    ReadOutRow{"current", "I", N_("proud diodou")},
};

} // namespace

std::vector<draw::TextRun> VerdictRuns(const ContactFigures& figures) {
    switch (figures.contactCase) {
    case ContactCase::PMetalBelow:
        // Translators: "_" sets the character after it as a subscript: φ_M is φ
        // with a subscript M. Keep the marks of every symbol as they are.
        return draw::MarkedText(
            Tr("φ_M < φ_S: na typu p je kontakt usměrňující (Schottkyho dioda)."));
    case ContactCase::PMetalAbove:
        return draw::MarkedText(
            Tr("φ_M ≥ φ_S: na typu p je kontakt ohmický, díry se u rozhraní hromadí."));
    case ContactCase::NMetalAbove:
        return draw::MarkedText(
            Tr("φ_M > φ_S: na typu n je kontakt usměrňující (Schottkyho dioda)."));
    case ContactCase::NMetalBelow:
        return draw::MarkedText(
            Tr("φ_M ≤ φ_S: na typu n je kontakt ohmický, elektrony se u rozhraní hromadí."));
    }
    return {};
}

std::vector<ExploreReadOut> ExploreReadOuts(const ExploreState& state,
                                            const ContactFigures& figures) {
    const bool rectifying = figures.verdict == Verdict::Rectifying;
    const bool contact = state.formed;
    const std::array<std::string, kRows.size()> values{
        QuantityText(figures.semiconductorWorkFunction, N_("eV")),
        rectifying ? QuantityText(figures.barrier, N_("eV")) : std::string(kNone),
        QuantityText(figures.builtIn, N_("V")),
        contact && rectifying ? QuantityText(figures.depletionWidth, N_("µm")) : std::string(kNone),
        contact && rectifying ? QuantityText(figures.maxField, N_("V/cm")) : std::string(kNone),
        contact ? CurrentText(figures.operatingPoint.current) : std::string(kNone),
    };
    std::vector<ExploreReadOut> readOuts;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        ExploreReadOut r;
        r.id = kRows[i].id;
        r.name = draw::MarkedText(kRows[i].name);
        r.value = values[i];
        // Translators: a read-out as read aloud: the quantity's name, its symbol, its value.
        r.accessibleText =
            FillIn(Tr("%s %s: %s"), {Tr(kRows[i].spoken), draw::PlainText(r.name),
                                     values[i] == kNone ? Tr("bez hodnoty") : values[i]});
        readOuts.push_back(std::move(r));
    }
    return readOuts;
}
