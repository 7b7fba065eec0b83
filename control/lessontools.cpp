#include "lessontools.h"

#include "i18n/language.h"

#include <array>

namespace {

struct Tool {
    const char* id;
    const char* czech;
    const char* group;
};

// The lesson menu's entries, top to bottom: the pace first, as a teacher
// reaches for it most, then what is shown, then what leaves the page.
constexpr std::array kTools{
    // Translators: a switch: while on, the animation is held.
    Tool{"pause", N_("Pozastavit"), ""},
    Tool{"back", N_("O krok zpět"), ""},
    Tool{"forward", N_("O krok vpřed"), ""},
    Tool{"speed1", N_("Plná rychlost"), "speed"},
    Tool{"speed2", N_("Poloviční rychlost"), "speed"},
    Tool{"speed4", N_("Čtvrtinová rychlost"), "speed"},
    // Translators: a switch: the labels of the band diagram's levels shown.
    Tool{"labels", N_("Popisky"), ""},
    Tool{"explanations", N_("Vysvětlivky"), ""},
    Tool{"savePicture", N_("Uložit obrázek"), ""},
    Tool{"saveBandDiagram", N_("Uložit pásový diagram"), ""},
    // Translators: on the web page: gives the address of what is on screen,
    // through the system's share sheet or the clipboard.
    Tool{"share", N_("Sdílet odkaz"), ""},
    Tool{"fullScreen", N_("Celá obrazovka"), ""},
};

} // namespace

LessonToolsView MakeLessonToolsView() {
    LessonToolsView v;
    // Translators: on the web page: the button that opens the menu of the
    // lesson's tools (pause, steps, speed, labels, pictures, link).
    v.menuName = Tr("Nabídka výuky");
    // Translators: on the web page: the group of the three speeds.
    v.speedName = Tr("Rychlost");
    for (const Tool& tool : kTools) {
        v.tools.push_back({tool.id, std::string(Tr(tool.czech)), tool.group});
    }
    // Translators: on the web page, said after the link was copied.
    v.linkCopied = Tr("Odkaz na tento okamžik je ve schránce.");
    // Translators: on the web page, said when a picture could not be made.
    v.notSaved = Tr("Obrázek se nepodařilo uložit.");
    return v;
}
