// The browser shell of the simulation. It builds the controls once from the
// module's layout rows, turns clicks, keys and timer ticks into calls of the
// module's handlers, and after each call brings every element into line with
// the simulation (mirror). Every place, text, colour and interval comes from
// the module; this file only decides how a control is made and drawn.
import createKov from './kov.js';

const M = await createKov();

const IMAGE = 0, PAINT_BOX = 1, LABEL = 2, PANEL = 3, BUTTON = 4, SCROLL_BAR = 5;
// The faces the layout asks for, as the desktop shows them (the desktop's
// Liberation faces, cut down to the page's texts and renamed as their licence asks).
const FACES = ['KovP Sans', 'KovP Sans', 'KovP Serif'];
// How a held arrow or trough repeats its step, like the desktop's scroll bar.
const REPEAT_DELAY = 500, REPEAT_EVERY = 50;
// The desktop style's scroll bar metrics, in layout pixels.
const ARROW_WIDTH = 14, THUMB_MIN = 26;

const text = (ptr) => M.UTF8ToString(ptr);
// Copies n ints out of the module's memory; the next call may overwrite them.
const ints = (ptr, n) => M.HEAP32.slice(ptr >> 2, (ptr >> 2) + n);
const colour = (rgb) => '#' + rgb.toString(16).padStart(6, '0');

// The language: ?lang=cs or ?lang=en first, then the browser's languages; the
// module speaks the first of them it knows, Czech if none.
const language = chooseLanguage([
    new URLSearchParams(location.search).get('lang'),
    ...(navigator.languages ?? [navigator.language]),
].filter(Boolean));
document.documentElement.lang = language;

const sim = M._kov_create();
const win = readWindow();
const rows = Array.from({ length: M._kov_control_count() }, (_, i) => readRow(i));
const index = (name) => rows.findIndex((row) => row.name === name);
const label1 = index('Label1'), button1 = index('Button1'), bar1 = index('ScrollBar1');
const paintBoxes = [[1, index('PaintBox1')], [2, index('PaintBox2')]];
const scroll = { min: M._kov_scroll_min(), max: M._kov_scroll_max() };

const stage = document.getElementById('stage');
const announcer = document.getElementById('announcer');
const els = [];                 // the element of each layout row
const descriptions = new Map(); // picture row -> element holding its description
// What the page shows now; mirror() compares against it to touch only what changed.
const shown = {
    frames: rows.map((row) => ({ left: row.left, top: row.top, visible: row.visible })),
    texts: new Map(),
    told: new Map(), // picture row -> description last announced
    repaints: new Map(),
    position: null,
    enabled: null,
    timers: new Map(),
};
// The current scale s, device pixel ratio and picture ratio r.
const view = { s: 1, dpr: 1, ratio: 1 };

function chooseLanguage(tags) {
    const bytes = new TextEncoder().encode(tags.join(',') + '\0');
    const ptr = M._malloc(bytes.length);
    M.HEAPU8.set(bytes, ptr);
    const chosen = text(M._kov_choose_language(ptr));
    M._free(ptr);
    return chosen;
}

function readWindow() {
    const [width, height, rgb, face, pixelHeight, bold] = ints(M._kov_window_row(), 6);
    return { width, height, rgb, face, pixelHeight, bold, caption: text(M._kov_window_caption()) };
}

function readRow(i) {
    const r = ints(M._kov_layout_row(i), 16);
    return {
        kind: r[0], parent: r[1], left: r[2], top: r[3], width: r[4], height: r[5],
        visible: r[8] !== 0,
        font: { face: r[9], pixelHeight: r[10], bold: r[11] !== 0 },
        rgb: r[12], bevel: r[13],
        name: text(M._kov_layout_name(i)),
        text: text(M._kov_layout_text(i)),
        file: text(M._kov_picture_file(i)),
        accessibleName: text(M._kov_accessible_name(i)),
    };
}

// Builds every control once, in layout order, so later rows lie on top.
function build() {
    document.title = win.caption;
    document.documentElement.style.background = colour(win.rgb);
    stage.style.background = colour(win.rgb);
    rows.forEach((row, i) => {
        const el = makeControl(row, i);
        el.id = row.name;
        el.hidden = !row.visible;
        (row.parent < 0 ? stage : els[row.parent]).append(el);
        els[i] = el;
    });
    // The controls group reads as the desktop's does (button, read-out,
    // voltage control); the "-" and "+" beside the control are not read.
    const controls = Array.from(ints(M._kov_controls_reading_order(), 3));
    const group = els[rows[controls[0]].parent];
    group.setAttribute('aria-owns', controls.map((i) => rows[i].name).join(' '));
    rows.forEach((row, i) => {
        if (row.kind === LABEL && els[row.parent] === group && !controls.includes(i)) {
            hideFromReaders(els[i]);
        }
    });
}

