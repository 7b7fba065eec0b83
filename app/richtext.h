#pragma once

#include "paint/drawlist.h"

#include <QString>

#include <vector>

// A text set with its scripts as the rich text a label or a text document
// shows: each run's characters escaped, a subscript in <sub>, a superscript
// in <sup>. Its plain text (QTextDocumentFragment) is draw::PlainText's.
QString RichText(const std::vector<draw::TextRun>& runs);
