/*
 * Checks the texts, pictures and JSON of the Explore view against the figures ComputeContact gives
 * and against fixed wording in Czech and English. Most tests open a session directly at a chosen
 * contact, look up a control or read-out by its id and compare what it says; numberIn turns a
 * read-out's text back into a number, so that rounded values can be compared with computed ones.
 * The language is shared by the whole program, so it is set before a session is opened and the
 * fixture puts Czech back afterwards. Several tests expect Czech words or decimal commas without
 * setting the language themselves.
 */
#include "control/explorenumbers.h"
#include "control/exploresession.h"
#include "control/exploreviewjson.h"
#include "i18n/language.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <string>

// What the Explore screen shows: the controls' values and texts, the
// read-outs against the contact's figures, the verdict, the explanations,
// the arrangements and the JSON the page reads.

namespace {

// SetLanguage outlives the test that calls it. TearDown runs even when an ASSERT ends a test
// early, so the next test does not start in the language the last one left behind.
class ExploreViewTest : public testing::Test {
  protected:
    void TearDown() override { SetLanguage(Language::Czech); }
};

// Returns a reference into the view, good only as long as the view's controls are. A wrong id
// throws, and the test fails with the id in the message.
const ExploreControl& controlNamed(const ExploreView& view, std::string_view id) {
    for (const ExploreControl& c : view.controls) {
        if (c.id == id) {
            return c;
        }
    }
    throw std::runtime_error("no control " + std::string(id));
}

// Looks up by id so that tests do not depend on the order of the read-outs. As with the controls,
// the reference is into the view and an unknown id throws.
const ExploreReadOut& readOutNamed(const ExploreView& view, std::string_view id) {
    for (const ExploreReadOut& r : view.readOuts) {
        if (r.id == id) {
            return r;
        }
    }
    throw std::runtime_error("no read-out " + std::string(id));
}

// openAt with true goes straight to the formed contact, without START or ticks, and keeps the
// voltage given in the settings.
ExploreSession formedAt(ContactSettings settings) {
    ExploreSession s;
    s.openAt(settings, true);
    return s;
}

// The defaults are doping step 20, which is 10^16 cm⁻³, and no voltage. The braces fill
// ContactSettings by position, so its fields must stay in this order.
ContactSettings contactOf(Metal metal, Semiconductor semiconductor, DopingType type,
                          std::int32_t doping = 20, std::int32_t voltage = 0) {
    return {metal, semiconductor, type, doping, voltage};
}

// One value with its text in both languages. The texts use the minus sign −, not a hyphen, and the
// comparison is exact.
struct NumberRow {
    double value;
    const char* czech;
    const char* english;
};

TEST_F(ExploreViewTest, NumbersKeepThreeFiguresInEitherLanguage) {
    // 9.996 rounds up to 10.0 and gives up a decimal, so it still has three figures. 32200.4 and
    // 0.000123456 are written with a power of ten while 0.0448 is not, and zero is a bare 0
    // without decimals.
    const std::vector<NumberRow> rows{
        {0.20845, "0,208", "0.208"},       {4.9512, "4,95", "4.95"},
        {-1.5, "−1,50", "−1.50"},          {9.996, "10,0", "10.0"},
        {32200.4, "3,22·10⁴", "3.22·10⁴"}, {0.000123456, "1,23·10⁻⁴", "1.23·10⁻⁴"},
        {0.0448, "0,0448", "0.0448"},      {0.0, "0", "0"},
    };
    for (const NumberRow& row : rows) {
        SCOPED_TRACE(row.value);
        SetLanguage(Language::Czech);
        EXPECT_EQ(SignificantText(row.value), row.czech);
        SetLanguage(Language::English);
        EXPECT_EQ(SignificantText(row.value), row.english);
    }
}

TEST_F(ExploreViewTest, CurrentsTakeThePrefixOfTheirRoundedValue) {
    EXPECT_EQ(CurrentText(-1.93e-4), "−193\u00A0µA");
    // 9.996e-4 A is 999.6 µA, which rounds to 1000 in three figures. The prefix is picked after
    // rounding, so the text is 1,00 mA and not 1000 µA.
    EXPECT_EQ(CurrentText(9.996e-4), "1,00\u00A0mA") << "rounds into the next prefix";
    EXPECT_EQ(CurrentText(0.2), "200\u00A0mA");
    EXPECT_EQ(CurrentText(3.75e-10), "375\u00A0pA");
    // Picoamperes are the smallest prefix, so 1.11e-13 A stays in pA and falls below 1. Zero has
    // no prefix at all.
    EXPECT_EQ(CurrentText(1.11e-13), "0,111\u00A0pA") << "below the last prefix";
    EXPECT_EQ(CurrentText(0), "0\u00A0A");
}

// One control's text for given settings in one language. Rows with empty braces use the default
// settings: aluminium on p-type silicon, doping step 20, no voltage.
struct ControlTextRow {
    Language language;
    ContactSettings settings;
    const char* control;
    const char* valueText;
};

TEST_F(ExploreViewTest, ControlsSayTheirValues) {
    ContactSettings some = contactOf(Metal::Au, Semiconductor::GaAs, DopingType::N, 25, -75);
    ContactSettings forward = some;
    forward.voltageStep = 15;
    // Doping step 25 is 10^16.5 = 3.16·10¹⁶ cm⁻³, and a cubic metre holds 10⁶ cubic centimetres,
    // hence 3.16·10²² m⁻³. Voltage step −75 is −1.50 V and step 15 is +0.30 V: a forward voltage
    // carries its plus sign, while zero has none.
    const std::vector<ControlTextRow> rows{
        {Language::Czech, some, "metal", "Au (5,10\u00A0eV)"},
        {Language::English, some, "metal", "Au (5.10\u00A0eV)"},
        {Language::Czech, some, "semiconductor", "GaAs"},
        {Language::Czech, some, "type", "typ n"},
        {Language::English, some, "type", "n-type"},
        {Language::Czech, {}, "doping", "1,00·10¹⁶\u00A0cm⁻³ = 1,00·10²²\u00A0m⁻³"},
        {Language::English, some, "doping", "3.16·10¹⁶\u00A0cm⁻³ = 3.16·10²²\u00A0m⁻³"},
        {Language::Czech, some, "voltage", "−1,50\u00A0V"},
        {Language::English, some, "voltage", "−1.50\u00A0V"},
        {Language::English, forward, "voltage", "+0.30\u00A0V"},
        {Language::Czech, {}, "voltage", "0,00\u00A0V"},
        {Language::Czech, some, "start", "STOP"},
    };
    for (const ControlTextRow& row : rows) {
        SCOPED_TRACE(std::string(LanguageTag(row.language)) + " " + row.control);
        // Set before the session is opened, so that the view's texts are made in the row's
        // language.
        SetLanguage(row.language);
        const ExploreSession s = formedAt(row.settings);
        EXPECT_EQ(controlNamed(s.view(), row.control).valueText, row.valueText);
    }
}

TEST_F(ExploreViewTest, ControlsOfferTheMaterialsInTheirOrderAndTheirRanges) {
    const ExploreSession s;
    const ExploreView& v = s.view();
    std::vector<std::string> ids;
    for (const ExploreControl& c : v.controls) {
        ids.push_back(c.id);
        EXPECT_FALSE(c.label.empty()) << c.id;
        EXPECT_EQ(c.accessibleName, c.label) << c.id;
        EXPECT_FALSE(c.accessibleDescription.empty()) << c.id;
    }
    // The order is part of the contract: the JSON test below finds the voltage at position 4 and
    // the metal at position 0.
    EXPECT_EQ(ids, (std::vector<std::string>{"metal", "semiconductor", "type", "doping", "voltage",
                                             "start"}));
    // A metal's value is its position in this list, so reordering it would change what a number
    // passed to choose means. Aluminium is 1 and gold is 6.
    std::string metals;
    for (const ExploreOption& o : controlNamed(v, "metal").options) {
        metals += o.id + " ";
    }
    EXPECT_EQ(metals, "Ag Al Ti Cr W Cu Au Ni Pt ");
    EXPECT_EQ(controlNamed(v, "metal").value, 1) << "aluminium";
    EXPECT_EQ(controlNamed(v, "semiconductor").options.size(), 3u);
    EXPECT_EQ(controlNamed(v, "type").value, 1) << "p-type";
    const ExploreControl& doping = controlNamed(v, "doping");
    // Doping starts at the middle of its 41 steps. With a tenth of a decade to a step and 10^16 at
    // step 20, the range is 10^14 to 10^18 cm⁻³.
    EXPECT_EQ(std::tuple(doping.kind, doping.min, doping.max, doping.value),
              std::tuple(ExploreControlKind::Steps, 0, 40, 20));
    const ExploreControl& voltage = controlNamed(v, "voltage");
    // At 0.02 V a step, this is −2 V to +0.6 V.
    EXPECT_EQ(std::tuple(voltage.min, voltage.max), std::tuple(-100, 30));
    EXPECT_EQ(controlNamed(v, "start").kind, ExploreControlKind::Button);
}

// The read-out's number, read back from its text.
double numberIn(const std::string& text) {
    // Collects the mantissa in a form std::stod reads, with an ASCII minus and a decimal point.
    // For "1,23·10⁻⁴" it holds 1.23 when the power of ten is reached, the exponent is read as 4,
    // and the result is 1.23 × 10^−4.
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "−") == 0) {
            plain += '-';
            // The minus sign takes three bytes in UTF-8: two are skipped here and the third by the
            // loop's own increment.
            i += 2;
        } else if (text[i] == ',') {
            plain += '.';
        } else if (text.compare(i, 7, "·10⁻") == 0 || text.compare(i, 4, "·10") == 0) {
            // "·10⁻" is seven bytes and "·10" four. The shorter text also matches the start of a
            // negative power, so the longer one decides; otherwise the superscript minus would be
            // left in front of the exponent's digits.
            const bool negative = text.compare(i, 7, "·10⁻") == 0;
            i += negative ? 7 : 4;
            std::string exponent;
            constexpr std::array<const char*, 10> kDigits{"⁰", "¹", "²", "³", "⁴",
                                                          "⁵", "⁶", "⁷", "⁸", "⁹"};
            // Reads superscript digits until a whole pass over the table finds none. One pass may
            // take several: in "¹⁶" the 1 is matched first and the 6 later in the same pass, while
            // "¹⁰" needs a second pass for its 0.
            for (bool found = true; found && i < text.size();) {
                found = false;
                for (std::size_t d = 0; d < kDigits.size(); ++d) {
                    // The digits differ in length, two bytes for ¹, ² and ³ and three for the
                    // others, so the step forward comes from the digit matched.
                    const std::size_t length = std::string_view(kDigits[d]).size();
                    if (text.compare(i, length, kDigits[d]) == 0) {
                        exponent += static_cast<char>('0' + d);
                        i += length;
                        found = true;
                    }
                }
            }
            // Whatever follows the exponent, such as the unit, is ignored.
            return std::stod(plain) * std::pow(10.0, (negative ? -1 : 1) * std::stoi(exponent));
        } else if ((text[i] >= '0' && text[i] <= '9') || text[i] == '.') {
            plain += text[i];
        } else {
            // The number ends at the first byte that cannot belong to it, such as the no-break
            // space before a unit.
            break;
        }
    }
    // A text without digits, such as the dash of a figure without meaning, leaves nothing to
    // convert, and std::stod throws.
    return std::stod(plain);
}

