#include "exploreparts.h"

#include "explorenumbers.h"
#include "i18n/language.h"
#include "paint/charttransform.h"

#include <optional>

namespace {

bool rectifying(const ContactFigures& f) {
    return f.verdict == Verdict::Rectifying;
}

std::string_view majorityCarriers(const ContactFigures& f) {
    // Translators: the majority carriers, in the genitive plural ("the concentration of …").
    return f.settings.type == DopingType::N ? Tr("elektronů") : Tr("děr");
}

// The electrons go from the material whose Fermi level lies higher, the one
// of the smaller work function.
std::string_view crossing(const ContactFigures& f) {
    return f.metalWorkFunction < f.semiconductorWorkFunction
               ? Tr("elektrony přecházejí z kovu do polovodiče")
               : Tr("elektrony přecházejí z polovodiče do kovu");
}

std::string voltage(const ContactFigures& f) {
    return ContactVoltageValueText(f.settings.voltageStep);
}

std::string energy(double eV) {
    return QuantityText(eV, N_("eV"));
}

std::string beforeDescription(const ContactFigures& f) {
    const SemiconductorData& s = DataOf(f.settings.semiconductor);
    return FillIn(Tr("Před kontaktem, na společné hladině vakua: Fermiho hladina kovu leží %s pod "
                     "ní (φM), Fermiho hladina polovodiče %s (φS); vodivostní pás začíná %s pod "
                     "ní (χ) a zakázaný pás je široký %s (Eg)."),
                  {energy(f.metalWorkFunction), energy(f.semiconductorWorkFunction),
                   energy(s.affinity), energy(s.bandGap)});
}

std::string bandsDescription(const ExploreState& state, const ContactFigures& f) {
    if (state.forming) {
        return FillIn(Tr("Vzniká kontakt: %s, dokud se Fermiho hladiny nevyrovnají; pásy se u "
                         "rozhraní ohýbají."),
                      crossing(f));
    }
    if (!state.formed) {
        return std::string(Tr("Kov a polovodič jsou od sebe, pásy jsou rovné."));
    }
    const double bending = f.builtIn - f.operatingPoint.junctionVoltage;
    if (rectifying(f)) {
        return FillIn(Tr("Pásový diagram při napětí %s: bariéra φB = %s, pásy jsou u rozhraní "
                         "ohnuté o e(UD − Uj) = %s, ochuzená vrstva je široká W = %s."),
                      {voltage(f), energy(f.barrier), energy(bending),
                       QuantityText(f.depletionWidth, N_("µm"))});
    }
    return FillIn(Tr("Pásový diagram při napětí %s: kontakt je ohmický; pásy se u rozhraní "
                     "ohýbají opačně, o %s, a hromadí tam většinové nositele, kteří žádnou "
                     "bariéru nemají."),
                  {voltage(f), energy(-f.builtIn)});
}

std::string carriersDescription(const ExploreState& state, const ExploreContact& c) {
    const ContactFigures& f = c.figures;
    const std::string bulk = QuantityText(f.doping, N_("cm⁻³"));
    if (!state.formed) {
        return FillIn(Tr("Před vznikem kontaktu je koncentrace %s v celém polovodiči stejná: %s."),
                      {majorityCarriers(f), bulk});
    }
    const std::string atInterface = QuantityText(c.profile.points.front().majority, N_("cm⁻³"));
    if (rectifying(f)) {
        return FillIn(
            Tr("Koncentrace %s je u rozhraní %s, v hloubce %s; ochuzená vrstva končí "
               "u x = %s."),
            {majorityCarriers(f), atInterface, bulk, QuantityText(f.depletionWidth, N_("µm"))});
    }
    return FillIn(Tr("Koncentrace %s je u rozhraní %s, v hloubce %s: většinoví nositelé se u "
                     "rozhraní hromadí."),
                  {majorityCarriers(f), atInterface, bulk});
}

std::string characteristicDescription(const ExploreState& state, const ContactFigures& f) {
    if (!state.formed) {
        return std::string(Tr("Voltampérová charakteristika diody o ploše 1 mm² s odporem 10 Ω; "
                              "pracovní bod se ukáže, až vznikne kontakt."));
    }
    return FillIn(Tr("Voltampérová charakteristika diody o ploše 1 mm² s odporem 10 Ω: při "
                     "napětí %s teče proud %s."),
                  {voltage(f), CurrentText(f.operatingPoint.current)});
}

std::string beforeCaption(const ContactFigures& f) {
    switch (f.contactCase) {
    case ContactCase::PMetalBelow:
        // Translators: "_" sets the character after it as a subscript: φ_M is φ
        // with a subscript M, n_i² is n with a subscript i, squared. Keep the
        // marks of every symbol as they are.
        return std::string(Tr("Fermiho hladina kovu leží výš než Fermiho hladina polovodiče "
                              "(φ_M < φ_S). Po dotyku přejdou elektrony z kovu do polovodiče a "
                              "zaplní díry u rozhraní: vznikne ochuzená vrstva a bariéra pro "
                              "díry, kontakt usměrňuje."));
    case ContactCase::PMetalAbove:
        return std::string(Tr("Fermiho hladina kovu leží níž než Fermiho hladina polovodiče "
                              "(φ_M ≥ φ_S). Po dotyku přejdou elektrony z polovodiče do kovu a u "
                              "rozhraní přibude děr: žádnou bariéru nemají, kontakt je ohmický."));
    case ContactCase::NMetalAbove:
        return std::string(Tr("Fermiho hladina kovu leží níž než Fermiho hladina polovodiče "
                              "(φ_M > φ_S). Po dotyku přejdou elektrony z polovodiče do kovu a u "
                              "rozhraní jich ubude: vznikne ochuzená vrstva a bariéra pro "
                              "elektrony, kontakt usměrňuje."));
    case ContactCase::NMetalBelow:
        return std::string(Tr("Fermiho hladina kovu leží výš než Fermiho hladina polovodiče "
                              "(φ_M ≤ φ_S). Po dotyku přejdou elektrony z kovu do polovodiče a u "
                              "rozhraní se hromadí: žádnou bariéru nemají, kontakt je ohmický."));
    }
    return {};
}

// The barrier measured on a real contact, where the textbooks give one that
// differs much from the ideal: gold on n-type silicon.
std::optional<double> measuredBarrier(const ContactSettings& s) {
    if (s.metal == Metal::Au && s.semiconductor == Semiconductor::Si && s.type == DopingType::N) {
        return 0.8;
    }
    return std::nullopt;
}

std::string bandsCaption(const ExploreState& state, const ContactFigures& f) {
    if (!state.formed && !state.forming) {
        return std::string(Tr("Kov a polovodič jsou od sebe, pásy jsou rovné. Po stisku START se "
                              "Fermiho hladiny vyrovnají a pásy se u rozhraní ohnou."));
    }
    if (!state.formed) {
        return FillIn(Tr("Vzniká kontakt: %s, dokud se Fermiho hladiny kovu a polovodiče "
                         "nevyrovnají."),
                      crossing(f));
    }
    if (!rectifying(f)) {
        return FillIn(
            Tr("Pásy se u rozhraní ohýbají opačně než u usměrňujícího kontaktu, jen do hloubky "
               "několika Debyeových délek (L_D = %s). Většinoví nositelé se tam hromadí a "
               "přecházejí mezi kovem a polovodičem volně. Ve skutečnosti povrchové stavy často "
               "připínají Fermiho hladinu, takže bariéra může vzniknout i zde; ohmické kontakty "
               "se proto dělají silnou dotací u rozhraní."),
            QuantityText(f.debyeLength, N_("µm")));
    }
    std::string text = std::string(
        Tr("Fermiho hladiny se vyrovnaly a pásy se u rozhraní ohnuly. Bariéra φ_B na napětí "
           "nezávisí; napětí mění jen ohyb pásů e(U_D − U_j) a šířku ochuzené vrstvy W. Tato "
           "bariéra je ideální (Schottky–Mott): skutečné kontakty ji mají jinou, protože "
           "povrchové stavy připínají Fermiho hladinu."));
    if (const std::optional<double> measured = measuredBarrier(f.settings)) {
        text += ' ';
        text += FillIn(
            Tr("Naměřená bariéra tohoto kontaktu je asi %s místo ideálních %s."),
            {FormatNumber(*measured, 1) + "\u00A0" + std::string(Tr("eV")), energy(f.barrier)});
    }
    return text;
}

std::string carriersCaption(const ExploreState& state, const ContactFigures& f) {
    if (!state.formed) {
        return std::string(Tr("Před kontaktem je koncentrace nositelů v celém polovodiči stejná, "
                              "daná koncentrací příměsí."));
    }
    if (rectifying(f)) {
        return std::string(Tr("V ochuzené vrstvě je většinových nositelů o mnoho řádů méně než "
                              "v hloubce; menšinových přibývá, protože součin n·p = n_i² zůstává "
                              "stejný."));
    }
    return std::string(Tr("U rozhraní se většinoví nositelé hromadí a menšinových ubývá; součin "
                          "n·p = n_i² zůstává stejný."));
}

std::string characteristicCaption(const ContactFigures& f) {
    // A barrier so low that the saturation current would take a tenth of a
    // volt across the series resistance: the resistance sets the current
    // in reverse too.
    if (rectifying(f) && f.saturationCurrent * kSeriesResistance > 0.1) {
        return std::string(Tr("Bariéra je tak nízká, že i v závěrném směru určuje proud hlavně "
                              "odpor 10 Ω: kontakt téměř neusměrňuje."));
    }
    if (rectifying(f)) {
        return FillIn(Tr("V propustném směru roste proud exponenciálně s napětím na přechodu U_j; "
                         "při velkém proudu bere část napětí odpor 10 Ω. V závěrném směru se "
                         "proud ustálí na nasyceném proudu I_s = %s."),
                      CurrentText(f.saturationCurrent));
    }
    return std::string(Tr("Ohmický kontakt nemá bariéru: charakteristika je přímka, proud "
                          "I = U / 10 Ω určuje jen odpor."));
}

constexpr std::array kPictures{ExplorePart::Before, ExplorePart::Bands, ExplorePart::Carriers,
                               ExplorePart::Characteristic};

} // namespace

