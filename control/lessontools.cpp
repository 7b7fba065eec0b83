#include "lessontools.h"

#include "i18n/language.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Tool {
    const char* id;
    const char* czech;
    const char* group;
    const char* section;
    bool checkable;
    bool asks;
    ToolShells shells;
};

struct Section {
    const char* id;
    const char* czech;
};

// The desktop's menus, left to right.
constexpr std::array kSections{
    // Translators: a menu; & marks the letter that opens it with Alt.
    Section{"file", N_("&Soubor")},
    // Translators: a menu; & marks the letter that opens it with Alt.
    Section{"view", N_("&Zobrazení")},
    // Translators: a menu of the simulation's pace (pause, step, speed); & marks
    // the letter that opens it with Alt, here not the S of the file menu.
    Section{"pace", N_("Si&mulace")},
    // Translators: a menu; & marks the letter that opens it with Alt.
    Section{"help", N_("&Nápověda")},
};

constexpr ToolShells kBoth = ToolShells::Both;

// The tools, top to bottom: the pace first, as a teacher reaches for it
// most, then what is shown, then what leaves the simulation.
constexpr std::array kTools{
    // Translators: a switch: while on, the animation is held.
    Tool{"pause", N_("Pozastavit"), "", "pace", true, false, kBoth},
    Tool{"back", N_("O krok zpět"), "", "pace", false, false, kBoth},
    Tool{"forward", N_("O krok vpřed"), "", "pace", false, false, kBoth},
    Tool{"speed1", N_("Plná rychlost"), "speed", "pace", true, false, kBoth},
    Tool{"speed2", N_("Poloviční rychlost"), "speed", "pace", true, false, kBoth},
    Tool{"speed4", N_("Čtvrtinová rychlost"), "speed", "pace", true, false, kBoth},
    // Translators: a switch: the labels of the band diagram's levels shown.
    Tool{"labels", N_("Popisky"), "", "view", true, false, kBoth},
    Tool{"explanations", N_("Vysvětlivky"), "", "view", true, false, kBoth},
    // Translators: a switch: the explanations in larger letters, for the back of a classroom.
    Tool{"largeCaptions", N_("Velké písmo vysvětlivek"), "", "view", true, false, kBoth},
    Tool{"savePicture", N_("Uložit obrázek"), "", "file", false, true, kBoth},
    Tool{"saveBandDiagram", N_("Uložit pásový diagram"), "", "file", false, true, kBoth},
    // Translators: on the web page: gives the address of what is on screen,
    // through the system's share sheet or the clipboard.
    Tool{"share", N_("Sdílet odkaz"), "", "file", false, false, ToolShells::Page},
    Tool{"fullScreen", N_("Celá obrazovka"), "", "view", true, false, kBoth},
    // The screens: the desktop chooses them in its View menu; the page in a
    // control of their own beside its lesson menu, from these same entries.
    // Translators: a choice of two screens: the recorded lesson.
    Tool{"screenLesson", N_("Výklad"), "screen", "view", true, false, ToolShells::Desktop},
    // Translators: a choice of two screens: any metal on any semiconductor, computed.
    Tool{"screenExplore", N_("Prozkoumat"), "screen", "view", true, false, ToolShells::Desktop},
    Tool{"quit", N_("Ukončit"), "", "file", false, false, ToolShells::Desktop},
    // Translators: opens the list of the program's keys.
    Tool{"keys", N_("Klávesové zkratky"), "", "help", false, true, ToolShells::Desktop},
    // Translators: opens the box that names the program, its version and licence.
    Tool{"about", N_("O programu"), "", "help", false, true, ToolShells::Desktop},
};

// The screens' keys, the one rule of keys the core holds: the n-th screen
// goes by Ctrl+n.
std::vector<std::string> screenKeys(std::string_view id) {
    if (id == "screenLesson") {
        return {"Ctrl+1"};
    }
    if (id == "screenExplore") {
        return {"Ctrl+2"};
    }
    return {};
}

} // namespace

LessonToolsView MakeLessonToolsView() {
    LessonToolsView v;
    // Translators: on the web page: the button that opens the menu of the
    // lesson's tools (pause, steps, speed, labels, pictures, link).
    v.menuName = Tr("Nabídka výuky");
    // Translators: the group of the three speeds.
    v.speedName = Tr("Rychlost");
    for (const Section& section : kSections) {
        v.sections.push_back({section.id, std::string(Tr(section.czech))});
    }
    for (const Tool& tool : kTools) {
        v.tools.push_back({tool.id, std::string(Tr(tool.czech)), tool.group, tool.section,
                           tool.checkable, tool.asks, tool.shells, screenKeys(tool.id)});
    }
    // Translators: on the web page, said after the link was copied.
    v.linkCopied = Tr("Odkaz na tento okamžik je ve schránce.");
    // Translators: on the web page, said when a picture could not be made.
    v.notSaved = Tr("Obrázek se nepodařilo uložit.");
    return v;
}

int LessonToolIndex(std::string_view id) {
    for (std::size_t i = 0; i < kTools.size(); ++i) {
        if (id == kTools[i].id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<LessonToolState> LessonToolStates(const ToolInputs& now) {
    std::vector<LessonToolState> states;
    for (const Tool& tool : kTools) {
        const std::string_view id = tool.id;
        LessonToolState state;
        if (id == "pause") {
            state.checked = now.paused;
        } else if (id == "back") {
            state.enabled = now.canStepBack;
        } else if (id == "forward") {
            state.enabled = now.canStepForward;
        } else if (id.starts_with("speed")) {
            state.checked = id.substr(5) == std::to_string(now.slowdown);
        } else if (id == "labels") {
            state.checked = now.labels;
        } else if (id == "explanations") {
            state.checked = now.explanations;
        } else if (id == "largeCaptions") {
            state.checked = now.largeCaptions;
        } else if (id == "fullScreen") {
            state.checked = now.fullScreen;
        } else if (id == "screenLesson") {
            state.checked = !now.explore;
        } else if (id == "screenExplore") {
            state.checked = now.explore;
        }
        states.push_back(state);
    }
    return states;
}
