// Where the page's elements lie and what its canvases show: the arrangement
// shown and its scale, each element's place, size and font on device pixels,
// and the canvases filled from the rectangles the core draws (the paint
// boxes, the panels' bevels). Where the simulation has each control is read
// from `frames`, which the mirror keeps.
import { KIND } from './core.js';
import { EDGES, LOOK } from './look.js';
import { arrangementOf, chooseArrangement, fitScale, frameOf, roomFor } from './view.js';

// The faces the layout asks for, as the desktop shows them (the desktop's
// Liberation faces, cut down to the page's texts and renamed as their licence asks).
export const FACES = ['KovP Sans', 'KovP Sans', 'KovP Serif'];

// The look of the page's own controls, for what draws them elsewhere (a saved picture).
export { EDGES, LOOK };

export const colour = (rgb) => '#' + rgb.toString(16).padStart(6, '0');

// The stage element, the fixed view it is built from and its arrangements.
export let stage = null;
export let fixed = null;
let arrangements = [];
// The element of each control, by layout index.
export const els = [];
// Where the simulation has each control ({ left, top, visible }), as the page shows it.
export const frames = [];
// The arrangement shown, its scale (CSS pixels per unit) and the device pixel ratio.
export let arrangement = null;
export let scale = 1;
export let pixelRatio = 1;

export function setUp(element, view) {
    stage = element;
    fixed = view;
    arrangements = fixed.arrangements.map(arrangementOf);
    arrangement = arrangements[fixed.choice.mouse];
    frames.push(...fixed.controls.map((row) =>
        ({ left: row.rect.left, top: row.rect.top, visible: row.visible })));
    for (const [name, value] of Object.entries(LOOK)) {
        stage.style.setProperty(name, value);
    }
}

// An arrangement unit in device pixels of the stage. Every edge goes through
// here, so neighbouring elements keep the desktop's pixel relations.
export const toDevice = (v) => Math.round(v * scale * pixelRatio);
export const css = (devicePixels) => devicePixels / pixelRatio + 'px';

export const simulationPlace = (i) => [frames[i].left, frames[i].top];

// Where control i lies in the arrangement shown, where the simulation has it now.
export const frame = (i) => frameOf(fixed.controls, arrangement, simulationPlace, i);

// Chooses the arrangement for a window of `size` and its pointer (the
// window's own at natural size or with a mouse), scales it uniformly to the
// window (or pins it at natural size) and places the stage: centred in the
// window, on a device pixel; on a touch screen at the top, as a phone's
// pages are.
export function fit(windowRoom, { touch, natural }) {
    const { width: innerWidth, height: innerHeight } = roomFor(
        fixed, windowRoom.width, windowRoom.height, { touch, natural });
    arrangement = arrangements[chooseArrangement(
        fixed.choice, innerWidth, innerHeight, { touch, natural })];
    const { width, height, forTouch, name } = arrangement;
    pixelRatio = devicePixelRatio;
    scale = fitScale(arrangement, innerWidth, innerHeight, natural);
    stage.dataset.arrangement = name;
    const margin = (room, length) => (natural ? 0 : Math.round((room * pixelRatio - length) / 2));
    stage.style.left = css(margin(innerWidth, toDevice(width)));
    stage.style.top = css(forTouch ? 0 : margin(innerHeight, toDevice(height)));
    stage.style.width = css(toDevice(width));
    stage.style.height = css(toDevice(height));
    stage.style.setProperty('--line', css(Math.max(1, toDevice(1))));
}

// Where control i lies in the arrangement shown, in device pixels: its
// corner from its parent's corner, and its size (a label sizes itself to
// its text and has none).
function deviceBox(i) {
    const row = fixed.controls[i];
    const { x, y, w, h } = frame(i);
    const parent = row.parent < 0 ? { x: 0, y: 0 } : frame(row.parent);
    const box = { left: toDevice(x) - toDevice(parent.x), top: toDevice(y) - toDevice(parent.y) };
    if (row.kind !== KIND.LABEL) {
        box.width = toDevice(x + w) - toDevice(x);
        box.height = toDevice(y + h) - toDevice(y);
    }
    return box;
}

// Each element's box as its style has it now, by layout index.
const boxes = [];

