#pragma once

#include "exploreview.h"

#include <string>

// The Explore screen's views as JSON, as the web page takes them: one plain
// object per call, with the fields named as in exploreview.h. Enumerations go
// by name in lower camel case ("before", "readOuts"; "choice", "steps",
// "button"; a run's script "normal", "sub", "super"), rectangles as
// {left, top, width, height}, an arrangement's parts as an object by part
// name, and each picture's list as control/drawlistjson.h writes it.
std::string ToJson(const ExploreView& view);
std::string ToJson(const ExploreFixedView& view);
