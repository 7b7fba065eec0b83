#include "model/moment.h"

#include "control/handlers.h"
#include "model/layout.h"
#include "model/simulation.h"
#include "model/startup.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// The moment a link carries: what an address or a command line may say, what
// is refused and why, and that every moment survives the trip through a link.

namespace {

// A moment of the lesson screen, whose Explore settings stay at their defaults.
Moment lessonMoment(std::optional<std::int32_t> step, bool labels, bool explanations,
                    std::optional<Language> language, bool naturalSize, bool large = false) {
    Moment m;
    m.voltageStep = step;
    m.labels = labels;
    m.explanations = explanations;
    m.largeCaptions = large;
    m.language = language;
    m.naturalSize = naturalSize;
    return m;
}

MomentReading readVoltage(const std::string& value) {
    return ReadMoment({{"voltage", value}, {"labels", "1"}});
}

struct Accepted {
    const char* value;
    int step;
};

TEST(Moment, VoltagesTaken) {
    const std::vector<Accepted> rows{
        {"-1.5", -15}, {"-1,5", -15}, {"+0.3", 3}, {"0.4", 4},     {"-2", -20}, {"-2.0", -20},
        {"0", 0},      {"-0.0", 0},   {"0,1", 1},  {"-1.50", -15}, {"00.3", 3},
    };
    for (const Accepted& row : rows) {
        SCOPED_TRACE(row.value);
        const MomentReading r = readVoltage(row.value);
        EXPECT_TRUE(r.problems.empty()) << r.problems.front();
        EXPECT_EQ(r.moment.voltageStep, row.step);
    }
}

// Each refusal names what is wrong, in a line a terminal shows whole, and
// leaves the rest of the moment standing.
struct Refused {
    const char* name;
    std::string value;
    const char* reason; // a part of the Czech reason
};

TEST(Moment, VoltagesRefusedWithAReason) {
    const std::vector<Refused> rows{
        {"whole volts out of range", "7", "mimo rozsah"},
        {"just above +0.4 V", "0.5", "mimo rozsah"},
        {"just below -2.0 V", "-2.1", "mimo rozsah"},
        {"huge number", std::string(5000, '9'), "mimo rozsah"},
        {"2 V with leading zeros", "002.0", "mimo rozsah"},
        {"hundredths", "-1.55", "po 0,1 V"},
        {"hundredths of zero", "0.05", "po 0,1 V"},
        {"empty", "", "chybí"},
        {"word", "abc", "není číslo"},
        {"long word", std::string(5000, 'x'), "není číslo"},
        {"not a number", "NaN", "není číslo"},
        {"infinity", "inf", "není číslo"},
        {"exponent", "1e-1", "není číslo"},
        {"hexadecimal", "0x1", "není číslo"},
        {"sign alone", "-", "není číslo"},
        {"two signs", "--1", "není číslo"},
        {"point without tenths", "1.", "není číslo"},
        {"tenths without units", ".3", "není číslo"},
        {"unit written", "-1.5V", "není číslo"},
        {"blank before", " -1.5", "není číslo"},
        {"two separators", "-1.5.1", "není číslo"},
    };
    for (const Refused& row : rows) {
        SCOPED_TRACE(row.name);
        const MomentReading r = readVoltage(row.value);
        EXPECT_FALSE(r.moment.voltageStep);
        EXPECT_TRUE(r.moment.labels) << "the rest of the moment applies";
        ASSERT_EQ(r.problems.size(), 1U);
        EXPECT_NE(r.problems[0].find(row.reason), std::string::npos) << r.problems[0];
        EXPECT_LT(r.problems[0].size(), 120U) << "quotes the value shortened";
        EXPECT_EQ(r.problems[0].find('\n'), std::string::npos);
    }
}

TEST(Moment, ReasonsQuoteTheValueSafely) {
    // A line feed from an address must not start a line of its own.
    const MomentReading feed = ReadMomentQuery("voltage=1%0Afake");
    ASSERT_EQ(feed.problems.size(), 1U);
    EXPECT_NE(feed.problems[0].find("'1\\x0Afake'"), std::string::npos) << feed.problems[0];

    // Bytes that are no character, a character cut short and the control
    // characters of either range are written out; a reason is always text.
    const auto valid = [](const std::string& text) {
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4)) {
                return false;
            }
            for (std::size_t k = 1; k < n; ++k) {
                if (i + k >= text.size() ||
                    (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                    return false;
                }
            }
            i += n;
        }
        return true;
    };
    const struct {
        const char* query;
        const char* shown;
    } rows[] = {{"voltage=%FF", "'\\xFF'"},
                {"voltage=%E0%A4%A", "'\\xE0\\xA4%A'"},
                {"voltage=a%C2%85b", "'a\\xC2\\x85b'"},
                {"voltage=%7F", "'\\x7F'"},
                {"voltage=%C3%A9x", "'éx'"}};
    for (const auto& row : rows) {
        const MomentReading r = ReadMomentQuery(row.query);
        ASSERT_EQ(r.problems.size(), 1U) << row.query;
        EXPECT_NE(r.problems[0].find(row.shown), std::string::npos) << r.problems[0];
        EXPECT_TRUE(valid(r.problems[0])) << row.query;
    }

    // Cut at a dozen bytes, never inside a two-byte letter.
    const MomentReading czech = readVoltage("ěěěěěěěěěě");
    ASSERT_EQ(czech.problems.size(), 1U);
    EXPECT_NE(czech.problems[0].find("'ěěěěěě…'"), std::string::npos) << czech.problems[0];
}

