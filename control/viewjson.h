#pragma once

#include "jsonwriter.h"
#include "view.h"
#include "viewdelta.h"

#include <string>

// The views as JSON, as the web page takes them: one plain object per call,
// with the fields named as in view.h. Enumerations are their numbers, colours
// 0xRRGGBB numbers, and a bevel's or paint box's rectangles arrays of five.
std::string ToJson(const FixedView& view);
std::string ToJson(const StateView& view);

// The members of a delta other than its frames, each as ToJson(StateView)
// writes it, into the object `w` has open.
void WriteChangedMembers(JsonWriter& w, const ViewDelta& delta);