struct ReadOutCase {
    const char* name;
    ContactSettings settings;
};

// Three figures are within half a unit of the third: 0.5 % of the
// smallest mantissa, 1.00.
void expectClose(const std::string& text, double expected, const char* unit) {
    // The number is compared as written, so the expected value has to be given in this unit
    // already.
    EXPECT_NE(text.find(unit), std::string::npos) << text;
    EXPECT_NEAR(numberIn(text), expected, std::abs(expected) * 0.005) << text;
}

TEST_F(ExploreViewTest, ReadOutsGiveTheContactsFiguresToThreeFigures) {
    const std::vector<ReadOutCase> rows{
        {"aluminium on p-Si", contactOf(Metal::Al, Semiconductor::Si, DopingType::P)},
        {"tungsten on n-Si at −2 V",
         contactOf(Metal::W, Semiconductor::Si, DopingType::N, 20, -100)},
        {"platinum on n-GaAs forward",
         contactOf(Metal::Pt, Semiconductor::GaAs, DopingType::N, 5, 20)},
        {"titanium on p-Ge, heavily doped",
         contactOf(Metal::Ti, Semiconductor::Ge, DopingType::P, 40, -30)},
    };
    for (const ReadOutCase& row : rows) {
        SCOPED_TRACE(row.name);
        const ExploreSession s = formedAt(row.settings);
        const ContactFigures f = ComputeContact(row.settings);
        // An ohmic contact shows dashes for the barrier, the width and the field, which numberIn
        // cannot read, so the rows have to be rectifying ones.
        ASSERT_EQ(f.verdict, Verdict::Rectifying);
        const ExploreView& v = s.view();
        expectClose(readOutNamed(v, "phiS").value, f.semiconductorWorkFunction, "eV");
        expectClose(readOutNamed(v, "phiB").value, f.barrier, "eV");
        expectClose(readOutNamed(v, "builtIn").value, f.builtIn, "V");
        expectClose(readOutNamed(v, "width").value, f.depletionWidth, "µm");
        expectClose(readOutNamed(v, "field").value, f.maxField, "V/cm");
        const std::string current = readOutNamed(v, "current").value;
        // The current's prefix varies with its size, so the text is brought back to amperes before
        // it is compared: "−193 µA" becomes −193 × 1e-6 = −1.93e-4 A. Without a known prefix the
        // text is taken to be in amperes.
        const double scale = current.find("mA") != std::string::npos   ? 1e-3
                             : current.find("µA") != std::string::npos ? 1e-6
                             : current.find("nA") != std::string::npos ? 1e-9
                             : current.find("pA") != std::string::npos ? 1e-12
                                                                       : 1;
        EXPECT_NEAR(numberIn(current) * scale, f.operatingPoint.current,
                    std::abs(f.operatingPoint.current) * 0.005)
            << current;
    }
}