TEST(Moment, ReasonsAreInTheCurrentLanguage) {
    SetLanguage(Language::English);
    const MomentReading r = readVoltage("7");
    SetLanguage(Language::Czech);
    ASSERT_EQ(r.problems.size(), 1U);
    EXPECT_NE(r.problems[0].find("outside the range"), std::string::npos) << r.problems[0];
}

struct SwitchRow {
    const char* value;
    std::optional<bool> on; // none: refused
};

TEST(Moment, Switches) {
    const std::vector<SwitchRow> rows{
        {"1", true},   {"", true},          {"true", true},          {"YES", true},
        {"on", true},  {"0", false},        {"false", false},        {"Off", false},
        {"no", false}, {"2", std::nullopt}, {"maybe", std::nullopt}, {"01", std::nullopt},
    };
    for (const char* key : {"labels", "explain", "large", "scale"}) {
        for (const SwitchRow& row : rows) {
            SCOPED_TRACE(std::string(key) + "=" + row.value);
            // Set first, so that a refused value is seen to leave it as it was.
            const MomentReading r = ReadMoment({{key, "1"}, {key, row.value}});
            const Moment& m = r.moment;
            const bool value = std::string(key) == "labels"    ? m.labels
                               : std::string(key) == "explain" ? m.explanations
                               : std::string(key) == "large"   ? m.largeCaptions
                                                               : m.naturalSize;
            EXPECT_EQ(value, row.on.value_or(true));
            EXPECT_EQ(r.problems.size(), row.on ? 0U : 1U);
            if (!row.on) {
                EXPECT_NE(r.problems[0].find(key), std::string::npos) << r.problems[0];
            }
        }
    }
}

// The page reads the switches before the module is there by the words it is
// given (kSwitchOn, kSwitchOff): each of them is taken, in any case of its
// letters, for every switch the link carries, and nothing near one is.
TEST(Moment, EverySwitchWordThePageIsGivenIsTakenInAnyCase) {
    const auto upper = [](std::string word) {
        for (char& c : word) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return word;
    };
    for (const MomentKey& key : kMomentKeys) {
        if (key.value != MomentValue::Switch) {
            continue;
        }
        const std::pair<std::span<const std::string_view>, bool> lists[] = {{kSwitchOn, true},
                                                                            {kSwitchOff, false}};
        for (const auto& [words, on] : lists) {
            for (const std::string_view word : words) {
                for (const std::string& spelt : {std::string(word), upper(std::string(word))}) {
                    SCOPED_TRACE(std::string(key.key) + "=" + spelt);
                    // Set the other way first, so that the word is seen to set it.
                    const MomentReading r =
                        ReadMoment({{key.key, on ? "0" : "1"}, {key.key, spelt}});
                    EXPECT_EQ(r.moment.*key.flag, on);
                    EXPECT_TRUE(r.problems.empty());
                }
                for (const std::string& near :
                     {std::string(word) + "x", " " + std::string(word), std::string(word) + "%"}) {
                    const MomentReading r = ReadMoment({{key.key, near}});
                    EXPECT_EQ(r.problems.size(), 1U) << key.key << "=" << near;
                }
            }
        }
    }
}

