// Replays a picture the core recorded (paint/drawlist.h), as
// control/drawlistjson.h writes it, on a canvas: every command where and as
// it says, crisp ones on whole device pixels by the core's rules, each text
// run at the start and baseline the core set it at, in the page's faces
// (stage.js FACES). It measures nothing and places nothing; the desktop's
// app/drawlistpainter.cpp replays the same lists alike.
import { FACES } from './stage.js';

// The CSS font a run is set in, at `scale` device pixels per pixel.
export function drawListFont({ face, pixelHeight, bold, italic }, scale = 1) {
    return `${italic ? 'italic ' : ''}${bold ? 'bold' : 'normal'} ${pixelHeight * scale}px ` +
        `"${FACES[face]}"`;
}

// The characters of each font a font set (document.fonts) was found to
// have every face for: set again, they ask nothing of it.
const facesIn = new WeakMap();

// Resolves once the browser has every face the picture's texts are set in
// (a canvas sets text in the faces it has at that moment, and sets nothing
// for a face still on its way): to true where a face had yet to come, to
// false where every one was in already.
export function whenFontsReady(list, fonts = document.fonts) {
    const wanted = new Map();
    for (const command of list.commands) {
        for (const run of command.kind === 'text' ? command.placed : []) {
            const font = drawListFont(run.font);
            wanted.set(font, (wanted.get(font) ?? '') + run.text);
        }
    }
    const found = facesIn.get(fonts) ?? new Map();
    facesIn.set(fonts, found);
    const missing = [...wanted].filter(([font, text]) => {
        const known = found.get(font) ?? new Set();
        found.set(font, known);
        if ([...text].every((c) => known.has(c))) {
            return false;
        }
        if (fonts.check(font, text)) {
            for (const c of text) {
                known.add(c);
            }
            return false;
        }
        return true;
    });
    if (missing.length === 0) {
        return Promise.resolve(false);
    }
    return Promise.all(missing.map(([font, text]) => fonts.load(font, text))).then(() => true);
}

// The crisp rules of paint/drawlist.h, in device pixels.
const snapEdge = (v) => Math.floor(v + 0.5);
const snapPenWidth = (width, scale) => Math.max(1, snapEdge(width * scale));
const snapStroke = (v, width) => Math.floor(v - width / 2 + 0.5) + width / 2;

// A rectangle [left, top, width, height] in device pixels, at least one each
// way unless empty; null when empty.
function snapRect([left, top, width, height], scale) {
    if (!(width > 0 && height > 0)) {
        return null;
    }
    const l = snapEdge(left * scale), t = snapEdge(top * scale);
    const r = Math.max(l + 1, snapEdge((left + width) * scale));
    const b = Math.max(t + 1, snapEdge((top + height) * scale));
    return [l, t, r - l, b - t];
}

// Strokes the points with the pen: dashes 4·w long with gaps 3·w, square
// ends lengthening each crisp dash by w.
function stroke(ctx, points, pen, scale) {
    if (points.length < 2) {
        return;
    }
    const crisp = !pen.antialiased;
    const width = crisp ? snapPenWidth(pen.width, scale) : pen.width * scale;
    const at = crisp ? (v) => snapStroke(v * scale, width) : (v) => v * scale;
    ctx.lineWidth = width;
    ctx.lineCap = crisp ? 'square' : 'butt';
    ctx.lineJoin = 'miter';
    ctx.miterLimit = 4;
    ctx.setLineDash(pen.style === 'dashed' ? (crisp ? [3, 4] : [4, 3]).map((n) => n * width) : []);
    ctx.lineDashOffset = 0;
    ctx.strokeStyle = pen.colour;
    ctx.beginPath();
    ctx.moveTo(at(points[0][0]), at(points[0][1]));
    for (const [x, y] of points.slice(1)) {
        ctx.lineTo(at(x), at(y));
    }
    ctx.stroke();
}

function fill(ctx, points, colour, antialiased, scale) {
    if (points.length < 3) {
        return;
    }
    const at = antialiased ? (v) => v * scale : (v) => snapEdge(v * scale);
    ctx.fillStyle = colour;
    ctx.beginPath();
    ctx.moveTo(at(points[0][0]), at(points[0][1]));
    for (const [x, y] of points.slice(1)) {
        ctx.lineTo(at(x), at(y));
    }
    ctx.closePath();
    ctx.fill('evenodd');
}