// The textbook's tungsten on n-type silicon at 1e16 cm⁻³, as the screen
// writes it.
TEST_F(ExploreViewTest, TheTextbookContactReadsAsTheTextbookWritesIt) {
    SetLanguage(Language::English);
    ExploreSession s = formedAt(contactOf(Metal::W, Semiconductor::Si, DopingType::N));
    EXPECT_EQ(readOutNamed(s.view(), "phiB").value, "0.540\u00A0eV");
    EXPECT_EQ(readOutNamed(s.view(), "builtIn").value, "0.335\u00A0V");
    EXPECT_EQ(readOutNamed(s.view(), "width").value, "0.208\u00A0µm");
    EXPECT_EQ(readOutNamed(s.view(), "field").value, "3.22·10⁴\u00A0V/cm");
    // Step −100 is −2 V in reverse. The layer's width grows with the square root of the voltage
    // across it: 0.208 × √((0.335 + 2) / 0.335) is about 0.549 µm. The same session is used, so
    // the read-outs must follow the new voltage.
    s.choose("voltage", -100);
    EXPECT_EQ(readOutNamed(s.view(), "width").value, "0.549\u00A0µm");
    EXPECT_EQ(readOutNamed(s.view(), "current").value, "−193\u00A0µA");
}

TEST_F(ExploreViewTest, FiguresWithoutMeaningShowADash) {
    // Gold on p-type silicon accumulates holes: no barrier, no layer.
    ExploreSession ohmic = formedAt(contactOf(Metal::Au, Semiconductor::Si, DopingType::P));
    // The dashes below belong to an ohmic contact, so the test is pointless if the figures call
    // this one rectifying.
    ASSERT_EQ(ohmic.figures().verdict, Verdict::Ohmic);
    for (const char* id : {"phiB", "width", "field"}) {
        EXPECT_EQ(readOutNamed(ohmic.view(), id).value, "—") << id;
    }
    // The built-in voltage is still a meaningful number here, although it is not positive.
    EXPECT_NE(readOutNamed(ohmic.view(), "builtIn").value, "—");
    // Step 10 is 0.2 V. With no barrier, the series resistance alone limits the current to 0.2 /
    // kSeriesResistance amperes; the factor 1e3 turns that into the milliamperes of the text.
    ohmic.choose("voltage", 10);
    expectClose(readOutNamed(ohmic.view(), "current").value, 0.2 / kSeriesResistance * 1e3, "mA");
    // Apart, the contact's own figures are not there yet.
    const ExploreSession apart;
    for (const char* id : {"width", "field", "current"}) {
        EXPECT_EQ(readOutNamed(apart.view(), id).value, "—") << id;
    }
    EXPECT_NE(readOutNamed(apart.view(), "phiB").value, "—") << "the verdict's barrier";
    const ExploreReadOut& width = readOutNamed(apart.view(), "width");
    // The dash is for the eye only; the text for a screen reader has to say the same thing without
    // it.
    EXPECT_EQ(width.accessibleText.find("—"), std::string::npos) << "read aloud in words";
    // The name is held as runs with a subscript, and PlainText joins them without marks.
    EXPECT_EQ(draw::PlainText(readOutNamed(apart.view(), "field").name), "Emax");
}

