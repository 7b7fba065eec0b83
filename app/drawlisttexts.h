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
    // The glyphs of the piece in its font, the first at its origin and the
    // baseline at y 0, as QPainter::drawText would set the piece there.
    const QList<QGlyphRun>& glyphs(const draw::PlacedRun& run);

    // Forgets every piece not asked for since the last call: what the
    // picture no longer shows.
    void forgetUnused();

  private:
    struct Key {
        std::string text;
        TextFont font;
        bool operator<(const Key& other) const;
    };
    struct Shaped {
        QList<QGlyphRun> glyphs;
        bool used = true;
    };
    const QFont& font(const TextFont& font);

    std::map<Key, Shaped> shaped;
    std::map<Key, QFont> fonts; // by font alone, the text left empty
};