function makeControl(row, i) {
    switch (row.kind) {
    case IMAGE: {
        const img = document.createElement('img');
        img.alt = row.accessibleName;
        return describe(img, row, i);
    }
    case PAINT_BOX:
        return hideFromReaders(document.createElement('canvas'));
    case LABEL: {
        const label = document.createElement('div');
        label.className = 'label';
        label.textContent = row.text;
        return label;
    }
    case PANEL: {
        const panel = document.createElement('div');
        panel.className = 'panel';
        panel.style.background = colour(row.rgb);
        if (row.bevel > 0) {
            panel.append(hideFromReaders(document.createElement('canvas')));
        }
        return describe(panel, row, i);
    }
    case BUTTON: {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = row.text;
        button.addEventListener('click', () => run(M._kov_button1_click));
        return button;
    }
    case SCROLL_BAR:
        return makeScrollBar(row, i);
    }
    return document.createElement('div');
}

// A picture is one image for screen readers, named and described by the
// module; a named control without a description is a group (the controls).
// Anything unnamed inside a picture is a detail of it (sprites, signs).
function describe(el, row, i) {
    if (!row.accessibleName) {
        return hideFromReaders(el);
    }
    el.setAttribute('aria-label', row.accessibleName);
    if (!text(M._kov_description(sim, i))) {
        el.setAttribute('role', 'group');
        return el;
    }
    el.setAttribute('role', 'img');
    const holder = document.createElement('div');
    holder.id = row.name + '-description';
    document.getElementById('descriptions').append(holder);
    el.setAttribute('aria-describedby', holder.id);
    descriptions.set(i, holder);
    return el;
}

function hideFromReaders(el) {
    el.setAttribute('aria-hidden', 'true');
    return el;
}

function makeScrollBar(row, i) {
    const bar = document.createElement('div');
    bar.className = 'scroll-bar';
    bar.setAttribute('role', 'slider');
    bar.setAttribute('aria-label', row.accessibleName);
    bar.setAttribute('aria-valuemin', scroll.min);
    bar.setAttribute('aria-valuemax', scroll.max);
    for (const part of ['arrow-left', 'thumb', 'arrow-right']) {
        const el = hideFromReaders(document.createElement('div'));
        el.className = part;
        bar.append(el);
    }
    bar.addEventListener('keydown', keyOnBar);
    bar.addEventListener('pointerdown', pressOnBar);
    bar.addEventListener('pointermove', follow);
    for (const end of ['pointerup', 'pointercancel', 'lostpointercapture']) {
        bar.addEventListener(end, release);
    }
    return bar;
}

// --- input --------------------------------------------------------------

function run(handler) {
    handler(sim);
    mirror();
}

function setPosition(p) {
    if (shown.enabled && p !== shown.position) {
        M._kov_set_scroll_position(sim, p);
        mirror();
    }
}

function keyOnBar(event) {
    const p = shown.position;
    const target = {
        ArrowLeft: p - 1, ArrowDown: p - 1, PageDown: p - 1,
        ArrowRight: p + 1, ArrowUp: p + 1, PageUp: p + 1,
        Home: scroll.min, End: scroll.max,
    }[event.key];
    if (target !== undefined) {
        event.preventDefault();
        setPosition(target);
    }
}

// One press on the scroll bar: an arrow steps, the trough steps toward the
// pointer (both repeat while held), the thumb follows the pointer.
let press = null;

function pressOnBar(event) {
    if (!shown.enabled || event.button !== 0) {
        return;
    }
    const bar = els[bar1];
    event.preventDefault();
    bar.focus();
    bar.setPointerCapture(event.pointerId);
    const part = event.target.className;
    press = { x: pointerX(event) };
    if (part === 'thumb') {
        press.grab = press.x - thumbGeometry().at;
        return;
    }
    const towardPointer = () => {
        const { at, thumb } = thumbGeometry();
        return press.x < at ? -1 : press.x >= at + thumb ? 1 : 0;
    };
    const step = part === 'arrow-left' ? () => -1 : part === 'arrow-right' ? () => 1 : towardPointer;
    const repeat = () => {
        const direction = step();
        if (direction !== 0) {
            setPosition(shown.position + direction);
        }
    };
    repeat();
    press.timer = setTimeout(function again() {
        repeat();
        press.timer = setTimeout(again, REPEAT_EVERY);
    }, REPEAT_DELAY);
}