// The verdict follows U_D's sign over every metal on each type of each
// semiconductor at two dopings: where U_D crosses 0 between two metals of
// the list, the verdict turns between them.
TEST_F(ExploreViewTest, TheVerdictFlipsWhereTheBuiltInVoltageCrossesZero) {
    int flips = 0;
    for (const Semiconductor semiconductor : kSemiconductors) {
        for (const DopingType type : kDopingTypes) {
            // The ends of the doping range, 10^14 and 10^18 cm⁻³. Doping shifts the
            // semiconductor's work function, so the same metal can fall on different sides of it.
            for (const std::int32_t doping : {0, 40}) {
                // Starts afresh for each column of metals, so that the last metal of one column is
                // not compared with the first of the next.
                bool wasRectifying = false;
                for (std::size_t m = 0; m < kMetals.size(); ++m) {
                    const ContactSettings settings =
                        contactOf(kMetals[m], semiconductor, type, doping);
                    const ExploreSession s = formedAt(settings);
                    const ContactFigures& f = s.figures();
                    const std::string& verdict = s.view().verdict;
                    const bool rectifying = f.builtIn > 0;
                    SCOPED_TRACE(std::string(NameOf(kMetals[m])) + " on " +
                                 std::string(NameOf(type)) + "-" +
                                 std::string(NameOf(semiconductor)) + ": " + verdict);
                    // The words looked for are Czech, which the fixture leaves in force. Checking
                    // both words against the same condition also rules out a verdict that says
                    // both or neither.
                    EXPECT_EQ(verdict.find("usměrňující") != std::string::npos, rectifying);
                    EXPECT_EQ(verdict.find("ohmický") != std::string::npos, !rectifying);
                    EXPECT_NE(verdict.find(type == DopingType::P ? "typu p" : "typu n"),
                              std::string::npos);
                    const bool metalBelow = f.metalWorkFunction < f.semiconductorWorkFunction;
                    // Comparing with 0 requires the relation to open the verdict, not merely to
                    // occur in it. Both signs are accepted because a rectifying p-type contact is
                    // written with < and an ohmic n-type one with ≤.
                    EXPECT_EQ(verdict.find("φM <") == 0 || verdict.find("φM ≤") == 0, metalBelow);
                    // Counts a change of verdict between neighbouring metals. The first metal has
                    // no neighbour before it, and without the check on m a rectifying one would
                    // count as a change.
                    flips += m > 0 && rectifying != wasRectifying;
                    wasRectifying = rectifying;
                }
            }
        }
    }
    // If no column changed its verdict, the loops would have compared only one-sided cases, and
    // the turn at zero would go untested.
    EXPECT_GT(flips, 0) << "some column of metals crosses U_D = 0";
}

