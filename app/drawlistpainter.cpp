#include "drawlistpainter.h"

#include "app/drawlisttexts.h"
#include "assets/fonts.h"

#include <QPainter>
#include <QPolygonF>

#include <variant>

namespace {

using namespace draw;

QColor toColour(const Colour& c) {
    QColor colour = QColor::fromRgb(static_cast<QRgb>(c.rgb & 0xFFFFFF));
    colour.setAlpha(c.alpha);
    return colour;
}

// A coordinate as Qt's text engine holds it: in whole 64ths of a pixel,
// rounded toward zero (QFixed::fromReal).
double fixed(double x) {
    return double(int(x * 64)) / 64;
}

class Replay {
  public:
    Replay(QPainter& painter, double scale, DrawListTexts& texts)
        : painter(painter), scale(scale), texts(texts), base(painter.transform()),
          shifted(painter.deviceTransform().type() <= QTransform::TxTranslate) {}

    void operator()(const Line& c) { stroke({c.from, c.to}, c.pen); }
    void operator()(const Polyline& c) { stroke(c.points, c.pen); }

    void operator()(const Polygon& c) { fill(c.points, c.colour, c.antialiased); }

    void operator()(const FilledRect& c) {
        const RectF device = SnapRect(c.rect, scale);
        if (device.width > 0) {
            antialias(false);
            painter.fillRect(QRectF(device.left / scale, device.top / scale, device.width / scale,
                                    device.height / scale),
                             toColour(c.colour));
        }
    }

    void operator()(const Arrow& c) {
        const ArrowShape shape = Shape(c);
        if (shape.hasShaft) {
            stroke({shape.shaftFrom, shape.shaftTo}, c.pen);
        }
        for (const std::vector<PointF>& head : shape.heads) {
            fill(head, c.pen.colour, c.pen.antialiased);
        }
    }

    void operator()(const Text& c) {
        const bool turned = c.style.rotation == Rotation::QuarterTurn;
        painter.setPen(toColour(c.style.colour));
        if (turned) {
            QTransform frame = base;
            frame.translate(c.anchor.x, c.anchor.y);
            frame.rotate(-90);
            painter.setTransform(frame);
        }
        for (const PlacedRun& run : LayOut(c).runs) {
            // The baseline on a device pixel edge: a row, or for a turned
            // text the column it stands on.
            const double across = turned ? c.anchor.x : c.anchor.y;
            const double baseline = SnapEdge((across + run.baseline) * scale) / scale - across;
            // Qt's text engine places glyphs in 64ths of a pixel; a level
            // piece starts on the 64th drawText would start it on (its place
            // on the painter rounded toward zero, and so its place on a
            // device that only shifts the painter's pixels), so that each
            // glyph is drawn from the same one of its sub-pixel positions.
            QPointF at(run.x, baseline);
            if (!turned) {
                at = QPointF(c.anchor.x + fixed(run.x), c.anchor.y + baseline);
                if (shifted) {
                    at = QPointF(fixed(at.x()), fixed(at.y()));
                }
            }
            const DrawListTexts::Shaped& piece = texts.shaped(run);
            for (const QGlyphRun& glyphs : piece.glyphs) {
                painter.drawGlyphRun(at - QPointF(0, piece.ascent), glyphs);
            }
        }
        if (turned) {
            painter.setTransform(base);
        }
    }

    void operator()(const PushClip& c) {
        const RectF device = SnapRect(c.rect, scale);
        painter.save();
        ++clips;
        painter.setClipRect(QRectF(device.left / scale, device.top / scale, device.width / scale,
                                   device.height / scale),
                            Qt::IntersectClip);
    }

    void operator()(const PopClip&) {
        if (clips > 0) {
            painter.restore();
            --clips;
        }
    }

    void finish() {
        while (clips > 0) {
            painter.restore();
            --clips;
        }
    }

  private:
    // Dashes 4·w long with gaps 3·w; square ends lengthen each dash by w.
    void stroke(const std::vector<PointF>& points, const Pen& pen) {
        if (points.size() < 2) {
            return;
        }
        const bool crisp = !pen.antialiased;
        const double device = SnapPenWidth(pen.width, scale);
        QPen qpen(toColour(pen.colour), crisp ? device / scale : pen.width, Qt::SolidLine,
                  crisp ? Qt::SquareCap : Qt::FlatCap, Qt::SvgMiterJoin);
        qpen.setMiterLimit(4);
        if (pen.style == LineStyle::Dashed) {
            qpen.setDashPattern(crisp ? QList<qreal>{3, 4} : QList<qreal>{4, 3});
        }
        QPolygonF line;
        line.reserve(qsizetype(points.size()));
        for (const PointF& p : points) {
            line << (crisp ? QPointF(SnapStroke(p.x * scale, device) / scale,
                                     SnapStroke(p.y * scale, device) / scale)
                           : QPointF(p.x, p.y));
        }
        antialias(pen.antialiased);
        painter.setPen(qpen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);
    }

    void fill(const std::vector<PointF>& points, const Colour& colour, bool antialiased) {
        if (points.size() < 3) {
            return;
        }
        QPolygonF area;
        area.reserve(qsizetype(points.size()));
        for (const PointF& p : points) {
            area << (antialiased
                         ? QPointF(p.x, p.y)
                         : QPointF(SnapEdge(p.x * scale) / scale, SnapEdge(p.y * scale) / scale));
        }
        antialias(antialiased);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toColour(colour));
        painter.drawPolygon(area, Qt::OddEvenFill);
    }

    // Each change of a hint makes the paint engine set its pen and brush up
    // anew, so a hint is set only where it changes.
    void antialias(bool on) {
        if (painter.testRenderHint(QPainter::Antialiasing) != on) {
            painter.setRenderHint(QPainter::Antialiasing, on);
        }
    }

    QPainter& painter;
    double scale;
    DrawListTexts& texts;
    QTransform base; // the caller's, on which every command is drawn
    bool shifted;    // the painter's pixels are the device's, at most shifted
    int clips = 0;
};

} // namespace

void replayDrawList(QPainter& painter, const draw::List& list, double deviceScale,
                    DrawListTexts* texts) {
    DrawListTexts once;
    DrawListTexts& kept = texts != nullptr ? *texts : once;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    Replay replay(painter, deviceScale, kept);
    for (const Command& command : list.commands) {
        std::visit(replay, command);
    }
    replay.finish();
    painter.restore();
    kept.forgetUnused();
}

QFont drawListFont(const TextFont& font) {
    const TextFont carried = CarriedFont(font);
    const FontSpec wanted{carried.face, carried.pixelHeight, carried.bold};
    loadFaceFor(wanted, carried.italic);
    QFont qfont = fontFor(wanted);
    qfont.setItalic(carried.italic);
    qfont.setKerning(true);
    qfont.setStyleStrategy(QFont::NoFontMerging);
    qfont.setHintingPreference(QFont::PreferVerticalHinting);
    return qfont;
}