function follow(event) {
    if (!press) {
        return;
    }
    press.x = pointerX(event);
    if (press.grab !== undefined) {
        // The position whose thumb has its grabbed point under the pointer.
        const { arrow, span } = thumbGeometry();
        const range = scroll.max - scroll.min;
        const p = scroll.min + Math.round(((press.x - press.grab - arrow) * range) / span);
        setPosition(Math.min(scroll.max, Math.max(scroll.min, p)));
    }
}

function release() {
    if (press) {
        clearTimeout(press.timer);
        press = null;
    }
}

// The pointer's distance from the scroll bar's left edge, in layout pixels.
function pointerX(event) {
    return (event.clientX - els[bar1].getBoundingClientRect().left) / view.s;
}

// --- mirror -------------------------------------------------------------

// Brings every element into line with the simulation: frames, texts, the
// scroll bar, timers, the paint boxes it asked to repaint and the picture
// descriptions, touching only what changed.
function mirror(first = false) {
    const frames = ints(M._kov_frames(sim), 3 * rows.length);
    rows.forEach((row, i) => {
        const was = shown.frames[i];
        const left = frames[3 * i], top = frames[3 * i + 1], visible = frames[3 * i + 2] !== 0;
        if (left !== was.left || top !== was.top) {
            Object.assign(was, { left, top });
            place(i);
        }
        if (visible !== was.visible) {
            was.visible = visible;
            els[i].hidden = !visible;
        }
    });
    setText(label1, text(M._kov_label1_text(sim)));
    setText(button1, text(M._kov_button1_caption(sim)));
    mirrorScrollBar(M._kov_scroll_position(sim), M._kov_scroll_enabled(sim) !== 0);
    mirrorTimer(1, M._kov_timer1_timer);
    mirrorTimer(2, M._kov_timer2_timer);
    for (const [box, i] of paintBoxes) {
        const count = M._kov_repaints(sim, box);
        if (shown.repaints.get(box) !== count) {
            shown.repaints.set(box, count);
            paint(box, i);
        }
    }
    mirrorDescriptions(first);
    mirrorReadingOrder();
}

// Screen readers take the parts in the desktop's reading order (band diagram,
// controls, circuit, characteristic, the graph shown), not in the order they
// are stacked on the screen.
function mirrorReadingOrder() {
    const order = Array.from(ints(M._kov_reading_order(sim), 5))
        .filter((i) => i >= 0).map((i) => rows[i].name).join(' ');
    if (stage.getAttribute('aria-owns') !== order) {
        stage.setAttribute('aria-owns', order);
    }
}

function setText(i, value) {
    if (shown.texts.get(i) !== value) {
        shown.texts.set(i, value);
        els[i].textContent = value;
    }
}

function mirrorScrollBar(position, enabled) {
    const bar = els[bar1];
    if (position !== shown.position) {
        shown.position = position;
        bar.setAttribute('aria-valuenow', position);
        bar.setAttribute('aria-valuetext', text(M._kov_voltage_text(position)));
        placeThumb();
    }
    if (enabled !== shown.enabled) {
        shown.enabled = enabled;
        bar.classList.toggle('disabled', !enabled);
        bar.setAttribute('aria-disabled', String(!enabled));
        bar.tabIndex = enabled ? 0 : -1;
        if (!enabled) {
            release();
        }
    }
}

// A timer runs while the simulation has it enabled; a new interval restarts it.
function mirrorTimer(n, handler) {
    const enabled = M._kov_timer_enabled(sim, n) !== 0;
    const interval = M._kov_timer_interval(sim, n);
    const timer = shown.timers.get(n) ?? {};
    if (timer.enabled === enabled && timer.interval === interval) {
        return;
    }
    clearInterval(timer.id);
    const id = enabled ? setInterval(() => run(handler), interval) : 0;
    shown.timers.set(n, { enabled, interval, id });
}