TEST(Moment, Languages) {
    EXPECT_EQ(ReadMoment({{"lang", "en"}}).moment.language, Language::English);
    EXPECT_EQ(ReadMoment({{"lang", "uk-UA"}}).moment.language, Language::Ukrainian);
    for (const char* wrong : {"xx", "", "english"}) {
        const MomentReading r = ReadMoment({{"lang", wrong}, {"voltage", "-1"}});
        EXPECT_FALSE(r.moment.language) << wrong;
        EXPECT_EQ(r.moment.voltageStep, -10);
        EXPECT_EQ(r.problems.size(), 1U) << wrong;
    }
}

struct QueryRow {
    const char* name;
    const char* query;
    Moment expected;
    std::size_t problems;
};

TEST(Moment, Queries) {
    const std::vector<QueryRow> rows{
        {"the page's whole link", "?voltage=-1.5&labels=1&explain=1&large=1&lang=en&scale=1",
         lessonMoment(-15, true, true, Language::English, true, true), 0},
        {"large letters alone", "large",
         lessonMoment(std::nullopt, false, false, std::nullopt, false, true), 0},
        {"no question mark", "voltage=0.2", lessonMoment(2, false, false, std::nullopt, false), 0},
        {"percent-encoded", "voltage=%2D1%2c5",
         lessonMoment(-15, false, false, std::nullopt, false), 0},
        {"a typed plus stays a plus", "voltage=+0.3",
         lessonMoment(3, false, false, std::nullopt, false), 0},
        {"tracking tags passed over", "utm_source=mail&voltage=-0.2&fbclid=x",
         lessonMoment(-2, false, false, std::nullopt, false), 0},
        {"the last of a key counts", "voltage=-1&voltage=-2",
         lessonMoment(-20, false, false, std::nullopt, false), 0},
        {"a switch without a value", "labels&explain",
         lessonMoment(std::nullopt, true, true, std::nullopt, false), 0},
        {"empty parts", "&&voltage=0.1&", lessonMoment(1, false, false, std::nullopt, false), 0},
        {"the last language counts", "lang=en&lang=de",
         lessonMoment(std::nullopt, false, false, Language::German, false), 0},
        {"a language refused leaves the one before", "lang=de&lang=xx",
         lessonMoment(std::nullopt, false, false, Language::German, false), 1},
        {"a switch refused leaves the value before", "scale=1&scale=maybe",
         lessonMoment(std::nullopt, false, false, std::nullopt, true), 1},
        {"the last switch counts", "scale=on&scale=OFF&labels=no&labels=Yes",
         lessonMoment(std::nullopt, true, false, std::nullopt, false), 0},
        {"an empty language", "lang=&scale",
         lessonMoment(std::nullopt, false, false, std::nullopt, true), 1},
        {"keys are taken in lower case only", "Lang=en&SCALE=1", {}, 0},
        {"a key and a value percent-encoded", "%6Cang=%45N&scale=%31",
         lessonMoment(std::nullopt, false, false, Language::English, true), 0},
        {"a typed plus before a switch's value", "scale=+1", {}, 1},
        {"the first '=' ends the key", "scale=1=1", {}, 1},
        {"a bad escape stays as typed", "voltage=%zz",
         lessonMoment(std::nullopt, false, false, std::nullopt, false), 1},
        {"two mistakes, the rest applies", "voltage=abc&labels=1&lang=xx",
         lessonMoment(std::nullopt, true, false, std::nullopt, false), 2},
        {"nothing", "", {}, 0},
    };
    for (const QueryRow& row : rows) {
        SCOPED_TRACE(row.name);
        const MomentReading r = ReadMomentQuery(row.query);
        EXPECT_EQ(r.moment, row.expected);
        EXPECT_EQ(r.problems.size(), row.problems);
    }
}

TEST(Moment, QueryOfTheWholeMoment) {
    EXPECT_EQ(MomentQuery(lessonMoment(-15, true, true, Language::English, true, true)),
              "voltage=-1.5&labels=1&explain=1&large=1&lang=en&scale=1");
    EXPECT_EQ(MomentQuery(lessonMoment(3, false, false, Language::Czech, false)),
              "voltage=0.3&lang=cs");
    EXPECT_EQ(MomentQuery({}), "");
}

