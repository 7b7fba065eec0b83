#include "control/descriptions.h"
#include "control/handlers.h"
#include "i18n/catalogue.h"
#include "i18n/language.h"
#include "model/layout.h"
#include "model/simulation.h"
#include "model/startup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sets a language for one test and puts Czech back afterwards.
class InLanguage : public ::testing::Test {
  protected:
    void TearDown() override { SetLanguage(Language::Czech); }
};

TEST(LanguageTags, NameALanguageByTheirPrimarySubtag) {
    const std::vector<std::pair<std::string, std::optional<Language>>> cases{
        {"cs", Language::Czech},
        {"cs-CZ", Language::Czech},
        {"CS_cz.UTF-8", Language::Czech},
        {"en", Language::English},
        {"en-GB", Language::English},
        {"en_US.UTF-8", Language::English},
        {"en@quot", Language::English},
        {"", std::nullopt},
        {"C", std::nullopt},
        {"de-DE", std::nullopt},
        {"eng", std::nullopt},
        {"e", std::nullopt},
        {"csx", std::nullopt},
    };
    for (const auto& [tag, language] : cases) {
        EXPECT_EQ(LanguageFromTag(tag), language) << '"' << tag << '"';
    }
}

TEST(LanguageTags, TheFirstPreferredLanguageSpokenWinsAndCzechIsTheFallback) {
    const std::vector<std::pair<std::vector<std::string_view>, Language>> cases{
        {{}, Language::Czech},
        {{"C"}, Language::Czech},
        {{"de-DE", "fr"}, Language::Czech},
        {{"de-DE", "en-US", "cs"}, Language::English},
        {{"sk", "cs-CZ", "en"}, Language::Czech},
        {{"en-GB"}, Language::English},
    };
    for (const auto& [tags, language] : cases) {
        EXPECT_EQ(PreferredLanguage(tags.data(), tags.size()), language)
            << tags.size() << " tags, first " << (tags.empty() ? "" : tags.front());
    }
}

TEST_F(InLanguage, NumbersFollowTheLanguage) {
    const std::vector<std::tuple<Language, std::int32_t, std::string, std::string>> cases{
        {Language::Czech, -15, "Vnější napětí: -1,5 V", "-1,5 V"},
        {Language::Czech, 3, "Vnější napětí:  0,3 V", "0,3 V"},
        {Language::English, -15, "Ext. voltage: -1.5 V", "-1.5 V"},
        {Language::English, -20, "Ext. voltage: -2.0 V", "-2.0 V"},
        {Language::English, 0, "Ext. voltage:  0.0 V", "0.0 V"},
        {Language::English, 4, "Ext. voltage:  0.4 V", "0.4 V"},
    };
    for (const auto& [language, position, readOut, voltage] : cases) {
        SetLanguage(language);
        EXPECT_EQ(VoltageReadOut(position), readOut);
        EXPECT_EQ(VoltageText(position), voltage);
    }
}

// The texts the window starts with and the button's captions, through a
// whole START / STOP in English: the button still knows which caption it has.
TEST_F(InLanguage, EnglishWindowStartsAndStops) {
    SetLanguage(Language::English);
    Simulation sim;
    FormCreate(sim);
    EXPECT_EQ(sim.label1Text, "Ext. voltage:  0.0V");
    EXPECT_EQ(sim.button1Caption, "START");
    EXPECT_EQ(Tr(windowSpec().caption), "Metal - P");
    EXPECT_EQ(Tr(layoutRow(Control::Label2).text), "metal");
    Button1Click(sim);
    EXPECT_EQ(sim.button1Caption, "STOP");
    EXPECT_EQ(sim.Running, 1);
    for (int tick = 0; tick < 11; ++tick) {
        Timer2Timer(sim);
    }
    SetScrollBarPosition(sim, -15);
    EXPECT_EQ(sim.label1Text, "Ext. voltage: -1.5 V");
    Button1Click(sim);
    EXPECT_EQ(sim.button1Caption, "START");
    EXPECT_EQ(sim.Running, 0);
    EXPECT_EQ(sim.label1Text, "Ext. voltage:  0.0V");
}

