#pragma once

#include "model/layout.h"

#include <QFont>

// The faces the program carries, so text looks the same whatever fonts the
// machine has: Liberation Sans stands in for the sans-serif faces (regular,
// bold, italic, bold italic), Liberation Serif bold for the serif one; both
// cover the Czech letters.
//
// Registering a face reads it through, so the window registers only the faces
// it draws text in (loadFaceFor); loadEmbeddedFonts registers them all. Either
// registers a face once, however often it is called. Register before the
// widgets that use a face are built: every registration makes Qt drop its
// resolved fonts.

// Registers every carried face; returns how many are registered.
int loadEmbeddedFonts();

// Registers the carried face that draws text in the wanted font (italic or
// upright); returns false when no carried face draws it.
bool loadFaceFor(const FontSpec& wanted, bool italic = false);

QFont fontFor(const FontSpec& wanted);