// Equal work functions belong to the ohmic side on both types, which is why the ohmic verdicts use
// ≥ and ≤ and the rectifying ones strict signs.
TEST_F(ExploreViewTest, TheFourCasesInWordsALearnerReads) {
    struct Case {
        ContactSettings settings;
        const char* verdict;
    };
    SetLanguage(Language::English);
    for (const Case& c : std::vector<Case>{
             {contactOf(Metal::Al, Semiconductor::Si, DopingType::P),
              "φM < φS: on p-type the contact rectifies (a Schottky diode)."},
             {contactOf(Metal::Pt, Semiconductor::Si, DopingType::P),
              "φM ≥ φS: on p-type the contact is ohmic; holes gather at the interface."},
             {contactOf(Metal::Au, Semiconductor::Si, DopingType::N),
              "φM > φS: on n-type the contact rectifies (a Schottky diode)."},
             {contactOf(Metal::Ag, Semiconductor::Ge, DopingType::N, 0),
              "φM ≤ φS: on n-type the contact is ohmic; electrons gather at the interface."},
         }) {
        ExploreSession s;
        // Opened with the materials still apart: the verdict is given before contact, from the
        // settings alone.
        s.openAt(c.settings, false);
        EXPECT_EQ(s.view().verdict, c.verdict);
    }
}

