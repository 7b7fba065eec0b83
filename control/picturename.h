#pragma once

#include <string>

struct Simulation;

// What a saved picture shows: the whole simulation or the band diagram alone.
enum class PictureSubject { Simulation, BandDiagram };

// The file name a saved picture is proposed under, saying what it shows and
// in which language its texts are: "kov-p-band-diagram-minus-1.5V-en.png",
// "kov-p-simulation-plus-0.3V-cs.png"; before the contact has formed, the
// stage instead of a voltage ("kov-p-simulation-before-contact-de.png",
// "…-forming-contact-…"). Plain ASCII with a point in the voltage whatever the
// language, so that the name survives any file system and archive.
std::string PictureFileName(const Simulation& sim, PictureSubject subject);
