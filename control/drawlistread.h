#pragma once

#include "paint/drawlist.h"

#include <optional>
#include <string_view>

// The picture a text of control/drawlistjson.h's ToJson holds, read from its
// defining fields (what rides along is worked out anew); nothing when the
// text is not such a picture. For the tests that hold the writer to what it
// writes: neither shell reads a picture back, so the library that reads
// JSON stays out of the program and the page's module.
std::optional<draw::List> DrawListFromJson(std::string_view json);
