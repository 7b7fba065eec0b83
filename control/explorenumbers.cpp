/*
 * Turns numbers into the texts of the Explore screen, with the current language's separator and
 * units. The functions choose exponent, decimals or prefix by roundedExponent, which looks at the
 * number as it will read after rounding, so that a value just under a power of ten is not set with
 * one digit too many. FormatNumber then writes the digits.
 */
#include "explorenumbers.h"

#include "i18n/language.h"
#include "model/contactsettings.h"
#include "paint/charttransform.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";

// The sign is set apart and the digits come from the absolute value: -12 gives "⁻¹²".
std::string superscript(int exponent) {
    constexpr std::array<std::string_view, 10> kDigits{"⁰", "¹", "²", "³", "⁴",
                                                       "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string out = exponent < 0 ? "⁻" : "";
    for (const char digit : std::to_string(std::abs(exponent))) {
        out += kDigits[static_cast<std::size_t>(digit - '0')];
    }
    return out;
}

// The decimal exponent of |value| once rounded to `figures`: 9.996 to three
// figures is 10.0, of exponent 1.
int roundedExponent(double value, int figures) {
    // The value must be finite and not 0, which has no logarithm; callers sort 0 out first.
    int exponent = static_cast<int>(std::floor(std::log10(std::abs(value))));
    // Brings `figures` digits before the point: 9.996 becomes 999.6, rounds to 1000 and so moves
    // the exponent from 0 to 1.
    const double scaled = std::round(std::abs(value) / std::pow(10.0, exponent - figures + 1));
    if (scaled >= std::pow(10.0, figures)) {
        ++exponent;
    }
    return exponent;
}

} // namespace

std::string SignificantText(double value, int figures) {
    if (value == 0 || !std::isfinite(value)) {
        return FormatNumber(0, 0);
    }
    const int exponent = roundedExponent(value, figures);
    if (exponent >= -3 && exponent < 4) {
        // Decimals left after the leading digits: 0.208 has exponent -1 and gets 3, while 1234
        // would get -1, is held at 0 and keeps all four digits.
        return FormatNumber(value, std::max(0, figures - 1 - exponent));
    }
    return FormatNumber(value / std::pow(10.0, exponent), figures - 1) + "·10" +
           superscript(exponent);
}

std::string QuantityText(double value, std::string_view unit, int figures) {
    // The unit as the language writes it (мкм, В in Ukrainian).
    return SignificantText(value, figures) + std::string(kNoBreakSpace) + std::string(Tr(unit));
}

std::string CurrentText(double amperes) {
    struct Prefix {
        double scale;
        std::string_view unit;
    };
    // Largest first, as the loop takes the first that fits. N_ only marks the units for
    // translation; QuantityText looks them up.
    constexpr std::array kPrefixes{Prefix{1, N_("A")}, Prefix{1e-3, N_("mA")},
                                   Prefix{1e-6, N_("µA")}, Prefix{1e-9, N_("nA")},
                                   Prefix{1e-12, N_("pA")}};
    if (amperes == 0) {
        return QuantityText(0, "A");
    }
    for (const Prefix& prefix : kPrefixes) {
        // 999.6 µA rounds to 1,00 mA: the prefix is chosen after rounding.
        if (roundedExponent(amperes / prefix.scale, 3) >= 0) {
            return QuantityText(amperes / prefix.scale, prefix.unit);
        }
    }
    // Below the smallest prefix the number drops under 1: 5e-13 A reads as 0.500 pA.
    return QuantityText(amperes / kPrefixes.back().scale, kPrefixes.back().unit);
}

std::string DopingValueText(std::int32_t index) {
    const auto scientific = [](double value) {
        const int exponent = roundedExponent(value, 3);
        return FormatNumber(value / std::pow(10.0, exponent), 2) + "·10" + superscript(exponent);
    };
    return scientific(DopingPerCm3(index)) + std::string(kNoBreakSpace) + std::string(Tr("cm⁻³")) +
           " = " + scientific(DopingPerM3(index)) + std::string(kNoBreakSpace) +
           std::string(Tr("m⁻³"));
}

std::string ContactVoltageValueText(std::int32_t step) {
    const std::string number = FormatNumber(VoltsOfContactStep(step), 2);
    // FormatNumber sets the minus itself, so only the plus is added; step 0 gets no sign.
    return (step > 0 ? "+" : "") + number + std::string(kNoBreakSpace) + std::string(Tr("V"));
}
