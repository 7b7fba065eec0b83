// Pictures for worksheets: the whole simulation, or the band diagram alone,
// drawn anew onto a canvas at twice the screen's pixels (and at least twice
// the desktop window's), so that it prints sharp; with the labels and the
// explanations when they are switched on, and under it the line the core
// makes of the moment (the voltage, its direction, the source's poles where
// the circuit is in it). Each part is drawn by the code and from the data the
// page draws it with, at the picture's scale: the panels' bevels and the
// paint boxes by the stage's fills (stage.js), the labels by the band
// diagram's overlay (bandlabels.js), the button and the voltage control from
// the look (look.js) and the voltage control's parts as it lays them out,
// the texts in the page's faces. Saved as a download, or handed to the
// share sheet on a phone.
import { bandLabelsShown, drawBandOverlay } from './bandlabels.js';

// The page's stage module (stage.js), the core's kinds of control and the
// voltage control, as main.js hands them over, and the look of the page's
// controls (look.js), as the stage has it: its colours, the top colour of
// each shading, and its shares.
let st = null;
let KIND = null;
let voltage = null;
let look = null;

export function setUpPictures(stage, kinds, voltageControl) {
    st = stage;
    KIND = kinds;
    voltage = voltageControl;
    const value = (name) => stage.LOOK[`--${name}`];
    const share = (name) => parseFloat(value(name)) / 100;
    look = {
        ink: value('ink'), edge: value('edge'), face: value('face').split(',')[0],
        trough: value('trough'), shade: value('shade'), part: value('part').split(',')[0],
        edges: stage.EDGES,
        arrow: { ink: value('arrow'), disabled: value('arrow-off'), tip: share('tip'),
                 base: share('base'), top: share('over'), bottom: share('under') },
    };
}

const index = (name) => st.fixed.controls.findIndex((row) => row.name === name);

// Control i and every panel it lies on are shown.
function shown(i) {
    for (let c = i; c >= 0; c = st.fixed.controls[c].parent) {
        if (!st.frames[c].visible) {
            return false;
        }
    }
    return true;
}

// Control i lies on `root`, or is it.
function within(i, root) {
    for (let c = i; c >= 0; c = st.fixed.controls[c].parent) {
        if (c === root) {
            return true;
        }
    }
    return false;
}

// Draws from here on only within frame `f` (in units).
function clipTo(ctx, f, edges) {
    const l = edges.x(f.x), t = edges.y(f.y);
    ctx.beginPath();
    ctx.rect(l, t, edges.x(f.x + f.w) - l, edges.y(f.y + f.h) - t);
    ctx.clip();
}

// A rectangle of the picture from unit (x0, y0) to (x1, y1).
function fillBox(ctx, edges, colour, x0, y0, x1, y1) {
    ctx.fillStyle = colour;
    const l = edges.x(x0), t = edges.y(y0);
    ctx.fillRect(l, t, edges.x(x1) - l, edges.y(y1) - t);
}

// The button: its edge, its face in the top colour of its shading, and its
// caption a line above the middle, as the page sets it.
function drawButton(ctx, i, f, edges, line, u) {
    const { x, y, w, h } = f;
    fillBox(ctx, edges, look.edge, x, y, x + w, y + h);
    fillBox(ctx, edges, look.face, x + line, y + line, x + w - line, y + h - line);
    ctx.fillStyle = look.ink;
    ctx.font = st.fontAt(i, u);
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillText(st.els[i].textContent, (edges.x(x) + edges.x(x + w)) / 2,
                 (edges.y(y) + edges.y(y + h)) / 2 - line * u);
    ctx.textAlign = 'left';
}

