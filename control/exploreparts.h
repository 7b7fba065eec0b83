#pragma once

#include "control/exploreview.h"

#include <string>
#include <vector>

// The pieces MakeExploreView puts together, each from the state and the
// contact alone, in the current language.

// The six controls, in the order a shell lays them out and a screen reader
// reads them: metal, semiconductor, type, doping, voltage, START/STOP.
std::vector<ExploreControl> ExploreControls(const ExploreState& state);

// The verdict before anything moves: which of φ_M and φ_S is larger and
// what the contact therefore is on this type, set with its scripts.
std::vector<draw::TextRun> VerdictRuns(const ContactFigures& figures);

// φ_S, φ_B, U_D, W, E_max and I. The figures of the contact itself (W,
// E_max, I) are "—" while the materials are apart or forming; φ_B, W and
// E_max are "—" on an ohmic contact, which has no barrier for the majority
// carriers and no depletion layer.
std::vector<ExploreReadOut> ExploreReadOuts(const ExploreState& state,
                                            const ContactFigures& figures);

// Each picture's name and what it shows now, for a screen reader; the
// drawing lists are left to the caller.
std::vector<ExplorePicture> DescribedPictures(const ExploreState& state,
                                              const ExploreContact& contact);

// What each picture shows now and why, in the pictures' order, each set
// with its scripts (Caption::runs) and read as their plain text.
std::vector<Caption> ExploreCaptions(const ExploreState& state, const ContactFigures& figures);

// The picture's title, also its accessible name.
std::string PictureName(ExplorePart part);