std::string PictureName(ExplorePart part) {
    switch (part) {
    case ExplorePart::Before:
        return std::string(Tr("Energie před kontaktem"));
    case ExplorePart::Bands:
        return std::string(Tr("Pásový diagram"));
    case ExplorePart::Carriers:
        return std::string(Tr("Koncentrace nositelů náboje"));
    case ExplorePart::Characteristic:
        return std::string(Tr("Voltampérová charakteristika"));
    case ExplorePart::Controls:
        return std::string(Tr("Nastavení kontaktu"));
    case ExplorePart::ReadOuts:
        return std::string(Tr("Hodnoty kontaktu"));
    case ExplorePart::Count:
        break;
    }
    return {};
}

std::vector<ExplorePicture> DescribedPictures(const ExploreState& state,
                                              const ExploreContact& contact) {
    const ContactFigures& f = contact.figures;
    std::vector<ExplorePicture> pictures;
    for (const ExplorePart part : kPictures) {
        ExplorePicture p;
        p.part = part;
        p.name = PictureName(part);
        switch (part) {
        case ExplorePart::Before:
            p.description = beforeDescription(f);
            break;
        case ExplorePart::Bands:
            p.description = bandsDescription(state, f);
            break;
        case ExplorePart::Carriers:
            p.description = carriersDescription(state, contact);
            break;
        default:
            p.description = characteristicDescription(state, f);
            break;
        }
        pictures.push_back(std::move(p));
    }
    return pictures;
}

std::vector<Caption> ExploreCaptions(const ExploreState& state, const ContactFigures& f) {
    std::vector<Caption> captions;
    for (const ExplorePart part : kPictures) {
        Caption c;
        c.part = static_cast<int>(part);
        c.name = PictureName(part);
        switch (part) {
        case ExplorePart::Before:
            c.text = beforeCaption(f);
            break;
        case ExplorePart::Bands:
            c.text = bandsCaption(state, f);
            break;
        case ExplorePart::Carriers:
            c.text = carriersCaption(state, f);
            break;
        default:
            c.text = characteristicCaption(f);
            break;
        }
        // The captions write their symbols with marks; the numbers and
        // units filled in hold none.
        c.runs = draw::MarkedText(c.text);
        c.text = draw::PlainText(c.runs);
        captions.push_back(std::move(c));
    }
    return captions;
}
