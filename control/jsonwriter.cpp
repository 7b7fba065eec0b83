#include "jsonwriter.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the UTF-8 character that starts at `at`, or 0 when the bytes
// there start none; `cut` is then the length of the maximal part of a
// character found before the byte that broke it (at least 1), which one
// U+FFFD stands for.
std::size_t characterAt(std::string_view text, std::size_t at, std::size_t& cut) {
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0x100U;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF; // where the second byte may lie
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        cut = 1;
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned b = byte(i);
        const bool fits = i == 1 ? b >= low && b <= high : b >= 0x80 && b <= 0xBF;
        if (!fits) {
            cut = i;
            return 0;
        }
    }
    return length;
}

// Whether a byte of a character of one byte is written as it is.
bool plain(char c) {
    return static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\';
}

void writeString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t run = 0; // where the bytes written as they are begin
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) < 0x80 && plain(c)) {
            ++at;
            continue;
        }
        std::size_t cut = 0;
        const std::size_t length = characterAt(text, at, cut);
        if (length > 1) {
            at += length;
            continue;
        }
        out.append(text.substr(run, at - run));
        if (length == 0) {
            out += kReplacement;
            at += cut;
        } else {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (c == '\b') {
                out += "\\b";
            } else if (c == '\f') {
                out += "\\f";
            } else if (c == '\n') {
                out += "\\n";
            } else if (c == '\r') {
                out += "\\r";
            } else if (c == '\t') {
                out += "\\t";
            } else {
                std::array<char, 8> escaped{};
                std::snprintf(escaped.data(), escaped.size(), "\\u%04x", unsigned(c));
                out += escaped.data();
            }
            ++at;
        }
        run = at;
    }
    out.append(text.substr(run));
    out += '"';
}

// A finite double in the fewest significant digits that read back as it:
// its sign, its digits and the power of ten of the first digit.
// At most 17 digits, held in place: the page's module keeps no more than ten
// characters of a std::string without allocating.
class Digits {
  public:
    void operator+=(char c) { text[length++] = c; }
    void assign(const char* from, std::size_t count) {
        std::memcpy(text.data(), from, count);
        length = count;
    }
    std::size_t size() const { return length; }
    char back() const { return text[length - 1]; }
    void pop_back() { --length; }
    std::string_view view() const { return {text.data(), length}; }

  private:
    std::array<char, 24> text{};
    std::size_t length = 0;
};

struct Shortest {
    bool negative = false;
    Digits digits;
    int exponent = 0;
};

// Any decimal of 15 significant digits or fewer reads back as the normal
// double nearest it, so when such a number rounded to 15 digits reads back,
// its shortest digits are those 15 less their trailing zeros; otherwise it
// takes 16 or 17.
constexpr int kFewestDigits = 15, kMostDigits = 17;

__extension__ typedef unsigned __int128 Wide;

constexpr std::array<std::uint64_t, 20> kPowersOfTen{1ULL,
                                                     10ULL,
                                                     100ULL,
                                                     1000ULL,
                                                     10000ULL,
                                                     100000ULL,
                                                     1000000ULL,
                                                     10000000ULL,
                                                     100000000ULL,
                                                     1000000000ULL,
                                                     10000000000ULL,
                                                     100000000000ULL,
                                                     1000000000000ULL,
                                                     10000000000000ULL,
                                                     100000000000000ULL,
                                                     1000000000000000ULL,
                                                     10000000000000000ULL,
                                                     100000000000000000ULL,
                                                     1000000000000000000ULL,
                                                     10000000000000000000ULL};

// m·2^−shift times 10^p, rounded to a whole number, half to even: its
// significant digits at that power of ten.
std::uint64_t roundedDigits(std::uint64_t m, int shift, int p) {
    const Wide product = Wide(m) * kPowersOfTen[std::size_t(p)];
    const auto whole = static_cast<std::uint64_t>(product >> shift);
    const Wide rest = product & ((Wide(1) << shift) - 1);
    const Wide half = Wide(1) << (shift - 1);
    return whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
}

