#pragma once

#include "layout.h"

#include <string>
#include <string_view>

// The name a picture goes by outside the program, e.g. "electron", "graph-large-reverse".
std::string_view pictureName(Picture picture);

// Whether a picture has words, numbers or units drawn into it, which differ
// from language to language: the concentration graphs' title, symbols and
// decimals, the characteristic's decimals and units.
bool pictureShowsText(Picture picture);

// The file stem of a picture as a frame shows it in the current language: its
// name, with "-keyed" added when the frame leaves out the picture's key colour,
// and "-<language tag>" when it shows text in a language other than Czech.
// The web page loads "<stem>@<ratio>x.png" for ratios 1 to MostPictureRatio.
std::string pictureFileStem(Picture picture, bool transparent);

// The largest device pixel ratio the web page has a picture drawn for: 3 for
// most, and 4 for the carriers, which a 4K projector shows nearly four times
// as large and a learner's eye follows, so that they stay sharp there too.
int MostPictureRatio(Picture picture);
