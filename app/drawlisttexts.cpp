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

const QList<QGlyphRun>& DrawListTexts::glyphs(const draw::PlacedRun& run) {
    Key key{run.text, run.font};
    auto found = shaped.find(key);
    if (found != shaped.end()) {
        found->second.used = true;
        return found->second.glyphs;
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
        const qreal ascent = line.ascent();
        for (QGlyphRun& glyphs : piece.glyphs) {
            QList<QPointF> positions = glyphs.positions();
            for (QPointF& at : positions) {
                at.ry() -= ascent;
            }
            glyphs.setPositions(positions);
        }
    }
    return shaped.emplace(std::move(key), std::move(piece)).first->second.glyphs;
}

void DrawListTexts::forgetUnused() {
    for (auto piece = shaped.begin(); piece != shaped.end();) {
        if (piece->second.used) {
            piece->second.used = false;
            ++piece;
        } else {
            piece = shaped.erase(piece);
        }
    }
}
