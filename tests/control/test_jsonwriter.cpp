#include "control/jsonwriter.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The core's JSON as the page reads it: every number back exactly as it was,
// every text back as it was (or with U+FFFD where it was no UTF-8), and each
// value written as the same text every time, members in the order of their
// keys, whatever order they came in (a text written elsewhere is set in as
// it came).

namespace {

// The bits of a value as another type of their size (std::bit_cast, which
// the WebAssembly build's library lacks).
template <typename To, typename From> To sameBits(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

std::string written(double number) {
    JsonWriter w;
    w.value(number);
    return w.take();
}

TEST(JsonWriter, DoublesReadBackExactlyInTheirShortestForm) {
    struct Case {
        double number;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {40.0, "40.0"},
        {0.1, "0.1"},
        {100.125, "100.125"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3, "0.3333333333333333"},
        {0.0001, "0.0001"},
        {1e-7, "1e-07"},
        {-2.5e-5, "-2.5e-05"},
        {123456789012345.0, "123456789012345.0"},
        {1e15, "1e+15"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.number), c.text) << c.text;
    }

    // Any bit pattern that is a finite double comes back as the same bits.
    std::mt19937_64 bits(20270101);
    for (int n = 0; n < 20000; ++n) {
        const double number = sameBits<double>(bits());
        if (!std::isfinite(number)) {
            continue;
        }
        const std::string text = written(number);
        const double back = nlohmann::json::parse(text).get<double>();
        ASSERT_EQ(sameBits<std::uint64_t>(back), sameBits<std::uint64_t>(number)) << text;
    }
}

// The significant digits of a number's text, without sign, point, exponent
// or the zeros before and after them.
std::string significant(const std::string& text) {
    std::string digits;
    for (char c : text.substr(0, text.find_first_of("eE"))) {
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) {
            digits += c;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    return digits.empty() ? "0" : digits;
}

// The digits of the fewest that read back, rounded as printf rounds, found
// the slow way from one digit up.
std::string fewestDigits(double number) {
    char text[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, number);
        if (std::strtod(text, nullptr) == number) {
            break;
        }
    }
    return significant(text);
}

// A picture's coordinates, widths and sizes, and the numbers beside them
// where the writer's arithmetic turns (powers of two and of ten, their
// neighbours, the ends of its range), each in the fewest digits, rounded.
TEST(JsonWriter, CoordinatesInTheirFewestDigits) {
    std::vector<double> numbers{1e-3, 1e15, 0.5, 0.015625, 1e14, 999999999999999.9, 123.456};
    for (int e = -10; e <= 50; ++e) {
        const double power = std::ldexp(1.0, e);
        numbers.insert(numbers.end(),
                       {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power)});
    }
    for (int e = -3; e <= 15; ++e) {
        const double power = std::pow(10.0, e);
        numbers.insert(numbers.end(),
                       {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power)});
    }
    std::mt19937_64 random(20270102);
    std::uniform_real_distribution<double> exponent(-3, 15);
    std::uniform_int_distribution<int> sixtyFourths(-64 * 2000, 64 * 2000);
    for (int n = 0; n < 4000; ++n) {
        numbers.push_back(std::pow(10.0, exponent(random)));
        numbers.push_back(sixtyFourths(random) / 64.0);
        numbers.push_back(sixtyFourths(random) / 7.0);
    }
    for (double number : numbers) {
        for (double signed_ : {number, -number}) {
            const std::string text = written(signed_);
            ASSERT_EQ(nlohmann::json::parse(text).get<double>(), signed_) << text;
            ASSERT_EQ(significant(text), fewestDigits(signed_)) << text;
        }
    }
}

TEST(JsonWriter, IntegersAndBooleansAsTheyAre) {
    JsonWriter w;
    w.beginArray();
    w.value(std::numeric_limits<std::int64_t>::min());
    w.value(std::numeric_limits<std::uint64_t>::max());
    w.value(std::uint8_t{200});
    w.value(-7);
    w.value(true);
    w.value(false);
    w.null();
    w.endArray();
    EXPECT_EQ(w.take(), "[-9223372036854775808,18446744073709551615,200,-7,true,false,null]");
}

TEST(JsonWriter, TextsComeBackAsTheyWent) {
    const std::string texts[] = {
        "",
        "napětí −1,5 В",
        "\"quoted\" and back\\slash",
        std::string("every control character: \x01\x08\x09\x0A\x0C\x0D\x1F and \x7F") +
            std::string(1, '\0'),
        "E_{F,m} — φ_B 𝜑",
    };
    for (const std::string& text : texts) {
        JsonWriter w;
        w.value(text);
        const std::string json = w.take();
        EXPECT_EQ(nlohmann::json::parse(json).get<std::string>(), text) << json;
        EXPECT_EQ(json, nlohmann::json(text).dump()) << json;
    }
}

TEST(JsonWriter, MembersComeInTheOrderOfTheirKeysAtEveryDepth) {
    JsonWriter w;
    w.beginObject();
    w.key("width");
    w.value(3);
    w.key("commands");
    w.beginArray();
    w.beginObject();
    w.key("to");
    w.value(1);
    w.key("from");
    w.beginArray();
    w.endArray();
    w.endObject();
    w.beginObject();
    w.endObject();
    w.endArray();
    w.key("Z");
    w.value("last written, first read");
    w.key("picture");
    w.raw(R"({"b":1,"a":2})");
    w.endObject();
    EXPECT_EQ(w.take(), R"({"Z":"last written, first read","commands":[{"from":[],"to":1},{}],)"
                        R"("picture":{"b":1,"a":2},"width":3})");
    // The writer starts afresh after take().
    w.value(1);
    EXPECT_EQ(w.take(), "1");
}

} // namespace
