#pragma once

#include "contactsettings.h"
#include "i18n/language.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Simulation;

// The screens a link opens: the recorded lesson (the default) or Explore.
enum class Screen : std::uint8_t { Lesson, Explore };

// The moment of a lesson a link carries, so that a teacher can hand a class
// the simulation as it stands: the page's address
// "?voltage=-1.5&labels=1&explain=1&large=1&lang=en&scale=1" or the program's
// "--voltage -1.5 --labels --explain --large --lang en". On the Explore screen it
// carries the screen and its settings:
// "?screen=explore&metal=Au&semiconductor=Si&type=n&doping=1e16&voltage=-1.5",
// "--screen explore --metal Au --semiconductor Si --type n --doping 1e16
// --voltage -1.5".
struct Moment {
    // The contact formed and the voltage set to this scroll position
    // (−20 … 4); none: the program's start, before START.
    std::optional<std::int32_t> voltageStep;
    bool labels = false;        // the band diagram's labels shown
    bool explanations = false;  // the explanations shown
    bool largeCaptions = false; // the explanations in large letters, for the back of a room
    // None: the language the system or the browser prefers.
    std::optional<Language> language;
    // The page at its natural size, 922 × 586, instead of fitted to the window.
    bool naturalSize = false;
    Screen screen = Screen::Lesson;
    // The Explore screen's settings, with its voltage on the Explore grid
    // (ContactSettings) and whether the contact has formed at it: a link
    // that gives the voltage on the Explore screen opens it formed, one
    // without it opens the materials apart (contact.voltageStep 0). Read
    // whatever the screen; a query writes them only for Explore, where
    // `voltageStep` (the lesson's) stays none.
    ContactSettings contact;
    bool contactFormed = false;
    bool operator==(const Moment&) const = default;
};

// How a key's value is read: a voltage, a switch, a language, the screen, or
// one of the Explore screen's settings (metal, semiconductor, type, doping,
// read by model/contactsettings.h). The voltage is read on the lesson's grid,
// or on the Explore screen's when the fields name that screen, wherever they
// name it.
enum class MomentValue : std::uint8_t { Voltage, Switch, Language, Screen, Setting };

// A key a link may carry, and the part of the moment it sets.
struct MomentKey {
    std::string_view key;  // as the link writes it
    std::string_view part; // the part's name where a reading is handed to a script
    MomentValue value;
    bool Moment::*flag = nullptr; // the part a switch sets
};

// The keys, in the order a query writes them. A shell that hands a reading
// on by its parts (the page's binding) gets each part's text from
// MomentValueText; the command line gives each key as an option of its name
// ("--metal Au").
inline constexpr std::array<MomentKey, 11> kMomentKeys{{
    {"screen", "screen", MomentValue::Screen},
    {"metal", "metal", MomentValue::Setting},
    {"semiconductor", "semiconductor", MomentValue::Setting},
    {"type", "type", MomentValue::Setting},
    {"doping", "doping", MomentValue::Setting},
    {"voltage", "voltageStep", MomentValue::Voltage},
    {"labels", "labels", MomentValue::Switch, &Moment::labels},
    {"explain", "explanations", MomentValue::Switch, &Moment::explanations},
    {"large", "largeCaptions", MomentValue::Switch, &Moment::largeCaptions},
    {"lang", "language", MomentValue::Language},
    {"scale", "naturalSize", MomentValue::Switch, &Moment::naturalSize},
}};

// The words a switch takes for on and for off, in lower case; a value is one
// of them whatever the case of its ASCII letters. The empty word is a switch
// given without a value ("?labels", "--labels").
inline constexpr std::array<std::string_view, 5> kSwitchOn{"", "1", "true", "on", "yes"};
inline constexpr std::array<std::string_view, 4> kSwitchOff{"0", "false", "off", "no"};

// One key and its value, as an address or a command line gives them.
struct MomentField {
    std::string_view key;
    std::string_view value;
};

// A moment read, with one short reason, in the current language, for each
// value that was not taken; the rest of the moment applies all the same.
struct MomentReading {
    Moment moment;
    std::vector<std::string> problems;
};

// Reads the fields in order; a key given twice counts with its last value
// taken (a value refused leaves the one before standing), and keys of no
// moment (an address's tracking tags) are passed over.
//
// The voltage is a decimal number of volts with a point or a comma and at
// most one decimal place, from -2.0 to +0.4 ("-1.5", "-1,5", "+0.3", "0",
// "-2"); trailing zeros count as none ("-1.50"). Rejected: anything else
// ("7", "abc", "-1.55", "1e-1", "nan", "inf", "", a value of any length), with
// a reason that quotes the value at most a dozen characters long. The
// switches take the words of kSwitchOn and kSwitchOff (1 or 0 as a link
// writes them); the language any tag LanguageFromTag knows.
//
// The screen is "lesson" or "explore" in any mix of capitals. With
// "screen=explore" the voltage is read as ReadContactVoltage reads it (−2.0 …
// +0.6 V in steps of 0.02 V) and opens the contact formed at it; the metal,
// the semiconductor, the type and the doping as their readers in
// model/contactsettings.h read them. A refused value leaves its default: the
// lesson for the screen, the materials apart for the voltage, Al on p-type Si
// at 1e16 cm⁻³ for the settings.
MomentReading ReadMoment(const std::vector<MomentField>& fields);

// The same from an address's query, with or without its "?": fields split at
// '&', each "key=value" or "key", with %XX decoded. A '+' stays a plus rather
// than a blank, so that "voltage=+0.3" typed by hand means +0.3 V.
MomentReading ReadMomentQuery(std::string_view query);

// The query that reads back as the same moment, without the "?": fields in
// the order above, switches only when on, "voltage" with a point and one
// decimal ("-1.5", "0.3": no plus, which an address's reader would take for
// a blank). Empty for the program's start in every default. On the Explore
// screen: "screen=explore", every setting (the doping and the voltage as
// ContactDopingText and ContactVoltageText write them), the voltage only once
// the contact has formed, then the switches.
std::string MomentQuery(const Moment& moment);

// The value `key` has in the query MomentQuery writes; empty where it
// writes none.
std::string MomentValueText(const Moment& moment, const MomentKey& key);

// The name a link gives a screen: "lesson", "explore".
std::string_view ScreenName(Screen screen);

// The voltage a link to this simulation carries: the scroll position once
// the contact has formed, none before.
std::optional<std::int32_t> MomentStep(const Simulation& sim);