// The subscripts a text sets, in its order: "φ_M < φ_S" sets M and S.
std::string subscripts(const std::vector<draw::TextRun>& runs) {
    std::string set;
    for (const draw::TextRun& run : runs) {
        if (run.script == draw::Script::Subscript) {
            // A space goes between subscripts, so that "B D" stays distinct from a single
            // subscript "BD".
            set += (set.empty() ? "" : " ") + run.text;
        }
    }
    return set;
}

// The verdict and the explanations set their symbols with subscripts in
// every language, and a screen reader gets the same words without marks.
TEST_F(ExploreViewTest, SymbolsAreSetWithSubscriptsInEveryLanguage) {
    // One contact and the subscripts its four explanations must set. An empty text means the
    // explanation has no subscripts, as for the characteristic of an ohmic contact.
    struct Case {
        const char* name;
        ContactSettings settings;
        // Each picture's explanation's subscripts: before contact, the
        // bands, the carriers, the characteristic.
        std::array<const char*, 4> captions;
    };
    const std::vector<Case> cases{
        {"Al on p-Si, rectifying",
         contactOf(Metal::Al, Semiconductor::Si, DopingType::P),
         {"M S", "B D j", "i", "j s"}},
        {"Pt on p-Si, ohmic",
         contactOf(Metal::Pt, Semiconductor::Si, DopingType::P),
         {"M S", "D", "i", ""}},
        {"Au on n-Si, rectifying",
         contactOf(Metal::Au, Semiconductor::Si, DopingType::N),
         {"M S", "B D j", "i", "j s"}},
        {"Ag on n-Ge, ohmic",
         contactOf(Metal::Ag, Semiconductor::Ge, DopingType::N, 0),
         {"M S", "D", "i", ""}},
    };
    for (const Language language : kLanguages) {
        SetLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + std::string(LanguageTag(language)));
            ExploreSession s = formedAt(c.settings);
            s.setExplanationsShown(true);
            const ExploreView& v = s.view();
            EXPECT_EQ(subscripts(v.verdictRuns), "M S") << v.verdict;
            // The runs and the plain text are two forms of one sentence; they must not drift
            // apart, since one is drawn and the other is read aloud.
            EXPECT_EQ(draw::PlainText(v.verdictRuns), v.verdict);
            // The captions are matched to the expected subscripts by position, so a different
            // count has to stop the test before the loop.
            ASSERT_EQ(v.captions.size(), c.captions.size());
            for (std::size_t i = 0; i < v.captions.size(); ++i) {
                const Caption& caption = v.captions[i];
                EXPECT_EQ(subscripts(caption.runs), c.captions[i]) << caption.text;
                EXPECT_EQ(draw::PlainText(caption.runs), caption.text);
                // These characters are markup for subscripts and superscripts. Left in the text,
                // they would be read out as part of the sentence.
                EXPECT_EQ(caption.text.find_first_of("_^{}\\"), std::string::npos)
                    << "a mark left in what a screen reader reads: " << caption.text;
            }
        }
    }
}

TEST_F(ExploreViewTest, ExplanationsNameFermiLevelPinningWhereTheBarrierIsIdeal) {
    ExploreSession gold = formedAt(contactOf(Metal::Au, Semiconductor::Si, DopingType::N));
    gold.setExplanationsShown(true);
    const ExploreView& v = gold.view();
    ASSERT_EQ(v.captions.size(), v.pictures.size());
    for (std::size_t i = 0; i < v.captions.size(); ++i) {
        EXPECT_EQ(v.captions[i].name, v.pictures[i].name) << "in the pictures' order";
        EXPECT_FALSE(v.captions[i].text.empty());
    }
    // Position 1 is the band diagram's explanation, in the same order as the pictures. On n-type
    // the ideal barrier is the metal's work function less the semiconductor's electron affinity:
    // gold's 5.10 eV and the 1.09 eV quoted here put silicon's at 4.01 eV.
    const std::string& bands = v.captions[1].text;
    EXPECT_NE(bands.find("připínají Fermiho hladinu"), std::string::npos) << bands;
    EXPECT_NE(bands.find("0,8\u00A0eV"), std::string::npos) << "the measured barrier";
    EXPECT_NE(bands.find("1,09\u00A0eV"), std::string::npos) << "beside the ideal one";
    ExploreSession aluminium;
    aluminium.setExplanationsShown(true);
    aluminium.pressStart();
    // The default contact is aluminium on p-type silicon; its explanation must leave out the
    // sentence on a measured barrier instead of quoting an empty one.
    EXPECT_EQ(aluminium.view().captions[1].text.find("Naměřená"), std::string::npos)
        << "no measured barrier to quote";
}