// Every voltage step and every switch, through a link and back.
TEST(Moment, EveryMomentSurvivesTheLink) {
    std::vector<std::optional<std::int32_t>> steps{std::nullopt};
    for (int p = kScrollMin; p <= kScrollMax; ++p) {
        steps.emplace_back(p);
    }
    std::vector<std::optional<Language>> languages{std::nullopt};
    languages.insert(languages.end(), std::begin(kLanguages), std::end(kLanguages));
    for (const auto& step : steps) {
        for (int switches = 0; switches < 16; ++switches) {
            for (const auto& language : languages) {
                const Moment m = lessonMoment(step, (switches & 1) != 0, (switches & 2) != 0,
                                              language, (switches & 4) != 0, (switches & 8) != 0);
                const std::string query = MomentQuery(m);
                const MomentReading back = ReadMomentQuery("?" + query);
                EXPECT_EQ(back.moment, m) << query;
                EXPECT_TRUE(back.problems.empty()) << query;
            }
        }
    }
}

TEST(Moment, StepOfASimulationOnceFormed) {
    Simulation sim;
    FormCreate(sim);
    EXPECT_EQ(MomentStep(sim), std::nullopt) << "before START";
    Button1Click(sim);
    Timer2Timer(sim);
    EXPECT_EQ(MomentStep(sim), std::nullopt) << "forming";
    while (sim.timer2.enabled) {
        Timer2Timer(sim);
    }
    EXPECT_EQ(MomentStep(sim), 0);
    SetScrollBarPosition(sim, -15);
    EXPECT_EQ(MomentStep(sim), -15);
    Button1Click(sim);
    EXPECT_EQ(MomentStep(sim), std::nullopt) << "stopped";
}

} // namespace