// Whether digits·10^−p reads back as m·2^−shift, a normal double: it lies
// nearer to it than halfway to either neighbour, or halfway with m even
// (a reader rounds half to even). Below a power of two the neighbour is
// half as far. Both sides are scaled by 4·10^p·2^shift to stay whole.
bool readsBack(std::uint64_t digits, int p, std::uint64_t m, int shift) {
    const Wide read = Wide(digits) << (shift + 2);
    const Wide centre = Wide(4 * m) * kPowersOfTen[std::size_t(p)];
    const Wide above = Wide(2) * kPowersOfTen[std::size_t(p)];
    const Wide below = m == (std::uint64_t(1) << 52) ? Wide(kPowersOfTen[std::size_t(p)]) : above;
    const bool even = (m & 1) == 0;
    const Wide off = read >= centre ? read - centre : centre - read;
    const Wide limit = read >= centre ? above : below;
    return off < limit || (off == limit && even);
}

// The shortest digits by whole-number arithmetic alone, for a whole number
// or a normal double from 10^−3 to below 10^15 (every coordinate of a
// picture): false outside that range. Gives what the printf and strtod loop below gives, at a small
// part of its cost where printf and strtod work in software long doubles
// (the page's module).
bool shortestByIntegers(double number, Shortest& s) {
    const double magnitude = std::fabs(number);
    s.negative = std::signbit(number);
    std::array<char, 24> text{};
    // The digits of a whole number, less their trailing zeros; how many it had.
    const auto take = [&](std::uint64_t digits) {
        char* end = std::to_chars(text.data(), text.data() + text.size(), digits).ptr;
        const auto count = static_cast<std::size_t>(end - text.data());
        s.digits.assign(text.data(), count);
        while (s.digits.size() > 1 && s.digits.back() == '0') {
            s.digits.pop_back();
        }
        return static_cast<int>(count);
    };
    // A whole number below 10^15 has its own digits, fewer than 16.
    if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        s.exponent = take(static_cast<std::uint64_t>(magnitude)) - 1;
        return true;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || magnitude < 1e-3 || magnitude >= 1e15) {
        return false;
    }
    const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int shift = 1075 - biased; // number = ±m·2^−shift
    // 10^15 < 2^50 leaves shift ≥ 3; 10^−3 > 2^−10 keeps it at most 62, so
    // 4·digits·2^shift (digits < 10^17 < 2^57) stays within 128 bits.
    int k = static_cast<int>(std::floor(std::log10(magnitude))); // the first digit's power of ten
    // log10 may be one off beside a power of ten: the 17 digits say.
    const auto inRange = [](int power) { return power >= -3 && power <= 14; };
    std::uint64_t most = 0; // the 17 digits
    for (int tries = 0;; ++tries) {
        if (tries == 3 || !inRange(k)) {
            return false;
        }
        most = roundedDigits(m, shift, kMostDigits - 1 - k);
        if (most >= kPowersOfTen[kMostDigits]) {
            ++k;
        } else if (most < kPowersOfTen[kMostDigits - 1]) {
            --k;
        } else {
            break;
        }
    }
    for (int n = kFewestDigits; n <= kMostDigits; ++n) {
        const int p = n - 1 - k;
        const std::uint64_t d = n == kMostDigits ? most : roundedDigits(m, shift, p);
        if (n == kMostDigits || readsBack(d, p, m, shift)) {
            // d has n digits, or n + 1 where rounding carried into a tenfold.
            s.exponent = k + take(d) - n;
            return true;
        }
    }
    return true;
}

Shortest shortest(double number) {
    Shortest s;
    if (shortestByIntegers(number, s)) {
        return s;
    }
    // A subnormal number has fewer digits of its own and is tried from one
    // up. (The page's module has no to_chars for doubles.)
    std::array<char, 40> text{};
    const int first = std::fabs(number) >= DBL_MIN ? kFewestDigits : 1;
    for (int precision = first; precision <= kMostDigits; ++precision) {
        std::snprintf(text.data(), text.size(), "%.*e", precision - 1, number);
        if (std::strtod(text.data(), nullptr) == number) {
            break;
        }
    }
    // The decimal point is the locale's: every character between the first
    // digit and the exponent that is no digit is left out.
    const char* c = text.data();
    if (*c == '-') {
        s.negative = true;
        ++c;
    }
    for (; *c != 'e' && *c != '\0'; ++c) {
        if (*c >= '0' && *c <= '9') {
            s.digits += *c;
        }
    }
    if (*c == 'e') {
        s.exponent = std::atoi(c + 1);
    }
    while (s.digits.size() > 1 && s.digits.back() == '0') {
        s.digits.pop_back();
    }
    return s;
}

