#include "moment.h"

#include "layout.h"
#include "simulation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

enum class VoltageFault { None, Missing, NotANumber, TooFine, OutOfRange };

// The step counts tenths of a volt and means something only when fault is None; the failing
// returns set it to 0.
struct VoltageValue {
    std::int32_t step = 0;
    VoltageFault fault = VoltageFault::None;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Read digit by digit rather than by strtod, which would take "nan", "inf",
// "1e-1" and hex, and whose rounding would let "-1.55" pass as a step.
VoltageValue readVoltage(std::string_view text) {
    if (text.empty()) {
        return {0, VoltageFault::Missing};
    }
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') {
        ++i;
    }
    const std::size_t wholeStart = i;
    // Anything past ten volts is out of range; the cap keeps a long string
    // of digits from overflowing.
    std::int64_t whole = 0;
    // Once reached, the cap holds: "12345" runs through 1, 12, 100, 100, 100.
    for (; i < text.size() && isDigit(text[i]); ++i) {
        whole = std::min<std::int64_t>(whole * 10 + (text[i] - '0'), 100);
    }
    // At least one digit must stand before the separator, so "-" and ".5" are refused here.
    if (i == wholeStart) {
        return {0, VoltageFault::NotANumber};
    }
    std::int64_t tenth = 0;
    bool finer = false;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        const std::size_t fractionStart = ++i;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            // The first decimal is the tenth; later ones may only be zeros, so "1.50" passes and
            // "1.55" sets finer.
            if (i == fractionStart) {
                tenth = text[i] - '0';
            } else if (text[i] != '0') {
                finer = true;
            }
        }
        // A separator with nothing after it, as in "1.", is not a number.
        if (i == fractionStart) {
            return {0, VoltageFault::NotANumber};
        }
    }
    if (i != text.size()) {
        return {0, VoltageFault::NotANumber};
    }
    // Checked before the range, so "7.55" is reported as too fine rather than out of range.
    if (finer) {
        return {0, VoltageFault::TooFine};
    }
    // The sign is applied to the whole sum, which keeps it for values below one volt: "-0.5" gives
    // -(0 * 10 + 5) = -5. "-1.5" gives -15, inside kScrollMin to kScrollMax.
    const std::int64_t tenths = (negative ? -1 : 1) * (whole * 10 + tenth);
    if (tenths < kScrollMin || tenths > kScrollMax) {
        return {0, VoltageFault::OutOfRange};
    }
    return {static_cast<std::int32_t>(tenths), VoltageFault::None};
}

// A value as a reason quotes it: a dozen bytes at most, never cut inside a
// character, with control characters shown as '?' so that an address cannot
// write lines of its own into a terminal.
// The length of the UTF-8 character that starts `value`, or 0 where its bytes
// are no character (a stray continuation byte, a sequence cut short, an
// overlong form, a surrogate, beyond U+10FFFF).
std::size_t characterLength(std::string_view value) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(value[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || length > value.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0) ||
        (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90)) {
        return 0;
    }
    return length;
}

// A refused value as a reason quotes it: its first bytes, each byte
// that is no character or a control character written \xHH, so that the
// reason is text whatever the value's bytes were.
std::string quoted(std::string_view value) {
    constexpr std::size_t kShown = 12;
    std::string shown;
    std::size_t i = 0;
    const auto escape = [&](unsigned char u) {
        constexpr char kHex[] = "0123456789ABCDEF";
        shown += "\\x";
        shown += kHex[u >> 4];
        shown += kHex[u & 0xF];
    };
    // Cut after a dozen bytes of the value, never inside a character.
    while (i < value.size() && i < kShown) {
        const std::size_t length = characterLength(value.substr(i));
        const auto u = static_cast<unsigned char>(value[i]);
        const bool c1 = length == 2 && u == 0xC2 && static_cast<unsigned char>(value[i + 1]) < 0xA0;
        if (length == 0 || u < 0x20 || u == 0x7F || c1) {
            for (std::size_t k = 0; k < std::max<std::size_t>(length, 1); ++k) {
                escape(static_cast<unsigned char>(value[i + k]));
            }
            i += std::max<std::size_t>(length, 1);
            continue;
        }
        shown.append(value.substr(i, length));
        i += length;
    }
    if (i < value.size()) {
        shown += "…";
    }
    return shown;
}

