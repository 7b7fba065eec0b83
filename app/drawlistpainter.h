#pragma once

#include "paint/drawlist.h"

#include <QFont>

class DrawListTexts;
class QPainter;

// Replays a picture the core recorded (paint/drawlist.h) on a QPainter, as
// web/drawlist.js replays it on the page: every command where and as it says,
// crisp ones on whole device pixels, each text run where the core set it.
//
// The painter's coordinates are the picture's pixels, its origin on a corner
// of a device pixel, and `deviceScale` device pixels lie along each of them: a
// QImage of that device pixel ratio, or a widget on a screen of that scale.
// The painter's state is left as it was; its clip, if any, still holds.
//
// `texts`, when given, keeps the pieces of text shaped from one replay to the
// next (app/drawlisttexts.h): whoever draws a picture again and again passes
// the same one, and after the replay it holds only what this list sets.
void replayDrawList(QPainter& painter, const draw::List& list, double deviceScale,
                    DrawListTexts* texts = nullptr);

// The font the desktop sets a text of this font in: the carried face (loaded
// if it was not), its kerning on, no other face standing in for a character
// it lacks, its advances unhinted as the core measures them.
QFont drawListFont(const TextFont& font);
