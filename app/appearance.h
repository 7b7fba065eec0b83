#pragma once

// Pins the look the window was drawn for, independent of the desktop's
// theme: the Fusion style with its light palette and the program's own fonts.
void setUpAppearance();

// Registers the carried faces the window draws text in: those of its labels
// and its button, and those of the pictures' labels. The window's own font
// draws no text (every control with text names its font), so its face is not
// needed. Called by setUpAppearance and by the window before it builds its
// controls.
void loadWindowFaces();
