// Where the page's elements lie and what its canvases show: the arrangement
// shown and its scale, each element's place, size and font on device pixels,
// and the canvases filled from the rectangles the core draws (the paint
// boxes, the panels' bevels). Where the simulation has each control is read
// from `frames`, which the mirror keeps.
import { KIND } from './core.js';
import { arrangementOf, chooseArrangement, fitScale, frameOf, roomFor } from './view.js';

// The faces the layout asks for, as the desktop shows them (the desktop's
// Liberation faces, cut down to the page's texts and renamed as their licence asks).
export const FACES = ['KovP Sans', 'KovP Sans', 'KovP Serif'];

export const colour = (rgb) => '#' + rgb.toString(16).padStart(6, '0');

// The stage element, the fixed view it is built from and its arrangements.
export let stage = null;
export let fixed = null;
let arrangements = [];
// The element of each control, by layout index.
export const els = [];
// Where the simulation has each control ({ left, top, visible }), as the page shows it.
export const frames = [];
// The arrangement shown, its scale s (CSS pixels per unit) and the device pixel ratio.
export let arrangement = null;
export let s = 1;
export let dpr = 1;

export function setUp(element, view) {
    stage = element;
    fixed = view;
    arrangements = fixed.arrangements.map(arrangementOf);
    arrangement = arrangements[fixed.choice.mouse];
    frames.push(...fixed.controls.map((row) =>
        ({ left: row.rect.left, top: row.rect.top, visible: row.visible })));
}

// An arrangement unit in device pixels of the stage. Every edge goes through
// here, so neighbouring elements keep the desktop's pixel relations.
export const dev = (v) => Math.round(v * s * dpr);
export const css = (devicePixels) => devicePixels / dpr + 'px';

export const at = (i) => [frames[i].left, frames[i].top];

// Where control i lies in the arrangement shown, where the simulation has it now.
export const frame = (i) => frameOf(fixed.controls, arrangement, at, i);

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
    dpr = devicePixelRatio;
    s = fitScale(arrangement, innerWidth, innerHeight, natural);
    stage.dataset.arrangement = name;
    const margin = (room, length) => (natural ? 0 : Math.round((room * dpr - length) / 2));
    stage.style.left = css(margin(innerWidth, dev(width)));
    stage.style.top = css(forTouch ? 0 : margin(innerHeight, dev(height)));
    stage.style.width = css(dev(width));
    stage.style.height = css(dev(height));
    stage.style.setProperty('--line', css(Math.max(1, dev(1))));
}

export function place(i) {
    const row = fixed.controls[i], el = els[i];
    const { x, y, w, h } = frame(i);
    const parent = row.parent < 0 ? { x: 0, y: 0 } : frame(row.parent);
    el.style.left = css(dev(x) - dev(parent.x));
    el.style.top = css(dev(y) - dev(parent.y));
    if (row.kind !== KIND.LABEL) {
        // Labels size themselves to their text.
        el.style.width = css(dev(x + w) - dev(x));
        el.style.height = css(dev(y + h) - dev(y));
    }
}

// The CSS font of a label or the button in the arrangement shown, at
// `scale` pixels per arrangement unit (the stage's CSS pixels by default).
export function fontAt(i, scale) {
    const { face, pixelHeight, bold } = fixed.controls[i].font;
    const placed = arrangement.placements.get(i);
    const height = placed ? placed.pixelHeight : pixelHeight * frame(i).k;
    return `${bold ? 'bold' : 'normal'} ${height * scale}px "${FACES[face]}"`;
}

export const font = (i) => fontAt(i, s);

// A canvas that covers control i in device pixels.
export function sizeCanvas(canvas, i) {
    const { x, y, w, h } = frame(i);
    canvas.width = dev(x + w) - dev(x);
    canvas.height = dev(y + h) - dev(y);
}

// Fills rectangles (left, top, width, height, rgb) given in control i's own
// pixels into a canvas that covers it in device pixels: whole pixels, no
// antialiasing. Made smaller than a device pixel, a rectangle still covers
// one, so thin lines do not vanish.
function fill(canvas, i, rects) {
    const { x, y, k } = frame(i);
    const x0 = dev(x), y0 = dev(y);
    const ctx = canvas.getContext('2d');
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    for (const [left, top, width, height, rgb] of rects) {
        const l = dev(x + left * k) - x0, t = dev(y + top * k) - y0;
        const r = dev(x + (left + width) * k) - x0, b = dev(y + (top + height) * k) - y0;
        ctx.fillStyle = colour(rgb);
        ctx.fillRect(l, t, Math.max(1, r - l), Math.max(1, b - t));
    }
}

// A panel's raised bevel, as the core draws it for the panel's size in the
// arrangement shown, on the canvas that lies over the panel.
export function drawBevel(i) {
    const placed = arrangement.placements.get(i);
    const canvas = els[i].querySelector(':scope > canvas');
    sizeCanvas(canvas, i);
    fill(canvas, i, placed ? placed.bevel : fixed.controls[i].bevel);
}

// Paint box i drawn by `core` straight onto its canvas's device pixels, so
// its lines are as sharp on a scaled or high-density screen as at 1x. The
// canvas starts at device pixel dev(x); the box's corner lies at x·s·dpr there.
export function paint(core, box, i) {
    const { x, y, k } = frame(i), unit = s * dpr;
    const rects = core.paint(box, k * unit, x * unit - dev(x), y * unit - dev(y));
    const canvas = els[i], ctx = canvas.getContext('2d');
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    for (let r = 0; r < rects.length; r += 5) {
        ctx.fillStyle = colour(rects[r + 4]);
        ctx.fillRect(rects[r], rects[r + 1], rects[r + 2], rects[r + 3]);
    }
}