// The voltage control as it stands: its trough with the shade along its top,
// and each part where the control lays it out, in the top colour of its
// shading, with its edges and, on an arrow, its triangle.
function drawVoltageControl(ctx, f, edges, line) {
    const { x, y, w, h, k } = f;
    fillBox(ctx, edges, look.trough, x, y, x + w, y + h);
    fillBox(ctx, edges, look.shade, x, y, x + w, y + line);
    const { spans, enabled } = voltage.parts();
    for (const [part, from, to] of spans) {
        const l = x + from * k, r = x + to * k, b = y + h;
        fillBox(ctx, edges, look.part, l, y, r, b);
        const bands = { top: [l, y, r, y + line], left: [l, y, l + line, b],
                        right: [r - line, y, r, b], bottom: [l, b - line, r, b] };
        for (const [side, colour] of Object.entries(look.edges[part])) {
            fillBox(ctx, edges, colour, ...bands[side]);
        }
        if (part !== 'thumb') {
            const { tip, base, top, bottom, ink, disabled } = look.arrow;
            const left = part === 'arrow-left', width = r - l;
            const [tipX, baseX] = left ? [l + tip * width, r - base * width]
                : [r - tip * width, l + base * width];
            const y0 = edges.y(y + top * h), y1 = edges.y(b - bottom * h);
            ctx.fillStyle = enabled ? ink : disabled;
            ctx.beginPath();
            ctx.moveTo(edges.x(tipX), (y0 + y1) / 2);
            ctx.lineTo(edges.x(baseX), y0);
            ctx.lineTo(edges.x(baseX), y1);
            ctx.fill();
        }
    }
}

// The texts under the picture, wrapped to `width` device pixels: each
// caption led by its picture's name in bold, then the moment's line; as
// runs of [bold, text] per line.
function wrap(ctx, paragraphs, width, font) {
    const lines = [];
    for (const runs of paragraphs) {
        let line = [];
        let used = 0;
        for (const [bold, text] of runs) {
            ctx.font = font(bold);
            for (const word of text.split(' ').filter(Boolean)) {
                const blank = used > 0 ? ctx.measureText(' ').width : 0;
                const length = ctx.measureText(word).width;
                if (used > 0 && used + blank + length > width) {
                    lines.push(line);
                    line = [];
                    used = 0;
                }
                line.push([bold, (used > 0 ? ' ' : '') + word]);
                used += (used > 0 ? blank : 0) + length;
            }
        }
        lines.push(line, null);
    }
    lines.pop();
    return lines;
}

// The texts under the picture, as runs of [bold, text]: while the
// explanations are on, each caption it shows (the band diagram's own alone
// under the band diagram) led by its picture's name, then the line the core
// makes of the moment.
function paragraphsUnder(core, { bandDiagram, state }) {
    const root = bandDiagram ? index('Panel2') : -1;
    return [...state.captions.filter(({ part }) => root < 0 || part === root)
        .map(({ name, text }) => [[true, `${name}:`], [false, text]]),
            [[false, core.pictureLine(bandDiagram)]]];
}

// The same as a reader reads them, one text a paragraph.
export const pictureTexts = (core, subject) =>
    paragraphsUnder(core, subject).map((runs) => runs.map(([, text]) => text).join(' '));

