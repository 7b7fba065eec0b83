#pragma once

#include "paint/drawlist.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>

#include <map>
#include <string>

// The pieces of text a replayer sets (draw::PlacedRun), each shaped into
// glyphs once and kept for as long as the pictures replayed with it still
// show it: a picture drawn anew after a change of a setting keeps most of its
// words and numbers (the axes' ticks and titles), and setting a piece from its
// glyphs costs a fraction of shaping it again.
class DrawListTexts {
  public:
    // The piece set in its font as QPainter::drawText sets it, the first
    // glyph at the origin and the line's top at y 0: its baseline lies
    // `ascent` lower.
    struct Shaped {
        QList<QGlyphRun> glyphs;
        qreal ascent = 0;
        bool used = true;
    };
    const Shaped& shaped(const draw::PlacedRun& run);

    // Forgets every piece not asked for since the last call: what the
    // picture no longer shows.
    void forgetUnused();

  private:
    struct Key {
        std::string text;
        TextFont font;
        bool operator<(const Key& other) const;
    };
    const QFont& font(const TextFont& font);

    std::map<Key, Shaped> pieces;
    std::map<Key, QFont> fonts; // by font alone, the text left empty
};
