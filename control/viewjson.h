#pragma once

#include "view.h"

#include <string>

// The views as JSON, as the web page takes them: one plain object per call,
// with the fields named as in view.h. Enumerations are their numbers, colours
// 0xRRGGBB numbers, and a bevel's or paint box's rectangles arrays of five.
std::string ToJson(const FixedView& view);
std::string ToJson(const StateView& view);