void writeDouble(std::string& out, double number) {
    const Shortest s = shortest(number);
    const std::string_view digits = s.digits.view();
    if (s.negative) {
        out += '-';
    }
    const int k = static_cast<int>(digits.size());
    const int n = s.exponent + 1; // digits before the decimal point
    constexpr int kMaxWhole = 15, kMinFraction = -4;
    if (k <= n && n <= kMaxWhole) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
        out += ".0";
    } else if (n > 0 && n <= kMaxWhole) {
        out += digits.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (n > kMinFraction && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        const int e = n - 1;
        out += e < 0 ? "e-" : "e+";
        const int magnitude = std::abs(e);
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
    }
}

} // namespace

std::string& JsonWriter::target() {
    return object_ > 0 ? open_[object_ - 1].text : text_;
}

JsonWriter::Open& JsonWriter::push(bool object) {
    if (depth_ == open_.size()) {
        open_.emplace_back();
    }
    Open& o = open_[depth_++];
    o.object = object;
    o.empty = true;
    o.text.clear();
    o.members.clear();
    return o;
}

void JsonWriter::pop() {
    --depth_;
    object_ = depth_;
    while (object_ > 0 && !open_[object_ - 1].object) {
        --object_;
    }
}

void JsonWriter::beforeValue() {
    if (depth_ > 0 && !open_[depth_ - 1].object) {
        if (!open_[depth_ - 1].empty) {
            target() += ',';
        }
        open_[depth_ - 1].empty = false;
    }
}

void JsonWriter::beginObject() {
    beforeValue();
    push(true);
    object_ = depth_;
}

void JsonWriter::endObject() {
    // Left where it lies, for the next object at this depth to reuse.
    Open& closed = open_[depth_ - 1];
    pop();
    const std::string_view text = closed.text;
    auto& members = closed.members;
    if (!members.empty()) {
        members.back().end = text.size();
    }
    const auto keyOf = [&](const Member& m) { return text.substr(m.key, m.value - m.key); };
    // An insertion sort: an object has a few members, and a general sort
    // would cost the page's module more code than it saves time.
    for (std::size_t i = 1; i < members.size(); ++i) {
        for (std::size_t j = i; j > 0 && keyOf(members[j]) < keyOf(members[j - 1]); --j) {
            std::swap(members[j], members[j - 1]);
        }
    }
    std::string& out = target();
    out += '{';
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        writeString(out, keyOf(members[i]));
        out += ':';
        out += text.substr(members[i].value, members[i].end - members[i].value);
    }
    out += '}';
}

void JsonWriter::beginArray() {
    beforeValue();
    target() += '[';
    push(false);
}

void JsonWriter::endArray() {
    pop();
    target() += ']';
}

void JsonWriter::key(std::string_view name) {
    Open& o = open_[depth_ - 1];
    if (!o.members.empty()) {
        o.members.back().end = o.text.size();
    }
    const std::size_t at = o.text.size();
    o.text += name;
    o.members.push_back({at, o.text.size(), o.text.size()});
}

void JsonWriter::value(std::string_view text) {
    beforeValue();
    writeString(target(), text);
}

void JsonWriter::value(bool on) {
    beforeValue();
    target() += on ? "true" : "false";
}

void JsonWriter::value(double number) {
    if (!std::isfinite(number)) {
        null();
        return;
    }
    beforeValue();
    writeDouble(target(), number);
}

void JsonWriter::null() {
    beforeValue();
    target() += "null";
}

void JsonWriter::raw(std::string_view json) {
    beforeValue();
    target() += json;
}

void JsonWriter::integer(std::int64_t number) {
    beforeValue();
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    target().append(digits.data(), end);
}

void JsonWriter::unsignedInteger(std::uint64_t number) {
    beforeValue();
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    target().append(digits.data(), end);
}

std::string JsonWriter::take() {
    depth_ = 0;
    object_ = 0;
    return std::exchange(text_, {});
}