TEST_F(ExploreViewTest, PicturesDescribeTheirFiguresNow) {
    ExploreSession s = formedAt(contactOf(Metal::W, Semiconductor::Si, DopingType::N, 20, -100));
    std::vector<ExplorePart> parts;
    for (const ExplorePicture& p : s.view().pictures) {
        parts.push_back(p.part);
        EXPECT_FALSE(p.name.empty());
    }
    // The order is fixed because tests below and above reach the pictures and captions by
    // position: 1 for the bands, 3 for the characteristic.
    EXPECT_EQ(parts, (std::vector{ExplorePart::Before, ExplorePart::Bands, ExplorePart::Carriers,
                                  ExplorePart::Characteristic}));
    // The width and current are the textbook contact's at −2 V, here with Czech decimal commas. A
    // description therefore has to follow the voltage as well as the materials.
    const std::string& bands = s.view().pictures[1].description;
    EXPECT_NE(bands.find("0,549\u00A0µm"), std::string::npos) << bands;
    EXPECT_NE(bands.find("−2,00\u00A0V"), std::string::npos) << bands;
    EXPECT_NE(s.view().pictures[3].description.find("−193\u00A0µA"), std::string::npos);
}

TEST_F(ExploreViewTest, ArrangementsPlaceEveryPartApartWithinThem) {
    const ExploreFixedView fixed = MakeExploreFixedView();
    EXPECT_FALSE(fixed.name.empty());
    ASSERT_FALSE(fixed.arrangements.empty());
    for (const ExploreArrangementView& a : fixed.arrangements) {
        SCOPED_TRACE(a.name);
        for (std::size_t i = 0; i < kExplorePartCount; ++i) {
            // The parts are stored in the order of ExplorePart, so a part's number is its index
            // here.
            const Rect& r = a.parts[i];
            EXPECT_GT(r.width * r.height, 0) << i;
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= a.width &&
                        r.top + r.height <= a.height)
                << i;
            // Comparing only with earlier parts checks each pair once and never a part with
            // itself.
            for (std::size_t j = 0; j < i; ++j) {
                const Rect& o = a.parts[j];
                // Two rectangles are apart when one ends where the other begins, or before, in
                // either direction. Shared edges are therefore allowed.
                const bool apart = r.left >= o.left + o.width || o.left >= r.left + r.width ||
                                   r.top >= o.top + o.height || o.top >= r.top + r.height;
                EXPECT_TRUE(apart) << i << " overlaps " << j;
            }
        }
        // What a learner works with on a phone stays in view at once: the
        // band diagram, the read-outs and the voltage control, the first of
        // the controls (its name over a finger's row: five lines of text).
        for (const ExplorePart part : {ExplorePart::Bands, ExplorePart::ReadOuts}) {
            const Rect& r = a.parts[static_cast<std::size_t>(part)];
            EXPECT_LE(r.top + r.height, a.fold) << static_cast<int>(part);
        }
        // For the upright phone, with a text height of 14, this asks for 5 × 14 = 70 units of the
        // controls above the fold. The rest of the controls may lie below it.
        EXPECT_LE(a.parts[static_cast<std::size_t>(ExplorePart::Controls)].top + 5 * a.textHeight,
                  a.fold);
        EXPECT_LE(a.fold, a.height);
    }
}

