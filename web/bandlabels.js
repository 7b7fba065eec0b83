// What the core draws over the band diagram when its labels are on: the
// marks (the vacuum level, the energies' arrows, their guides), the legends
// and the labels beside the lines. Where each lies, its text and its style
// are the core's (paint/bandlabels.h); the page only sets the texts and fills
// the marks, on a canvas that lies over the band diagram's panel, above its
// carriers.

// The page's stage module (stage.js), as main.js hands it over: its
// bindings are read live.
let stageModule = null;

// The band diagram's panel, whose pixels every position is given in.
export const PANEL = 'Panel2';

let canvas = null;
let panel = -1;
let style = null;
let overlay = null;
let drawnOverlay = '';
let on = false;
// Whether the legends are shown elsewhere (the explanations' room of a
// small screen) rather than over the band diagram.
let legendsAway = false;

const cssFont = ({ face, pixelHeight, bold }, scale) =>
    `${bold ? 'bold' : 'normal'} ${pixelHeight * scale}px "${stageModule.FACES[face]}"`;

// A symbol set in its box: the base, then the subscript and the tail where
// the core's fixed advances put them.
function drawSymbol(ctx, { base, subscript, tail, subscriptAt, tailAt }, box, at) {
    ctx.font = cssFont(style.symbolFont, at.scale);
    ctx.fillText(base, at.x(box.left + style.padding), at.y(box.top + style.symbolBaseline));
    if (subscript) {
        ctx.font = cssFont(style.subscriptFont, at.scale);
        ctx.fillText(subscript, at.x(box.left + subscriptAt), at.y(box.top + style.subscriptBaseline));
    }
    if (tail) {
        ctx.font = cssFont(style.symbolFont, at.scale);
        ctx.fillText(tail, at.x(box.left + tailAt), at.y(box.top + style.symbolBaseline));
    }
}

// A legend row's pictures, each scaled to a square of the row's height, from
// the page's own picture elements.
function drawPictures(ctx, { pictures, symbolBox }, at) {
    const side = symbolBox.height;
    pictures.forEach((control, n) => {
        const img = stageModule.els[control];
        if (img.complete && img.naturalWidth > 0) {
            const left = symbolBox.left + n * side;
            ctx.drawImage(img, at.x(left), at.y(symbolBox.top), side * at.scale, side * at.scale);
        } else {
            // A picture the page has not decoded yet: drawn once it has.
            img.addEventListener('load', () => draw(), { once: true });
        }
    });
}

// `shown` (the state's band overlay) drawn onto `ctx`, a panel pixel (x, y)
// lying at device (x0 + x·scale, y0 + y·scale); its legends too unless
// `legends` is false (they are shown elsewhere).
export function drawBandOverlay(ctx, shown, { x0, y0, scale }, legends = true) {
    const at = { scale, x: (x) => x0 + x * scale, y: (y) => y0 + y * scale };
    const edgeX = (x) => Math.round(at.x(x)), edgeY = (y) => Math.round(at.y(y));
    const fill = ({ left, top, width, height }) => {
        const l = edgeX(left), t = edgeY(top);
        ctx.fillRect(l, t, edgeX(left + width) - l, edgeY(top + height) - t);
    };
    const ink = stageModule.colour(style.colour);
    ctx.fillStyle = ink;
    shown.marks.forEach(fill);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    ctx.imageSmoothingEnabled = true;
    for (const { box, rows } of legends ? shown.legends : []) {
        ctx.fillStyle = stageModule.colour(style.frameColour);
        fill(box);
        ctx.fillStyle = stageModule.colour(style.background);
        fill({ left: box.left + 1, top: box.top + 1, width: box.width - 2, height: box.height - 2 });
        ctx.fillStyle = ink;
        for (const row of rows) {
            if (row.pictures.length) {
                drawPictures(ctx, row, at);
            } else {
                drawSymbol(ctx, row.symbol, row.symbolBox, at);
            }
            ctx.font = cssFont(style.nameFont, at.scale);
            ctx.fillText(row.name, at.x(row.nameBox.left), at.y(row.nameBox.top + style.nameBaseline));
        }
    }
    for (const label of shown.labels) {
        drawSymbol(ctx, label.text, label.box, at);
    }
}

// The overlay, made once the module has given the labels' style; `stage` is
// the page's stage module.
export function setUpBandLabels(labelStyle, stage) {
    stageModule = stage;
    style = labelStyle;
    panel = stageModule.fixed.controls.findIndex((row) => row.name === PANEL);
    // A canvas sets its text in the faces the browser has now: drawn again
    // once they are in.
    const { symbolFont, subscriptFont, nameFont } = style;
    Promise.all([symbolFont, subscriptFont, nameFont].map((font) =>
        document.fonts.load(cssFont(font, 1)))).then(draw, () => {});
}

// Where panel pixels lie on the overlay's device pixels, in the arrangement shown.
function overlayPlace() {
    const { x, y, k } = stageModule.frame(panel);
    const unit = stageModule.scale * stageModule.pixelRatio;
    return { x0: x * unit - stageModule.toDevice(x), y0: y * unit - stageModule.toDevice(y), scale: k * unit };
}

function draw() {
    if (!style || !overlay || !canvas && !on) {
        return;
    }
    if (!canvas) {
        // Made when the labels are first shown, over the panel's other parts.
        canvas = document.createElement('canvas');
        canvas.className = 'band-labels';
        canvas.setAttribute('aria-hidden', 'true');
        stageModule.els[panel].append(canvas);
    }
    canvas.hidden = !on;
    if (!on) {
        return;
    }
    stageModule.sizeCanvas(canvas, panel);
    const ctx = canvas.getContext('2d');
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    drawBandOverlay(ctx, overlay, overlayPlace(), !legendsAway);
}

// The legends shown elsewhere, or over the band diagram again.
export function moveLegends(away) {
    if (away !== legendsAway) {
        legendsAway = away;
        draw();
    }
}

// Shown or not, with the overlay of the state shown now; drawn again only
// when something of it changed.
export function showBandLabels(shown, state) {
    const now = JSON.stringify(state.bandOverlay ?? null);
    if (shown === on && now === drawnOverlay) {
        return;
    }
    on = shown;
    drawnOverlay = now;
    overlay = state.bandOverlay ?? null;
    draw();
}

// Drawn again for a new size or device pixel ratio.
export const fitBandLabels = draw;

// What a saved picture needs to draw them itself: null while they are off.
export const bandLabelsShown = () => (on && overlay ? { overlay, panel } : null);
