#pragma once

#include "rastercanvas.h"

#include <vector>

// A panel's raised bevel over its colour, as rectangles in the panel's own
// pixels to fill in order: for each ring from the outside in, light top and
// left edges, then shadow bottom and right edges over them.
std::vector<FillRect> PanelBevel(int width, int height, int bevelWidth);
