#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The numbers the Explore screen shows, as the current language writes them
// (its decimal separator, the minus sign U+2212): three significant figures,
// with a power of ten set in superscripts where the number is too large or
// too small to read in full ("3,22·10⁴", "0,208", "−1,50").

// `value` to `figures` significant figures; 0 is "0". From 0.001 up to
// 10 000 the number is written in full, beyond as a mantissa times a power
// of ten.
std::string SignificantText(double value, int figures = 3);

// The same with a unit after a no-break space: "0,208 µm".
std::string QuantityText(double value, std::string_view unit, int figures = 3);

// A current in amperes with the prefix that keeps its mantissa between 1 and
// 1000 (pA up to A): "−0,190 mA", "4,31 µA"; "0 A" for none.
std::string CurrentText(double amperes);

// The doping of a grid index in cm⁻³ and in m⁻³, as the lesson's graph counts
// it: "1,00·10¹⁶ cm⁻³ = 1,00·10²² m⁻³".
std::string DopingValueText(std::int32_t index);

// The voltage of a grid step in hundredths of a volt, the grid's own
// resolution: "−1,50 V", "0,00 V", "+0,30 V" (a forward voltage with its sign,
// so that its direction is read with it).
std::string ContactVoltageValueText(std::int32_t step);