// Each picture's description follows the simulation; a change to what a
// shown picture says is announced once. The first state is not news.
function mirrorDescriptions(first) {
    const news = [];
    for (const [i, holder] of descriptions) {
        const said = text(M._kov_description(sim, i));
        if (holder.textContent !== said) {
            holder.textContent = said;
        }
        const heard = els[i].hidden ? '' : said;
        if (shown.told.get(i) !== heard) {
            shown.told.set(i, heard);
            if (heard && !first) {
                news.push(heard);
            }
        }
    }
    if (news.length > 0) {
        announcer.textContent = news.join(' ');
    }
}

// --- drawing ------------------------------------------------------------

// A layout coordinate in device pixels of the stage. Every edge goes through
// here, so neighbouring elements keep the desktop's pixel relations.
const dev = (v) => Math.round(v * view.s * view.dpr);
const css = (devicePixels) => devicePixels / view.dpr + 'px';

// A control's top-left corner in layout pixels of the window.
function origin(i) {
    const { left, top } = shown.frames[i];
    if (rows[i].parent < 0) {
        return [left, top];
    }
    const [x, y] = origin(rows[i].parent);
    return [x + left, y + top];
}

function place(i) {
    const row = rows[i], el = els[i];
    const [x, y] = origin(i);
    const [px, py] = row.parent < 0 ? [0, 0] : origin(row.parent);
    el.style.left = css(dev(x) - dev(px));
    el.style.top = css(dev(y) - dev(py));
    if (row.kind !== LABEL) {
        // Labels size themselves to their text.
        el.style.width = css(dev(x + row.width) - dev(x));
        el.style.height = css(dev(y + row.height) - dev(y));
    }
}

// Fills rectangles (left, top, width, height, rgb) given in a control's own
// layout pixels into a canvas that covers the control in device pixels:
// whole pixels, no antialiasing. Made smaller than a device pixel, a
// rectangle still covers one, so thin lines do not vanish.
function fill(canvas, i, rects) {
    const [x, y] = origin(i);
    const x0 = dev(x), y0 = dev(y);
    const ctx = canvas.getContext('2d');
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    for (let k = 0; k < rects.length; k += 5) {
        const left = dev(x + rects[k]) - x0, top = dev(y + rects[k + 1]) - y0;
        const right = dev(x + rects[k] + rects[k + 2]) - x0;
        const bottom = dev(y + rects[k + 1] + rects[k + 3]) - y0;
        ctx.fillStyle = colour(rects[k + 4]);
        ctx.fillRect(left, top, Math.max(1, right - left), Math.max(1, bottom - top));
    }
}

function sizeCanvas(canvas, i) {
    const [x, y] = origin(i), row = rows[i];
    canvas.width = dev(x + row.width) - dev(x);
    canvas.height = dev(y + row.height) - dev(y);
}

// The core draws the paint box straight onto the canvas's device pixels, so
// its lines are as sharp on a scaled or high-density screen as at 1x. The
// canvas starts at device pixel dev(x); the box's corner lies at x·k there.
function paint(box, i) {
    const [x, y] = origin(i), k = view.s * view.dpr;
    const count = M._kov_paint(sim, box, k, x * k - dev(x), y * k - dev(y));
    const rects = ints(M._kov_paint_rects(), 5 * count);
    const canvas = els[i], ctx = canvas.getContext('2d');
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    for (let r = 0; r < rects.length; r += 5) {
        ctx.fillStyle = colour(rects[r + 4]);
        ctx.fillRect(rects[r], rects[r + 1], rects[r + 2], rects[r + 3]);
    }
}

// A panel's raised bevel, drawn as the desktop draws it: light top and left
// rings, then shadow bottom and right rings over them.
function drawBevel(i) {
    const row = rows[i], canvas = els[i].querySelector('canvas');
    const w = row.width, h = row.height, light = 0xffffff, shadow = 0x808080;
    const rects = [];
    for (let k = 0; k < row.bevel; ++k) {
        rects.push(k, k, w - 2 * k, 1, light, k, k, 1, h - 2 * k, light);
        rects.push(k, h - 1 - k, w - 2 * k, 1, shadow, w - 1 - k, k, 1, h - 2 * k, shadow);
    }
    sizeCanvas(canvas, i);
    fill(canvas, i, rects);
}

// The scroll bar's geometry in layout pixels, as the desktop's style lays it
// out: square-ish arrow buttons at the ends, a thumb of at least its minimum
// length (one page is one step), placed by position along what is left.
function thumbGeometry() {
    const { width } = rows[bar1], range = scroll.max - scroll.min;
    const arrow = Math.min(width / 2, ARROW_WIDTH);
    const track = width - 2 * arrow;
    const thumb = Math.max(THUMB_MIN, Math.floor(track / (range + 1)));
    const span = track - thumb;
    return { arrow, thumb, span, at: arrow + Math.round(((shown.position - scroll.min) * span) / range) };
}