std::string voltageProblem(VoltageFault fault, std::string_view value) {
    switch (fault) {
    case VoltageFault::Missing:
        return std::string(Tr("napětí chybí; zadejte ho ve voltech, např. -1,5."));
    case VoltageFault::NotANumber:
        return FillIn(Tr("napětí '%s' není číslo ve voltech, např. -1,5."), quoted(value));
    case VoltageFault::TooFine:
        return FillIn(Tr("napětí '%s' se nastavuje jen po 0,1 V."), quoted(value));
    case VoltageFault::OutOfRange:
        return FillIn(Tr("napětí '%s' je mimo rozsah od -2,0 V do +0,4 V."), quoted(value));
    case VoltageFault::None:
        break;
    }
    return {};
}

// Why a setting of the Explore screen was refused, naming what it takes.
std::string settingProblem(std::string_view key, SettingFault fault, std::string_view value) {
    const std::string shown = quoted(value);
    if (key == "metal") {
        // Translators: %s is the value as typed; the names are chemical symbols.
        return FillIn(Tr("neznámý kov '%s'; program zná Ag, Al, Ti, Cr, W, Cu, Au, Ni, Pt."),
                      shown);
    }
    if (key == "semiconductor") {
        return FillIn(Tr("neznámý polovodič '%s'; program zná Si, Ge, GaAs."), shown);
    }
    if (key == "type") {
        return FillIn(Tr("typ vodivosti '%s' není n ani p."), shown);
    }
    switch (fault) {
    case SettingFault::Missing:
        return std::string(Tr("koncentrace příměsí chybí; zadejte ji v cm⁻³, např. 1e16."));
    case SettingFault::OutOfRange:
        return FillIn(Tr("koncentrace příměsí '%s' je mimo rozsah od 1e14 do 1e18 cm⁻³."), shown);
    case SettingFault::OffGrid:
        // Translators: the doping is set in tenths of a decade: 1e16, 1.26e16, 1.58e16 …
        return FillIn(Tr("koncentrace příměsí '%s' se nastavuje po desetinách řádu (1e16, "
                         "1.26e16, 1.58e16 …)."),
                      shown);
    default:
        return FillIn(Tr("koncentrace příměsí '%s' není číslo v cm⁻³, např. 1e16."), shown);
    }
}

std::string contactVoltageProblem(SettingFault fault, std::string_view value) {
    switch (fault) {
    case SettingFault::Missing:
        return voltageProblem(VoltageFault::Missing, value);
    case SettingFault::OffGrid:
        return FillIn(Tr("napětí '%s' se nastavuje jen po 0,02 V."), quoted(value));
    case SettingFault::OutOfRange:
        return FillIn(Tr("napětí '%s' je mimo rozsah od -2,0 V do +0,6 V."), quoted(value));
    default:
        return voltageProblem(VoltageFault::NotANumber, value);
    }
}

// Only the first argument is lowered, so the second must already be in lower case.
bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == y;
           });
}

bool oneOf(std::string_view value, const auto& words) {
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view word) { return sameLetters(value, word); });
}

std::optional<bool> readSwitch(std::string_view value) {
    if (oneOf(value, kSwitchOn)) {
        return true;
    }
    if (oneOf(value, kSwitchOff)) {
        return false;
    }
    return std::nullopt;
}

const MomentKey* keyNamed(std::string_view key) {
    const auto found = std::find_if(kMomentKeys.begin(), kMomentKeys.end(),
                                    [&](const MomentKey& k) { return k.key == key; });
    return found == kMomentKeys.end() ? nullptr : &*found;
}

