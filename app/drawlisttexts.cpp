/*
 * Shapes runs of text into glyphs with QTextLayout and keeps each result under its text and font,
 * so a run asked for again costs a map lookup. A second map keeps the QFont that shaping needs. A
 * caller asks for its pieces while it draws a picture and sweeps once afterwards; sweeping in
 * between would drop pieces that picture still needs.
 */
#include "drawlisttexts.h"

#include "app/drawlistpainter.h"

#include <QTextLayout>
#include <QTextOption>

#include <tuple>

bool DrawListTexts::Key::operator<(const Key& other) const {
    return std::tie(font.face, font.pixelHeight, font.bold, font.italic, text) <
           std::tie(other.font.face, other.font.pixelHeight, other.font.bold, other.font.italic,
                    other.text);
}

const QFont& DrawListTexts::font(const TextFont& font) {
    const Key key{{}, font};
    auto found = fonts.find(key);
    if (found == fonts.end()) {
        found = fonts.emplace(key, drawListFont(font)).first;
    }
    return found->second;
}

const DrawListTexts::Shaped& DrawListTexts::shaped(const draw::PlacedRun& run) {
    Key key{run.text, run.font};
    auto found = pieces.find(key);
    if (found != pieces.end()) {
        found->second.used = true;
        return found->second;
    }
    // One line, left to right, unwrapped: what drawText lays out for a point.
    QTextLayout layout(QString::fromStdString(run.text), font(run.font));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Shaped piece;
    if (line.isValid()) {
        piece.glyphs = line.glyphRuns();
        piece.ascent = line.ascent();
    }
    // A new piece starts out marked as used, so the next sweep keeps it. The reference stays valid
    // while other pieces are added, since std::map does not move its nodes, but only until a sweep
    // erases the piece.
    return pieces.emplace(std::move(key), std::move(piece)).first->second;
}

void DrawListTexts::forgetUnused() {
    for (auto piece = pieces.begin(); piece != pieces.end();) {
        if (piece->second.used) {
            // Clearing the mark makes the piece earn its place again: shaped in one replay and not
            // asked for in the next, it outlives the first sweep and goes in the second.
            piece->second.used = false;
            ++piece;
        } else {
            piece = pieces.erase(piece);
        }
    }
}
