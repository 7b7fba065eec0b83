#pragma once

#include "exploreview.h"

#include <array>
#include <string>
#include <vector>

// The Explore screen's views as JSON, as the web page takes them: one plain
// object per call, with the fields named as in exploreview.h. Enumerations go
// by name in lower camel case ("before", "readOuts"; "choice", "steps",
// "button"; a run's script "normal", "sub", "super"), rectangles as
// {left, top, width, height}, an arrangement's parts as an object by part
// name, and each picture's list as control/drawlistjson.h writes it.
std::string ToJson(const ExploreView& view);

// The pictures' lists a page holds already, by part (null: none): a picture
// whose list equals the one held for its part is written with "list": null,
// and the page shows the list it holds; every other part of the view is
// written in full.
// With `points` given, the lists' polylines and polygons set their points
// aside there, as control/drawlistjson.h says.
using ExploreListsHeld = std::array<const draw::List*, kExplorePartCount>;
std::string ToJson(const ExploreView& view, const ExploreListsHeld& held,
                   std::vector<double>* points = nullptr);
std::string ToJson(const ExploreFixedView& view);