int hexDigit(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// %XX decoded; a '%' not followed by two hex digits is kept as it is.
std::string decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie within the text, so a "%2" at the end is copied as it stands.
        // Decoded characters are not scanned again: "%2531" becomes "%31", not "1".
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexDigit(text[i + 1]);
            const int low = hexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The tenths of a scroll position as a link writes them: "-1.5", "0.3", "0.0".
std::string voltageText(std::int32_t step) {
    // The sign is written separately because integer division would drop it: -5 / 10 is 0, yet
    // step -5 must read "-0.5".
    const std::int32_t tenths = std::abs(step);
    return (step < 0 ? "-" : "") + std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
}

constexpr std::array kScreens{Screen::Lesson, Screen::Explore};

std::optional<Screen> screenNamed(std::string_view name) {
    for (const Screen screen : kScreens) {
        if (sameLetters(name, ScreenName(screen))) {
            return screen;
        }
    }
    return std::nullopt;
}

// A setting of the Explore screen into the moment's settings; its fault.
SettingFault readSetting(std::string_view key, std::string_view value, ContactSettings& contact) {
    const auto take = [](const auto& reading, auto& into) {
        if (reading.fault == SettingFault::None) {
            into = reading.value;
        }
        return reading.fault;
    };
    if (key == "metal") {
        return take(ReadMetal(value), contact.metal);
    }
    if (key == "semiconductor") {
        return take(ReadSemiconductor(value), contact.semiconductor);
    }
    if (key == "type") {
        return take(ReadDopingType(value), contact.type);
    }
    return take(ReadContactDoping(value), contact.dopingIndex);
}

// The voltage, read once the fields have said which screen's it is; the
// reason it was refused, or empty.
std::string readVoltageOf(Screen screen, std::string_view value, Moment& m) {
    if (screen == Screen::Explore) {
        const auto voltage = ReadContactVoltage(value);
        if (voltage.fault != SettingFault::None) {
            return contactVoltageProblem(voltage.fault, value);
        }
        m.contact.voltageStep = voltage.value;
        m.contactFormed = true;
        return {};
    }
    const VoltageValue voltage = readVoltage(value);
    if (voltage.fault != VoltageFault::None) {
        return voltageProblem(voltage.fault, value);
    }
    m.voltageStep = voltage.step;
    return {};
}

} // namespace

std::string_view ScreenName(Screen screen) {
    return screen == Screen::Explore ? "explore" : "lesson";
}

MomentReading ReadMoment(const std::vector<MomentField>& fields) {
    MomentReading reading;
    Moment& m = reading.moment;
    // The voltages wait for the screen the fields name; each keeps the place
    // of its reason among the others, so the reasons come in the fields' order.
    struct Voltage {
        std::string_view value;
        std::size_t problem;
    };
    std::vector<Voltage> voltages;
    for (const MomentField& field : fields) {
        const MomentKey* key = keyNamed(field.key);
        if (key == nullptr) {
            continue;
        }
        switch (key->value) {
        case MomentValue::Voltage:
            voltages.push_back({field.value, reading.problems.size()});
            reading.problems.emplace_back();
            break;
        case MomentValue::Screen:
            if (const std::optional<Screen> screen = screenNamed(field.value)) {
                m.screen = *screen;
            } else {
                // Translators: %s is the value as typed; lesson and explore are
                // written as a link writes them, untranslated.
                reading.problems.push_back(
                    FillIn(Tr("neznámá obrazovka '%s'; program má lesson a explore."),
                           quoted(field.value)));
            }
            break;
        case MomentValue::Setting:
            if (const SettingFault fault = readSetting(key->key, field.value, m.contact);
                fault != SettingFault::None) {
                reading.problems.push_back(settingProblem(key->key, fault, field.value));
            }
            break;
        case MomentValue::Switch:
            if (const std::optional<bool> on = readSwitch(field.value)) {
                m.*key->flag = *on;
            } else {
                // Translators: the first %s is the switch's name as typed ("labels", "explain").
                const auto text = Tr("'%s' bere jen 1 (zapnuto) nebo 0 (vypnuto), ne '%s'.");
                reading.problems.push_back(FillIn(text, {field.key, quoted(field.value)}));
            }
            break;
        case MomentValue::Language:
            if (const std::optional<Language> language = LanguageFromTag(field.value)) {
                m.language = language;
            } else {
                reading.problems.push_back(FillIn(Tr("neznámý jazyk '%s'; program umí %s."),
                                                  {quoted(field.value), LanguageTags()}));
            }
            break;
        }
    }
    for (const Voltage& voltage : voltages) {
        reading.problems[voltage.problem] = readVoltageOf(m.screen, voltage.value, m);
    }
    std::erase(reading.problems, std::string());
    return reading;
}