bool hasCzechLetter(const std::string& text) {
    for (const char* letter :
         {"á", "č", "ď", "é", "ě", "í", "ň", "ó", "ř", "š", "ť", "ú", "ů", "ý", "ž"}) {
        if (text.find(letter) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Every description a screen reader can hear during a lesson, and every
// name, is English in English: none falls back to the Czech text.
TEST_F(InLanguage, EveryDescriptionOfALessonIsTranslated) {
    SetLanguage(Language::English);
    Simulation sim;
    FormCreate(sim);
    std::vector<std::string> heard{std::string(WindowDescription()), VoltageControlDescription()};
    const auto listen = [&] {
        for (const Control c : kDescribedPictures) {
            heard.push_back(Description(sim, c));
        }
    };
    listen();
    Button1Click(sim);
    for (int tick = 0; tick < 11; ++tick) {
        Timer2Timer(sim);
        listen();
    }
    for (std::int32_t p = kScrollMin; p <= kScrollMax; ++p) {
        SetScrollBarPosition(sim, p);
        listen();
    }
    for (const ControlSpec& row : controlLayout()) {
        heard.emplace_back(AccessibleName(row.id));
    }
    for (const std::string& text : heard) {
        EXPECT_FALSE(hasCzechLetter(text)) << text;
        EXPECT_EQ(text.find("%s"), std::string::npos) << text;
        EXPECT_EQ(text.find(" 0,"), std::string::npos) << "decimal comma in: " << text;
    }
    EXPECT_EQ(VoltageControlDescription(),
              "The arrow keys change the voltage in steps of 0.1 V, Home sets -2.0 V, End 0.4 V.");
}

TEST_F(InLanguage, ATextTheCatalogueLacksStaysCzech) {
    SetLanguage(Language::English);
    EXPECT_EQ(Tr("žádný takový text"), "žádný takový text");
    EXPECT_EQ(Tr(""), "");
    EXPECT_EQ(Tr("Obvod"), "Circuit");
}

// A catalogue as msgfmt lays it out: header, then the sorted originals'
// and the translations' tables of (length, offset), then the strings.
std::vector<unsigned char> moFile(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<unsigned char> bytes;
    const auto word = [&](std::uint32_t w) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<unsigned char>(w >> (8 * i)));
        }
    };
    const auto n = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * n;
    std::uint32_t offset = translations + 8 * n;
    word(0x950412de);
    word(0);
    word(n);
    word(originals);
    word(translations);
    word(0);
    word(offset);
    std::string strings;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> at[2];
    for (int side = 0; side < 2; ++side) {
        for (const auto& entry : entries) {
            const std::string& s = side == 0 ? entry.first : entry.second;
            at[side].push_back({static_cast<std::uint32_t>(s.size()), offset});
            strings += s;
            strings += '\0';
            offset += static_cast<std::uint32_t>(s.size() + 1);
        }
    }
    for (const auto& side : at) {
        for (const auto& [length, where] : side) {
            word(length);
            word(where);
        }
    }
    bytes.insert(bytes.end(), strings.begin(), strings.end());
    return bytes;
}

TEST(Catalogue, FindsEveryTranslationAndNothingElse) {
    const auto bytes =
        moFile({{"", "header"}, {"Obvod", "Circuit"}, {"kov", "metal"}, {"Čas", "Time"}});
    const Catalogue catalogue(bytes.data(), bytes.size());
    EXPECT_EQ(catalogue.size(), 4u);
    EXPECT_EQ(catalogue.find("Obvod"), "Circuit");
    EXPECT_EQ(catalogue.find("kov"), "metal");
    EXPECT_EQ(catalogue.find("Čas"), "Time");
    for (const char* absent : {"", "Obvo", "Obvodx", "a", "zzz", "\xff"}) {
        EXPECT_EQ(catalogue.find(absent), "") << absent;
    }
}

// Damaged bytes give an empty catalogue, never a read outside them.
TEST(Catalogue, DamagedBytesGiveAnEmptyCatalogue) {
    const auto good = moFile({{"", "header"}, {"kov", "metal"}});
    std::vector<std::pair<std::string, std::vector<unsigned char>>> damaged;
    damaged.push_back({"cut inside the header", {good.begin(), good.begin() + 20}});
    damaged.push_back({"cut inside the strings", {good.begin(), good.end() - 3}});
    auto magic = good;
    magic[0] ^= 1;
    damaged.push_back({"wrong magic", magic});
    auto count = good;
    count[8] = 0xff;
    damaged.push_back({"too many entries", count});
    auto offset = good;
    offset[28 + 8 + 4] = 0xf0; // the second original's offset
    damaged.push_back({"string outside the file", offset});
    auto revision = good;
    revision[6] = 1;
    damaged.push_back({"unknown major revision", revision});
    for (const auto& [what, bytes] : damaged) {
        const Catalogue catalogue(bytes.data(), bytes.size());
        EXPECT_EQ(catalogue.size(), 0u) << what;
        EXPECT_EQ(catalogue.find("kov"), "") << what;
    }
}

TEST(Catalogue, TheProgramCarriesEnglishOnly) {
    EXPECT_GT(CatalogueFor("en").size(), 1u);
    EXPECT_EQ(CatalogueFor("cs").size(), 0u);
    EXPECT_EQ(CatalogueFor("de").size(), 0u);
}

} // namespace
