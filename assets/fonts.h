#pragma once

#include "model/layout.h"

#include <QFont>

// Registers the faces the program carries, so text looks the same whatever
// fonts the machine has: Liberation Sans stands in for the sans-serif faces,
// Liberation Serif for the serif one; both cover the Czech letters.
// Returns how many faces were registered (once; later calls return the same).
int loadEmbeddedFonts();

QFont fontFor(const FontSpec& wanted);