MomentReading ReadMomentQuery(std::string_view query) {
    if (!query.empty() && query.front() == '?') {
        query.remove_prefix(1);
    }
    std::vector<std::string> keys, values;
    while (!query.empty()) {
        // Splitting comes before decoding, so an encoded "%26" stays inside its value instead of
        // ending the field. Without a further '&', find returns npos and min turns that into the
        // rest of the query.
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view part = query.substr(0, end);
        // Skips the '&' as well, but no further than the end, since remove_prefix must not exceed
        // the length.
        query.remove_prefix(std::min(end + 1, query.size()));
        if (part.empty()) {
            continue;
        }
        // Without '=' the whole part becomes the key and the value is empty; the clamp below keeps
        // substr from throwing on a start past the end.
        const std::size_t equals = std::min(part.find('='), part.size());
        keys.push_back(decoded(part.substr(0, equals)));
        values.push_back(decoded(part.substr(std::min(equals + 1, part.size()))));
    }
    // The fields only view the strings in keys and values, so they are built after both vectors
    // have stopped growing; a reallocation would leave earlier views dangling. Both vectors must
    // outlive the ReadMoment call.
    std::vector<MomentField> fields;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        fields.push_back({keys[i], values[i]});
    }
    return ReadMoment(fields);
}

std::string MomentValueText(const Moment& moment, const MomentKey& key) {
    const bool explore = moment.screen == Screen::Explore;
    switch (key.value) {
    case MomentValue::Voltage:
        if (explore) {
            return moment.contactFormed ? ContactVoltageText(moment.contact.voltageStep) : "";
        }
        return moment.voltageStep ? voltageText(*moment.voltageStep) : "";
    case MomentValue::Switch:
        return moment.*key.flag ? "1" : "";
    case MomentValue::Language:
        return moment.language ? std::string(LanguageTag(*moment.language)) : "";
    case MomentValue::Screen:
        return explore ? std::string(ScreenName(moment.screen)) : "";
    case MomentValue::Setting:
        if (!explore) {
            return "";
        }
        if (key.key == "metal") {
            return std::string(NameOf(moment.contact.metal));
        }
        if (key.key == "semiconductor") {
            return std::string(NameOf(moment.contact.semiconductor));
        }
        if (key.key == "type") {
            return std::string(NameOf(moment.contact.type));
        }
        return ContactDopingText(moment.contact.dopingIndex);
    }
    return "";
}

std::string MomentQuery(const Moment& moment) {
    std::string query;
    for (const MomentKey& key : kMomentKeys) {
        const std::string value = MomentValueText(moment, key);
        if (!value.empty()) {
            query.append(query.empty() ? "" : "&").append(key.key).append("=").append(value);
        }
    }
    return query;
}

std::optional<std::int32_t> MomentStep(const Simulation& sim) {
    // The enabled scroll bar marks the formed contact. BiasStep would not do, as it carries the
    // stage number while the contact forms.
    if (!sim.scrollBar.enabled) {
        return std::nullopt;
    }
    return sim.scrollBar.position;
}
