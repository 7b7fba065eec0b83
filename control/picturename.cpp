#include "picturename.h"

#include "i18n/language.h"
#include "model/simulation.h"

#include <cstdint>
#include <cstdlib>

namespace {

std::string subjectName(PictureSubject subject) {
    switch (subject) {
    case PictureSubject::BandDiagram:
        return "band-diagram";
    case PictureSubject::Simulation:
        break;
    }
    return "simulation";
}

// The voltage of a scroll position as a name reads it: "minus-1.5V", "0.0V".
std::string voltageName(std::int32_t position) {
    const std::int32_t tenths = std::abs(position);
    const std::string sign = position < 0 ? "minus-" : position > 0 ? "plus-" : "";
    return sign + std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10) + 'V';
}

// The voltage once the contact has formed; until then the scroll bar stands
// disabled at 0 and the stage is what the picture shows.
std::string momentName(const Simulation& sim) {
    if (sim.scrollBar.enabled) {
        return voltageName(sim.scrollBar.position);
    }
    return sim.Running != 0 ? "forming-contact" : "before-contact";
}

} // namespace

std::string PictureFileName(const Simulation& sim, PictureSubject subject) {
    return "kov-p-" + subjectName(subject) + '-' + momentName(sim) + '-' +
           std::string(LanguageTag(CurrentLanguage())) + ".png";
}
