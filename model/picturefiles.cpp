#include "picturefiles.h"

#include "i18n/language.h"

std::string_view pictureName(Picture picture) {
    switch (picture) {
    case Picture::Electron:
        return "electron";
    case Picture::Hole:
        return "hole";
    case Picture::Ion:
        return "ion";
    case Picture::CircledPlus:
        return "circled-plus";
    case Picture::CircledMinus:
        return "circled-minus";
    case Picture::PlusSign:
        return "plus-sign";
    case Picture::MinusSign:
        return "minus-sign";
    case Picture::GraphSeparated:
        return "graph-separated";
    case Picture::GraphEquilibrium:
        return "graph-equilibrium";
    case Picture::Graph02V:
        return "graph-0-2-v";
    case Picture::Graph0304V:
        return "graph-0-3-0-4-v";
    case Picture::GraphSmallReverse:
        return "graph-small-reverse";
    case Picture::GraphLargeReverse:
        return "graph-large-reverse";
    case Picture::Characteristic:
        return "characteristic";
    case Picture::Circuit:
        return "circuit";
    case Picture::ReversedBattery:
        return "reversed-battery";
    case Picture::DashHorizontal:
        return "dash-horizontal";
    case Picture::DashVertical:
        return "dash-vertical";
    case Picture::None:
    case Picture::Count:
        break;
    }
    return {};
}

bool pictureShowsText(Picture picture) {
    switch (picture) {
    case Picture::GraphSeparated:
    case Picture::GraphEquilibrium:
    case Picture::Graph02V:
    case Picture::Graph0304V:
    case Picture::GraphSmallReverse:
    case Picture::GraphLargeReverse:
    case Picture::Characteristic:
        return true;
    default:
        return false;
    }
}

std::string pictureFileStem(Picture picture, bool transparent) {
    std::string stem(pictureName(picture));
    if (transparent && !stem.empty()) {
        stem += "-keyed";
    }
    if (pictureShowsText(picture) && CurrentLanguage() != Language::Czech) {
        stem += '-';
        stem += LanguageTag(CurrentLanguage());
    }
    return stem;
}

int MostPictureRatio(Picture picture) {
    switch (picture) {
    case Picture::Electron:
    case Picture::Hole:
    case Picture::Ion:
        return 4;
    default:
        return 3;
    }
}