TEST_F(ExploreViewTest, PicturesAreDrawnAtTheirArrangementsSizesInReadingOrder) {
    const ExploreFixedView fixed = MakeExploreFixedView();
    ExploreSession s;
    for (std::size_t a = 0; a < fixed.arrangements.size(); ++a) {
        SCOPED_TRACE(fixed.arrangements[a].name);
        // One session goes through all the arrangements, so its pictures have to be drawn again at
        // each change and not keep the sizes of the one before.
        s.setArrangement(static_cast<int>(a));
        const ExploreView& v = s.view();
        ASSERT_EQ(v.arrangement, static_cast<int>(a));
        ASSERT_EQ(v.pictures.size(), 4u);
        // Starting below 0 lets a first picture in the top left corner pass the strict comparison.
        int lastTop = -1, lastLeft = -1;
        for (const ExplorePicture& p : v.pictures) {
            const Rect& r = fixed.arrangements[a].parts[static_cast<std::size_t>(p.part)];
            EXPECT_EQ(std::pair(p.list.width, p.list.height), std::pair(r.width, r.height));
            EXPECT_FALSE(p.list.commands.empty());
            // Reading order means from top to bottom and, where tops are equal, from left to
            // right. No two pictures may share a corner.
            EXPECT_TRUE(r.top > lastTop || (r.top == lastTop && r.left > lastLeft));
            lastTop = r.top;
            lastLeft = r.left;
        }
    }
    // The index just past the last arrangement is refused, so the view keeps a valid one.
    EXPECT_FALSE(s.setArrangement(static_cast<int>(fixed.arrangements.size())));
}

TEST_F(ExploreViewTest, TheJsonCarriesTheViewForThePage) {
    ExploreSession s = formedAt(contactOf(Metal::Au, Semiconductor::Si, DopingType::N, 20, -75));
    s.setExplanationsShown(true);
    // parse throws on malformed JSON, so the test fails here before any field is looked at.
    const auto view = nlohmann::json::parse(ToJson(s.view()));
    EXPECT_EQ(view["settings"]["metal"], "Au");
    EXPECT_EQ(view["controls"][4]["id"], "voltage");
    EXPECT_EQ(view["controls"][4]["kind"], "steps");
    EXPECT_EQ(view["controls"][4]["value"], -75);
    EXPECT_EQ(view["controls"][0]["options"].size(), 9u);
    EXPECT_EQ(view["readOuts"][3]["name"][0]["text"], "W");
    EXPECT_EQ(view["readOuts"][4]["name"][1]["script"], "sub");
    EXPECT_EQ(view["pictures"][1]["part"], "bands");
    // Sizes and counts are compared with the view itself, not with fixed numbers, so a redrawn
    // picture does not break this test.
    EXPECT_EQ(view["pictures"][1]["list"]["width"], s.view().pictures[1].list.width);
    EXPECT_EQ(view["pictures"][1]["list"]["commands"].size(),
              s.view().pictures[1].list.commands.size());
    EXPECT_EQ(view["captions"][1]["part"], "bands");
    EXPECT_EQ(view["captions"][1]["runs"].size(), s.view().captions[1].runs.size());
    EXPECT_EQ(view["verdict"], s.view().verdict);
    // The verdict opens with φ followed by its subscript, so run 0 is the symbol and run 1 the M.
    EXPECT_EQ(view["verdictRuns"][1]["text"], "M");
    EXPECT_EQ(view["verdictRuns"][1]["script"], "sub");
    EXPECT_EQ(view["link"], s.view().link);
    EXPECT_EQ(view["tools"].size(), s.view().tools.size());
    const auto fixed = nlohmann::json::parse(ToJson(MakeExploreFixedView()));
    // Position 2 is the upright phone's arrangement. Its name, width and text height are fixed
    // here, so a change in the layout or in the order of the arrangements has to be made here too.
    EXPECT_EQ(fixed["arrangements"][2]["name"], "phoneUpright");
    EXPECT_EQ(fixed["arrangements"][2]["parts"]["bands"]["width"], 390);
    EXPECT_EQ(fixed["arrangements"][2]["textHeight"], 14);
    EXPECT_EQ(fixed["smallestText"], kExploreSmallestText);
    EXPECT_DOUBLE_EQ(fixed["captionsBelow"].get<double>(), MakeExploreFixedView().captionsBelow);
    // The last row of the table is the one for touch that takes whatever room is left, so its
    // limit is 0.
    EXPECT_EQ(fixed["choice"].back()["pointer"], "touch");
    EXPECT_EQ(fixed["choice"].back()["below"], 0);
}

} // namespace