// The thumb's frame overlaps the track by one pixel on either side.
function placeThumb() {
    const { width } = rows[bar1], bar = els[bar1];
    const [x] = origin(bar1);
    const { arrow, thumb, at } = thumbGeometry();
    const part = (name, from, to) => {
        const el = bar.querySelector('.' + name);
        el.style.left = css(dev(x + from) - dev(x));
        el.style.width = css(dev(x + to) - dev(x + from));
    };
    part('arrow-left', 0, arrow);
    part('thumb', at - 1, at + thumb + 1);
    part('arrow-right', width - arrow, width);
}

// The CSS font of a label or the button at the current scale.
const font = ({ face, pixelHeight, bold }) =>
    `${bold ? 'bold' : 'normal'} ${pixelHeight * view.s}px "${FACES[face]}"`;

// --- scaling ------------------------------------------------------------

const natural = new URLSearchParams(location.search).get('scale') === '1';

// Scales the stage uniformly to the browser window (or pins it at natural
// size), then places every element on device pixels and redraws what is
// drawn in device pixels.
function fit() {
    view.dpr = devicePixelRatio;
    view.s = natural ? 1 : Math.min(innerWidth / win.width, innerHeight / win.height);
    view.ratio = Math.min(3, Math.ceil(view.s * view.dpr - 1e-9));
    // Centred in the window, on a device pixel.
    const margin = (room, size) => (natural ? 0 : Math.round((room * view.dpr - size) / 2));
    stage.style.left = css(margin(innerWidth, dev(win.width)));
    stage.style.top = css(margin(innerHeight, dev(win.height)));
    stage.style.width = css(dev(win.width));
    stage.style.height = css(dev(win.height));
    stage.style.setProperty('--line', css(Math.max(1, dev(1))));
    rows.forEach((row, i) => {
        place(i);
        const el = els[i];
        if (row.kind === IMAGE && row.file) {
            // Drawn at its own size from the frame's top-left corner, clipped by the frame.
            el.srcset = `pictures/${row.file}@${view.ratio}x.png ${view.ratio / view.s}x`;
        } else if (row.kind === PAINT_BOX) {
            sizeCanvas(el, i);
        } else if (row.kind === PANEL && row.bevel > 0) {
            drawBevel(i);
        } else if (row.kind === LABEL || row.kind === BUTTON) {
            el.style.font = font(row.font);
        }
    });
    if (shown.position !== null) {
        placeThumb();
    }
    for (const [box, i] of paintBoxes) {
        paint(box, i);
    }
}

// Fits again when the window or its device pixel ratio changes (zoom, or a
// move to another screen); the media query holds only for the current ratio.
function watchRatio() {
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener(
        'change', () => { fit(); watchRatio(); }, { once: true });
}

// Fonts and the pictures in view are in before the page says it is ready, so
// its first look is already the right one. The pictures not shown yet load
// meanwhile and are decoded when a frame first shows them.
async function loaded() {
    const texts = rows.map((row) => row.text).join('');
    const fonts = new Set(rows.filter((row) => row.kind === LABEL || row.kind === BUTTON)
        .map((row) => font(row.font)));
    await Promise.all([...fonts].map((f) => document.fonts.load(f, texts)));
    await Promise.all(els.filter((el) => el.tagName === 'IMG' && !el.hidden)
        .map((img) => img.decode().catch(() => {})));
}

// Every picture fetched, shown or not.
function allPictures() {
    return Promise.all(els.filter((el) => el.tagName === 'IMG' && !el.complete)
        .map((img) => new Promise((resolve) => {
            img.addEventListener('load', resolve, { once: true });
            img.addEventListener('error', resolve, { once: true });
        })));
}

build();
fit();
mirror(true);
addEventListener('resize', fit);
watchRatio();
await loaded();
stage.dataset.ready = '1';
// Offline use: once every picture is in, the worker stores what this page
// has loaded.
if ('serviceWorker' in navigator) {
    allPictures()
        .then(() => navigator.serviceWorker.register('sw.js'))
        .then(() => navigator.serviceWorker.ready)
        .then((registration) => registration.active.postMessage(
            performance.getEntriesByType('resource').map((entry) => entry.name)))
        .catch(() => {});
}