export function place(i) {
    const box = deviceBox(i), style = els[i].style;
    for (const [side, devicePixels] of Object.entries(box)) {
        style[side] = css(devicePixels);
    }
    boxes[i] = box;
}

// Control i where the simulation has moved it, in the arrangement it was
// placed in: only the sides of its box that moved are set, since a tick
// moves some thirty sprites and the browser parses every value it is given.
export function move(i) {
    const box = deviceBox(i), was = boxes[i], style = els[i].style;
    if (!was) {
        place(i);
        return;
    }
    for (const [side, devicePixels] of Object.entries(box)) {
        if (was[side] !== devicePixels) {
            style[side] = css(devicePixels);
            was[side] = devicePixels;
        }
    }
}

// The CSS font of a label or the button in the arrangement shown, at
// `pixelsPerUnit` pixels per arrangement unit (the stage's CSS pixels by default).
export function fontAt(i, pixelsPerUnit) {
    const { face, pixelHeight, bold } = fixed.controls[i].font;
    const placed = arrangement.placements.get(i);
    const height = placed ? placed.pixelHeight : pixelHeight * frame(i).k;
    return `${bold ? 'bold' : 'normal'} ${height * pixelsPerUnit}px "${FACES[face]}"`;
}

export const font = (i) => fontAt(i, scale);

// A canvas that covers control i in device pixels.
export function sizeCanvas(canvas, i) {
    const { x, y, w, h } = frame(i);
    canvas.width = toDevice(x + w) - toDevice(x);
    canvas.height = toDevice(y + h) - toDevice(y);
}

// Where units of the arrangement fall on a canvas whose corner lies at unit
// (x0, y0): the device pixel edge of unit x and of unit y, the canvas's own
// corner at 0, `unit` device pixels per unit.
export const edgesOn = (unit, x0, y0) => ({
    x: (v) => Math.round(v * unit) - Math.round(x0 * unit),
    y: (v) => Math.round(v * unit) - Math.round(y0 * unit),
});

// Fills rectangles (left, top, width, height, rgb) given in the own pixels of
// a control lying at `frame` ({ x, y, k }, in units) onto a canvas whose
// device pixel edges are `edges`: whole pixels, no antialiasing. Made
// smaller than a device pixel, a rectangle still covers one, so thin lines
// do not vanish.
export function fillRects(ctx, rects, { x, y, k }, edges) {
    for (const [left, top, width, height, rgb] of rects) {
        const l = edges.x(x + left * k), t = edges.y(y + top * k);
        const r = edges.x(x + (left + width) * k), b = edges.y(y + (top + height) * k);
        ctx.fillStyle = colour(rgb);
        ctx.fillRect(l, t, Math.max(1, r - l), Math.max(1, b - t));
    }
}

// Rectangles as the core draws them straight onto device pixels (left, top,
// width, height, rgb one after another), filled onto `ctx`.
export function fillDrawn(ctx, rects) {
    for (let r = 0; r < rects.length; r += 5) {
        ctx.fillStyle = colour(rects[r + 4]);
        ctx.fillRect(rects[r], rects[r + 1], rects[r + 2], rects[r + 3]);
    }
}

// The bevel of panel i in the arrangement shown, as the core draws it for
// the panel's size there.
export function bevelOf(i) {
    return arrangement.placements.get(i)?.bevel ?? fixed.controls[i].bevel;
}

// A panel's raised bevel, as the core draws it for the panel's size in the
// arrangement shown, on the canvas that lies over the panel.
export function drawBevel(i) {
    const canvas = els[i].querySelector(':scope > canvas');
    sizeCanvas(canvas, i);
    const f = frame(i), ctx = canvas.getContext('2d');
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    fillRects(ctx, bevelOf(i), f, edgesOn(scale * pixelRatio, f.x, f.y));
}

// Paint box i drawn by `core` straight onto its canvas's device pixels, so
// its lines are as sharp on a scaled or high-density screen as at 1x. The
// canvas starts at device pixel toDevice(x); the box's corner lies at
// x·scale·pixelRatio there.
export function paint(core, box, i) {
    const { x, y, k } = frame(i), unit = scale * pixelRatio;
    const rects = core.paint(box, k * unit, x * unit - toDevice(x), y * unit - toDevice(y));
    const canvas = els[i], ctx = canvas.getContext('2d');
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    fillDrawn(ctx, rects);
}