namespace {

// The Explore screen's moment with its settings, formed at its voltage or
// apart.
Moment exploreMoment(ContactSettings contact, bool formed) {
    Moment m;
    m.screen = Screen::Explore;
    m.contact = contact;
    m.contactFormed = formed;
    return m;
}

TEST(MomentExplore, TheGivenLinkAndTheCommandLineOpenTheScreen) {
    const MomentReading link = ReadMomentQuery(
        "?screen=explore&metal=Au&semiconductor=Si&type=n&doping=1e16&voltage=-1.5&lang=en");
    EXPECT_TRUE(link.problems.empty());
    Moment expected = exploreMoment({Metal::Au, Semiconductor::Si, DopingType::N, 20, -75}, true);
    expected.language = Language::English;
    EXPECT_EQ(link.moment, expected);
    // The command line's options in any order: the voltage given before the
    // screen is still the Explore screen's.
    const MomentReading line = ReadMoment({{"voltage", "-1.5"},
                                           {"screen", "explore"},
                                           {"metal", "Au"},
                                           {"semiconductor", "Si"},
                                           {"type", "n"},
                                           {"doping", "1e16"},
                                           {"lang", "en"}});
    EXPECT_TRUE(line.problems.empty());
    EXPECT_EQ(line.moment, expected);
}

TEST(MomentExplore, TheVoltageIsReadOnTheGridOfItsScreen) {
    const MomentReading explore = ReadMomentQuery("screen=explore&voltage=0.58");
    EXPECT_TRUE(explore.problems.empty());
    EXPECT_EQ(explore.moment.contact.voltageStep, 29);
    EXPECT_TRUE(explore.moment.contactFormed);
    EXPECT_EQ(explore.moment.voltageStep, std::nullopt) << "not the lesson's";
    const MomentReading lesson = ReadMomentQuery("voltage=0.58");
    EXPECT_EQ(lesson.problems.size(), 1u) << "the lesson steps by 0.1 V up to 0.4 V";
    EXPECT_FALSE(lesson.moment.contactFormed);
    const MomentReading apart = ReadMomentQuery("screen=explore&metal=Pt");
    EXPECT_FALSE(apart.moment.contactFormed) << "no voltage: the materials apart";
    EXPECT_EQ(apart.moment.contact.voltageStep, 0);
}

TEST(MomentExplore, RefusedValuesAreSaidInOneLineAndLeaveTheirDefault) {
    const std::vector<Refused> rows{
        {"an unknown screen", "screen=settings", "obrazovka"},
        {"an unknown metal", "screen=explore&metal=Fe", "kov 'Fe'"},
        {"an unknown semiconductor", "screen=explore&semiconductor=InP", "polovodič 'InP'"},
        {"neither n nor p", "screen=explore&type=i", "není n ani p"},
        {"a doping between the tenths", "screen=explore&doping=7e16", "po desetinách"},
        {"a doping beyond 1e18", "screen=explore&doping=1e19", "mimo rozsah"},
        {"a doping not a number", "screen=explore&doping=lots", "není číslo"},
        {"a voltage between the steps", "screen=explore&voltage=-1.51", "po 0,02 V"},
        {"a voltage beyond +0.6 V", "screen=explore&voltage=0.62", "+0,6 V"},
        {"a voltage not a number", "screen=explore&voltage=-1.5V", "není číslo"},
        {"no voltage at all", "screen=explore&voltage=", "chybí"},
    };
    for (const Refused& row : rows) {
        SCOPED_TRACE(row.name);
        const MomentReading r = ReadMomentQuery(row.value);
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_NE(r.problems[0].find(row.reason), std::string::npos) << r.problems[0];
        EXPECT_EQ(r.problems[0].find('\n'), std::string::npos);
        EXPECT_EQ(r.moment.contact, ContactSettings{}) << "the screen's default";
        EXPECT_FALSE(r.moment.contactFormed);
    }
    EXPECT_EQ(ReadMomentQuery("screen=settings").moment.screen, Screen::Lesson);
    EXPECT_EQ(ReadMomentQuery("screen=EXPLORE").moment.screen, Screen::Explore);
    const MomentReading both = ReadMomentQuery("voltage=7&lang=xx&screen=explore&voltage=9");
    ASSERT_EQ(both.problems.size(), 3u);
    EXPECT_NE(both.problems[0].find("'7'"), std::string::npos) << "in the fields' order";
    EXPECT_NE(both.problems[1].find("'xx'"), std::string::npos);
    EXPECT_NE(both.problems[2].find("+0,6 V"), std::string::npos) << "on the Explore grid";
    const MomentReading kept = ReadMomentQuery("screen=explore&metal=Au&metal=Fe");
    EXPECT_EQ(kept.moment.contact.metal, Metal::Au) << "a refused value leaves the one before";
}

// Every metal, semiconductor, type and doping, formed at a few voltages and
// apart, and every voltage on one contact, through a link and back.
TEST(MomentExplore, EverySettingSurvivesTheLink) {
    std::vector<Moment> moments;
    for (const Metal metal : kMetals) {
        for (const Semiconductor semiconductor : kSemiconductors) {
            for (const DopingType type : kDopingTypes) {
                for (std::int32_t doping = kDopingIndexMin; doping <= kDopingIndexMax; ++doping) {
                    moments.push_back(
                        exploreMoment({metal, semiconductor, type, doping, 0}, false));
                    for (const std::int32_t step : {kVoltageStepMin, 0, kVoltageStepMax}) {
                        moments.push_back(
                            exploreMoment({metal, semiconductor, type, doping, step}, true));
                    }
                }
            }
        }
    }
    for (std::int32_t step = kVoltageStepMin; step <= kVoltageStepMax; ++step) {
        Moment m = exploreMoment({Metal::Cr, Semiconductor::GaAs, DopingType::N, 7, step}, true);
        m.labels = true;
        m.largeCaptions = step % 2 == 0;
        m.language = Language::Polish;
        moments.push_back(m);
    }
    for (const Moment& m : moments) {
        const std::string query = MomentQuery(m);
        const MomentReading back = ReadMomentQuery("?" + query);
        ASSERT_EQ(back.moment, m) << query;
        ASSERT_TRUE(back.problems.empty()) << query;
    }
}

TEST(MomentExplore, QueriesWriteTheScreenFirstAndTheLessonsAsBefore) {
    Moment explore = exploreMoment({Metal::Au, Semiconductor::Si, DopingType::N, 21, -75}, true);
    explore.explanations = true;
    explore.largeCaptions = true;
    EXPECT_EQ(MomentQuery(explore),
              "screen=explore&metal=Au&semiconductor=Si&type=n&doping=1.26e16&voltage=-1.5&"
              "explain=1&large=1");
    EXPECT_EQ(MomentQuery(exploreMoment({}, false)),
              "screen=explore&metal=Al&semiconductor=Si&type=p&doping=1e16");
    // The lesson's moment writes nothing of the Explore screen, whatever its
    // settings hold.
    Moment lesson = lessonMoment(-15, true, false, std::nullopt, false);
    lesson.contact.metal = Metal::Pt;
    EXPECT_EQ(MomentQuery(lesson), "voltage=-1.5&labels=1");
}

} // namespace