// WebKit on Linux rounds each glyph's advance to a whole pixel of the size a
// font is set at (the desktop's font settings hint its metrics), where the
// core's measures are unrounded. Every run is therefore set at SET_AT pixels
// and drawn scaled down to its size: its glyphs land where the face's own
// advances put them, within a small fraction of a pixel, in every engine.
const SET_AT = 1024;

const setAt = (font) => drawListFont({ ...font, pixelHeight: SET_AT });

// The advance of a text set in one run in `font`, in picture pixels, as the
// replayer sets it.
export function measureRun(ctx, text, font) {
    ctx.save();
    ctx.font = setAt(font);
    ctx.fontKerning = 'normal';
    const width = ctx.measureText(text).width * font.pixelHeight / SET_AT;
    ctx.restore();
    return width;
}

// The font the context is set to, set only when a run's differs (setting a
// font parses it); forgotten where a clip's restore may have set it back.
function fontState(ctx) {
    let font = null;
    return {
        set(next) {
            if (next !== font) {
                ctx.font = next;
                font = next;
            }
        },
        forget() {
            font = null;
        },
    };
}

// Each run set at its start, its baseline on a device pixel edge (a row, or
// for a text turned a quarter anticlockwise the column it stands on), in the
// picture's device pixels offset by (left, top).
function text(ctx, fonts, command, { scale, left, top }) {
    const turned = command.rotation === 'quarterTurn';
    const [ax, ay] = command.anchor;
    const across = (turned ? ax : ay) * scale;
    ctx.fillStyle = command.colour;
    for (const run of command.placed) {
        const shrink = run.font.pixelHeight * scale / SET_AT;
        const along = run.x * scale;
        const baseline = snapEdge(across + run.y * scale) - across;
        fonts.set(setAt(run.font));
        if (turned) {
            ctx.setTransform(0, -shrink, shrink, 0, left + ax * scale + baseline, top + ay * scale - along);
        } else {
            ctx.setTransform(shrink, 0, 0, shrink, left + ax * scale + along, top + ay * scale + baseline);
        }
        ctx.fillText(run.text, 0, 0);
    }
    ctx.setTransform(1, 0, 0, 1, left, top);
}

// Replays `list` onto `ctx`, whose canvas is in device pixels: the picture's
// pixel (x, y) lies at device (left + x·scale, top + y·scale), `left` and
// `top` whole device pixels. The context's state is left as it was.
export function replayDrawList(ctx, list, { scale = 1, left = 0, top = 0 } = {}) {
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, left, top);
    ctx.textAlign = 'left';
    ctx.textBaseline = 'alphabetic';
    ctx.direction = 'ltr';
    ctx.fontKerning = 'normal';
    const fonts = fontState(ctx);
    const at = { scale, left, top };
    let clips = 0;
    for (const c of list.commands) {
        switch (c.kind) {
        case 'line':
            stroke(ctx, [c.from, c.to], c.pen, scale);
            break;
        case 'polyline':
            stroke(ctx, c.points, c.pen, scale);
            break;
        case 'polygon':
            fill(ctx, c.points, c.colour, c.antialiased, scale);
            break;
        case 'rect': {
            const device = snapRect(c.rect, scale);
            if (device) {
                ctx.fillStyle = c.colour;
                ctx.fillRect(...device);
            }
            break;
        }
        case 'arrow':
            if (c.shaft) {
                stroke(ctx, c.shaft, c.pen, scale);
            }
            for (const head of c.headShapes) {
                fill(ctx, head, c.pen.colour, c.pen.antialiased, scale);
            }
            break;
        case 'text':
            text(ctx, fonts, c, at);
            break;
        case 'pushClip': {
            ctx.save();
            clips += 1;
            const device = snapRect(c.rect, scale) ?? [0, 0, 0, 0];
            ctx.beginPath();
            ctx.rect(...device);
            ctx.clip();
            break;
        }
        case 'popClip':
            if (clips > 0) {
                ctx.restore();
                fonts.forget();
                clips -= 1;
            }
            break;
        default:
            throw new Error(`a picture's command of no known kind: ${c.kind}`);
        }
    }
    for (; clips > 0; clips -= 1) {
        ctx.restore();
    }
    ctx.restore();
}
