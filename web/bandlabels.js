// The names on the band diagram: E_C, E_V, E_A and E_F beside their lines,
// the depletion layer's short name on its green area, and the legend that
// says what each stands for. Where each lies, its text and its style are the
// core's (paint/bandlabels.h); the page only sets the texts, on a canvas that
// lies over the band diagram's panel, above its carriers.

// The page's stage module (stage.js), as main.js hands it over: its
// bindings are read live.
let st = null;

// The band diagram's panel, whose pixels every position is given in.
export const PANEL = 'Panel2';

let canvas = null;
let panel = -1;
let legend = null;
let labels = [];
let on = false;

const cssFont = ({ face, pixelHeight, bold }, scale) =>
    `${bold ? 'bold' : 'normal'} ${pixelHeight * scale}px "${st.FACES[face]}"`;

// A symbol set in its box: the base, then the subscript right after it,
// where the core's fixed advances put it.
function drawSymbol(ctx, style, { base, subscript }, box, at) {
    const left = box.left + style.padding;
    ctx.font = cssFont(style.symbolFont, at.scale);
    ctx.fillText(base, at.x(left), at.y(box.top + style.symbolBaseline));
    if (subscript) {
        ctx.font = cssFont(style.subscriptFont, at.scale);
        ctx.fillText(subscript, at.x(left + [...base].length * style.symbolAdvance),
                     at.y(box.top + style.subscriptBaseline));
    }
}

// The legend and `shownLabels` drawn onto `ctx`, a panel pixel (x, y) lying
// at device (x0 + x·scale, y0 + y·scale).
export function drawBandLabels(ctx, bandLegend, shownLabels, { x0, y0, scale }) {
    const { style, box, rows } = bandLegend;
    const at = { scale, x: (x) => x0 + x * scale, y: (y) => y0 + y * scale };
    const edge = (x) => Math.round(at.x(x)), edgeY = (y) => Math.round(at.y(y));
    const line = Math.max(1, Math.round(scale));
    const [l, t, r, b] = [edge(box.left), edgeY(box.top), edge(box.left + box.width),
                          edgeY(box.top + box.height)];
    ctx.fillStyle = st.colour(style.frameColour);
    ctx.fillRect(l, t, r - l, b - t);
    ctx.fillStyle = st.colour(style.background);
    ctx.fillRect(l + line, t + line, r - l - 2 * line, b - t - 2 * line);
    ctx.fillStyle = st.colour(style.colour);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    for (const row of rows) {
        drawSymbol(ctx, style, row.symbol, row.symbolBox, at);
        ctx.font = cssFont(style.nameFont, at.scale);
        ctx.fillText(row.name, at.x(row.nameBox.left), at.y(row.nameBox.top + style.nameBaseline));
    }
    for (const label of shownLabels) {
        drawSymbol(ctx, style, label.text, label.box, at);
    }
}

// The overlay, made once the module has given the legend; `stage` is the
// page's stage module.
export function setUpBandLabels(bandLegend, stage) {
    st = stage;
    legend = bandLegend;
    panel = st.fixed.controls.findIndex((row) => row.name === PANEL);
    // A canvas sets its text in the faces the browser has now: drawn again
    // once they are in.
    const { symbolFont, subscriptFont, nameFont } = legend.style;
    const names = legend.rows.map((row) => row.name).join('');
    Promise.all([symbolFont, subscriptFont, nameFont].map((font) =>
        document.fonts.load(cssFont(font, 1), names))).then(draw, () => {});
}

// Where panel pixels lie on the overlay's device pixels, in the arrangement shown.
function overlayPlace() {
    const { x, y, k } = st.frame(panel);
    const unit = st.s * st.dpr;
    return { x0: x * unit - st.dev(x), y0: y * unit - st.dev(y), scale: k * unit };
}

function draw() {
    if (!legend || !canvas && !on) {
        return;
    }
    if (!canvas) {
        // Made when the labels are first shown, over the panel's other parts.
        canvas = document.createElement('canvas');
        canvas.className = 'band-labels';
        canvas.setAttribute('aria-hidden', 'true');
        st.els[panel].append(canvas);
    }
    canvas.hidden = !on;
    if (!on) {
        return;
    }
    st.sizeCanvas(canvas, panel);
    const ctx = canvas.getContext('2d');
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    drawBandLabels(ctx, legend, labels, overlayPlace());
}

// Shown or not, with the labels of the state shown now; drawn again only
// when something of them changed.
export function showBandLabels(shown, state) {
    const now = state.bandLabels ?? [];
    if (shown === on && JSON.stringify(now) === JSON.stringify(labels)) {
        return;
    }
    on = shown;
    labels = now;
    draw();
}

// Drawn again for a new size or device pixel ratio.
export const fitBandLabels = draw;

// What a saved picture needs to draw them itself: null while they are off.
export const bandLabelsShown = () => (on && legend ? { legend, labels, panel } : null);