// The picture as a canvas, once the pictures it shows are in: of the whole
// simulation, or of the band diagram alone; `core` draws the paint boxes and
// makes the moment's line, `state` is shown, with its explanations while
// they are on.
export async function composePicture(core, { bandDiagram, state }) {
    const root = bandDiagram ? index('Panel2') : -1;
    // Each picture it shows in, should one still be on its way (a picture
    // just shown, or given a new source).
    await Promise.all(st.els.filter((el, i) => el.tagName === 'IMG' && shown(i) && !el.complete)
        .map((img) => new Promise((resolve) => {
            img.addEventListener('load', resolve, { once: true });
            img.addEventListener('error', resolve, { once: true });
        })));
    const u = 2 * Math.max(1, st.scale * st.pixelRatio);
    const area = bandDiagram ? st.frame(root) : { x: 0, y: 0, w: st.arrangement.width, h: st.arrangement.height };
    const edges = st.edgesOn(u, area.x, area.y);
    const width = edges.x(area.x + area.w), height = edges.y(area.y + area.h);
    // A line of the stage's style, one unit and at least a device pixel of
    // the screen, in units.
    const line = Math.max(1, st.toDevice(1)) / (st.scale * st.pixelRatio);

    const canvas = document.createElement('canvas');
    const ctx = canvas.getContext('2d');
    const font = (bold) => `${bold ? 'bold ' : ''}${14 * u}px sans-serif`;
    const lineHeight = Math.round(19 * u);
    const lines = wrap(ctx, paragraphsUnder(core, { bandDiagram, state }), width - 16 * u, font);
    canvas.width = width;
    canvas.height = height + lines.length * lineHeight + 8 * u;
    ctx.imageSmoothingEnabled = false;
    ctx.fillStyle = st.colour(st.fixed.window.colour);
    ctx.fillRect(0, 0, canvas.width, canvas.height);

    const labels = bandLabelsShown();
    st.fixed.controls.forEach((row, i) => {
        if (!shown(i) || (root >= 0 && !within(i, root))) {
            return;
        }
        const f = st.frame(i);
        ctx.save();
        // Each part shows only within the panels it lies on.
        for (let c = row.parent; c >= 0 && c !== st.fixed.controls[root]?.parent; c = st.fixed.controls[c].parent) {
            clipTo(ctx, st.frame(c), edges);
        }
        switch (row.kind) {
        case KIND.PANEL:
            st.fillRects(ctx, [[0, 0, f.w / f.k, f.h / f.k, row.colour], ...st.bevelOf(i)], f, edges);
            break;
        case KIND.IMAGE: {
            const img = st.els[i];
            if (img.complete && img.naturalWidth > 0) {
                // Drawn from the frame's corner at its own size, clipped by
                // the frame. Its natural size is in CSS pixels, its file's
                // pixels over the density the page gave it.
                clipTo(ctx, f, edges);
                const per = u / st.scale;
                ctx.drawImage(img, edges.x(f.x), edges.y(f.y), img.naturalWidth * per, img.naturalHeight * per);
            }
            break;
        }
        case KIND.PAINT_BOX: {
            // What the painter draws past the box's edge (the depletion area
            // down to the panel's) is not shown, as on the stage.
            clipTo(ctx, f, edges);
            const box = Number(row.name.replace('PaintBox', ''));
            st.fillDrawn(ctx, core.paint(box, f.k * u, (f.x - area.x) * u, (f.y - area.y) * u));
            break;
        }
        case KIND.LABEL:
            ctx.font = st.fontAt(i, u);
            ctx.fillStyle = look.ink;
            ctx.textBaseline = 'top';
            ctx.fillText(st.els[i].textContent, edges.x(f.x), edges.y(f.y));
            break;
        case KIND.BUTTON:
            drawButton(ctx, i, f, edges, line, u);
            break;
        case KIND.SCROLL_BAR:
            drawVoltageControl(ctx, f, edges, line);
            break;
        }
        ctx.restore();
        if (labels && i === lastOn(labels.panel)) {
            const p = st.frame(labels.panel);
            ctx.save();
            clipTo(ctx, p, edges);
            drawBandOverlay(ctx, labels.overlay,
                            { x0: (p.x - area.x) * u, y0: (p.y - area.y) * u, scale: p.k * u });
            ctx.restore();
        }
    });

    ctx.fillStyle = look.ink;
    ctx.textBaseline = 'top';
    lines.forEach((runs, n) => {
        let x = 8 * u;
        for (const [bold, text] of runs ?? []) {
            ctx.font = font(bold);
            ctx.fillText(text, x, height + 4 * u + n * lineHeight);
            x += ctx.measureText(text).width;
        }
    });
    return canvas;
}

// The last control drawn on `panel` (or the panel itself), after which the
// labels go on top.
function lastOn(panel) {
    let last = panel;
    st.fixed.controls.forEach((row, i) => {
        if (within(i, panel)) {
            last = i;
        }
    });
    return last;
}

const blobOf = (canvas) => new Promise((resolve, reject) =>
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('no picture'))), 'image/png'));

// The picture saved under `name`: on a touch screen that can share files,
// through the share sheet (a phone keeps no downloads where a learner finds
// them); else as a download. Resolves once it is handed on.
export async function savePicture(canvas, name, { touch }) {
    const blob = await blobOf(canvas);
    const file = new File([blob], name, { type: 'image/png' });
    if (touch && navigator.canShare?.({ files: [file] })) {
        try {
            await navigator.share({ files: [file] });
            return;
        } catch (error) {
            if (error.name === 'AbortError') {
                return;
            }
        }
    }
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}
