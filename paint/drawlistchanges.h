#pragma once

#include "paint/drawlist.h"

#include <vector>

// Where a picture shown with one list may look different when it is drawn
// with another, so that a shell draws anew only there: a change of the
// voltage moves the characteristic's operating point and leaves its axes and
// curves as they were.
//
// The lists are compared command by command from the beginning and from the
// end; of the commands between the two runs they share, those that may draw
// differently are, when as many lie between in both, the ones that differ
// from the command at the same place in the other list, else all of them;
// the area of each, in either list, is given: what it covers, widened by how
// far each shell's drawing of it reaches (a pen's mitred corners and square
// ends, a crisp point's move onto the device's pixels, a glyph's ink beyond
// its advance and above its ascent). Outside those areas the commands that
// draw a pixel are the same in both lists and in the same order, so the
// pixel is too.
//
// The whole picture, one rectangle, when the sizes differ, when a clip pushed
// or popped is among the commands that differ (the commands after it would
// be clipped otherwise), or when the areas together cover more than
// half of it (drawing it whole then costs no more). Nothing when the lists
// are equal.
std::vector<draw::RectF> ChangedAreas(const draw::List& before, const draw::List& after);
