#pragma once

// Pins the look the window was drawn for, independent of the desktop's
// theme: the Fusion style with its light palette and the program's own fonts.
void setUpAppearance();
