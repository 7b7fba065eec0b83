// The browser shell of the simulation. It builds the controls once from the
// module's layout rows, turns clicks, keys and timer ticks into calls of the
// module's handlers, and after each call brings every element into line with
// the simulation (mirror). Every place, text, colour and interval comes from
// the module; this file only decides how a control is made and drawn.
import createKov from './kov.js';

// The files the page loads, carried inside it when it is one file to open
// from disk: each file's path mapped to its contents as a data URL (the
// module as plain base64). The served page has none and fetches its files.
const carried = JSON.parse(document.getElementById('kov-files')?.textContent ?? 'null');
const fileUrl = (path) => carried?.[path] ?? path;

const M = await createKov(carried
    ? { wasmBinary: Uint8Array.from(atob(carried['kov.wasm']), (c) => c.charCodeAt(0)) }
    : {});

const IMAGE = 0, PAINT_BOX = 1, LABEL = 2, PANEL = 3, BUTTON = 4, SCROLL_BAR = 5;
// The faces the layout asks for, as the desktop shows them (the desktop's
// Liberation faces, cut down to the page's texts and renamed as their licence asks).
const FACES = ['KovP Sans', 'KovP Sans', 'KovP Serif'];
// How a held arrow or trough repeats its step, like the desktop's scroll bar.
const REPEAT_DELAY = 500, REPEAT_EVERY = 50;
// How long a picture the network could not give waits to be asked for again.
const RETRY_AFTER = 2000;
// The desktop style's scroll bar metrics, in layout pixels. Made for a
// finger, the arrows and the thumb are as long as the bar is high.
const ARROW_WIDTH = 14, THUMB_MIN = 26;

const text = (ptr) => M.UTF8ToString(ptr);
// Copies n ints out of the module's memory; the next call may overwrite them.
const ints = (ptr, n) => M.HEAP32.slice(ptr >> 2, (ptr >> 2) + n);
const colour = (rgb) => '#' + rgb.toString(16).padStart(6, '0');

// The language: ?lang=<tag> first (cs, en, sk, de, uk or pl), then the
// browser's languages; the module speaks the first of them it knows, Czech
// if none.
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

const arrangements = Array.from({ length: M._kov_arrangement_count() }, (_, a) => readArrangement(a));
rows.forEach((row, i) => { row.region = M._kov_region(i); });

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
// The arrangement shown, its scale s (CSS pixels per unit) and the device pixel ratio.
const view = { s: 1, dpr: 1, arrangement: arrangements[0] };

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

// An arrangement of the panels: its size in units, whether it is made for
// touch, where each region of the window lies in it, and where it puts the
// controls it places itself.
function readArrangement(a) {
    const [width, height, touch] = ints(M._kov_arrangement(a), 3);
    const tiles = Array.from({ length: M._kov_region_count() }, (_, region) => {
        const [sx, sy, , , dx, dy] = ints(M._kov_arrangement_tile(a, region), 6);
        return { sx, sy, dx, dy, k: M._kov_arrangement_scale(a, region) };
    });
    const placements = new Map();
    for (let i = 0; i < M._kov_control_count(); ++i) {
        const [placed, left, top, width, height, pixelHeight] = ints(M._kov_placement(a, i), 6);
        if (placed) {
            placements.set(i, { left, top, width, height, pixelHeight });
        }
    }
    return { name: text(M._kov_arrangement_name(a)), width, height, touch: touch !== 0, tiles,
             placements };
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
        // A picture dragged and dropped would take the browser to its file.
        img.draggable = false;
        // Offline, a picture at a ratio never fetched before is missing: the
        // next smaller ratio, which the service worker may hold, stands in,
        // and the smallest is asked for again a little later.
        img.addEventListener('error', () => {
            if (Number(img.dataset.ratio) > 1) {
                showPicture(i, Number(img.dataset.ratio) - 1);
                return;
            }
            setTimeout(() => {
                const srcset = img.getAttribute('srcset');
                img.removeAttribute('srcset');
                img.srcset = srcset;
            }, RETRY_AFTER);
        });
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
// pointer (both repeat while held), the thumb follows the pointer. A finger
// anywhere but on an arrow takes the thumb's middle where it lands and
// moves it along, as a phone's slider does. One pointer at a time: a second
// finger neither takes over nor ends the first one's press.
let press = null;

function pressOnBar(event) {
    if (!shown.enabled || event.button !== 0 || press) {
        return;
    }
    const bar = els[bar1];
    event.preventDefault();
    bar.focus();
    bar.setPointerCapture(event.pointerId);
    const part = event.target.className;
    press = { id: event.pointerId, x: pointerX(event) };
    const finger = event.pointerType === 'touch' || event.pointerType === 'pen';
    if (finger && !part.startsWith('arrow')) {
        press.grab = thumbGeometry().thumb / 2;
        follow(event);
        return;
    }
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
    if (!press || event.pointerId !== press.id) {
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

function release(event) {
    if (press && (event?.pointerId === undefined || event.pointerId === press.id)) {
        clearTimeout(press.timer);
        press = null;
    }
}

// The pointer's distance from the scroll bar's left edge, in its own pixels.
function pointerX(event) {
    return (event.clientX - els[bar1].getBoundingClientRect().left) / (view.s * frame(bar1).k);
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

// An arrangement unit in device pixels of the stage. Every edge goes through
// here, so neighbouring elements keep the desktop's pixel relations.
const dev = (v) => Math.round(v * view.s * view.dpr);
const css = (devicePixels) => devicePixels / view.dpr + 'px';

// A control's top-left corner in window pixels, where the simulation has it.
function windowOrigin(i) {
    const { left, top } = shown.frames[i];
    if (rows[i].parent < 0) {
        return [left, top];
    }
    const [x, y] = windowOrigin(rows[i].parent);
    return [x + left, y + top];
}

// Where a control lies in the arrangement shown, in units: its top-left
// corner (x, y), its size (w, h) and how many units one of its own pixels
// takes (k). A control the arrangement places itself is taken from there;
// any other goes with its region's tile.
function frame(i) {
    const row = rows[i], { arrangement } = view;
    const placed = arrangement.placements.get(i);
    if (placed) {
        const [px, py] = row.parent < 0 ? [0, 0] : [frame(row.parent).x, frame(row.parent).y];
        return { x: px + placed.left, y: py + placed.top, w: placed.width, h: placed.height, k: 1 };
    }
    const tile = arrangement.tiles[row.region];
    const [wx, wy] = windowOrigin(i);
    return {
        x: tile.dx + (wx - tile.sx) * tile.k, y: tile.dy + (wy - tile.sy) * tile.k,
        w: row.width * tile.k, h: row.height * tile.k, k: tile.k,
    };
}

function place(i) {
    const row = rows[i], el = els[i];
    const { x, y, w, h } = frame(i);
    const parent = row.parent < 0 ? { x: 0, y: 0 } : frame(row.parent);
    el.style.left = css(dev(x) - dev(parent.x));
    el.style.top = css(dev(y) - dev(parent.y));
    if (row.kind !== LABEL) {
        // Labels size themselves to their text.
        el.style.width = css(dev(x + w) - dev(x));
        el.style.height = css(dev(y + h) - dev(y));
    }
}

// Fills rectangles (left, top, width, height, rgb) given in a control's own
// pixels into a canvas that covers the control in device pixels: whole
// pixels, no antialiasing. Made smaller than a device pixel, a rectangle
// still covers one, so thin lines do not vanish.
function fill(canvas, i, rects) {
    const { x, y, k } = frame(i);
    const x0 = dev(x), y0 = dev(y);
    const ctx = canvas.getContext('2d');
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    for (let r = 0; r < rects.length; r += 5) {
        const left = dev(x + rects[r] * k) - x0, top = dev(y + rects[r + 1] * k) - y0;
        const right = dev(x + (rects[r] + rects[r + 2]) * k) - x0;
        const bottom = dev(y + (rects[r + 1] + rects[r + 3]) * k) - y0;
        ctx.fillStyle = colour(rects[r + 4]);
        ctx.fillRect(left, top, Math.max(1, right - left), Math.max(1, bottom - top));
    }
}

function sizeCanvas(canvas, i) {
    const { x, y, w, h } = frame(i);
    canvas.width = dev(x + w) - dev(x);
    canvas.height = dev(y + h) - dev(y);
}

// The core draws the paint box straight onto the canvas's device pixels, so
// its lines are as sharp on a scaled or high-density screen as at 1x. The
// canvas starts at device pixel dev(x); the box's corner lies at x·s·dpr there.
function paint(box, i) {
    const { x, y, k } = frame(i), unit = view.s * view.dpr;
    const count = M._kov_paint(sim, box, k * unit, x * unit - dev(x), y * unit - dev(y));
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
    const { w: width, h: height, k } = frame(i);
    const w = width / k, h = height / k, light = 0xffffff, shadow = 0x808080;
    const rects = [];
    for (let n = 0; n < row.bevel; ++n) {
        rects.push(n, n, w - 2 * n, 1, light, n, n, 1, h - 2 * n, light);
        rects.push(n, h - 1 - n, w - 2 * n, 1, shadow, w - 1 - n, n, 1, h - 2 * n, shadow);
    }
    sizeCanvas(canvas, i);
    fill(canvas, i, rects);
}

// The scroll bar's geometry in its own pixels, as the desktop's style lays it
// out: square-ish arrow buttons at the ends, a thumb of at least its minimum
// length (one page is one step), placed by position along what is left. For
// a finger, arrows and thumb are square.
function thumbGeometry() {
    const { w, h, k } = frame(bar1), width = w / k, height = h / k;
    const range = scroll.max - scroll.min;
    const arrow = Math.min(width / 2, view.arrangement.touch ? height : ARROW_WIDTH);
    const track = width - 2 * arrow;
    const thumb = view.arrangement.touch
        ? Math.min(height, track) : Math.max(THUMB_MIN, Math.floor(track / (range + 1)));
    const span = track - thumb;
    return { arrow, thumb, span, at: arrow + Math.round(((shown.position - scroll.min) * span) / range) };
}

// The thumb's frame overlaps the track by one pixel on either side.
function placeThumb() {
    const bar = els[bar1];
    const { x, w, k } = frame(bar1);
    const { arrow, thumb, at } = thumbGeometry();
    const part = (name, from, to) => {
        const el = bar.querySelector('.' + name);
        el.style.left = css(dev(x + from * k) - dev(x));
        el.style.width = css(dev(x + to * k) - dev(x + from * k));
    };
    part('arrow-left', 0, arrow);
    part('thumb', at - 1, at + thumb + 1);
    part('arrow-right', w / k - arrow, w / k);
}

// The CSS font of a label or the button in the arrangement shown.
function font(i) {
    const { face, pixelHeight, bold } = rows[i].font;
    const placed = view.arrangement.placements.get(i);
    const height = placed ? placed.pixelHeight : pixelHeight * frame(i).k;
    return `${bold ? 'bold' : 'normal'} ${height * view.s}px "${FACES[face]}"`;
}

// A picture drawn for `ratio` device pixels per pixel, drawn at its own size
// from the frame's top-left corner and clipped by the frame.
function showPicture(i, ratio) {
    const el = els[i], scale = view.s * frame(i).k;
    const srcset = `${fileUrl(`pictures/${rows[i].file}@${ratio}x.png`)} ${ratio / scale}x`;
    el.dataset.ratio = ratio;
    if (el.getAttribute('srcset') !== srcset) {
        el.srcset = srcset;
    }
}

// --- scaling ------------------------------------------------------------

const natural = new URLSearchParams(location.search).get('scale') === '1';
const touchScreen = matchMedia('(pointer: coarse)');

// Chooses the arrangement for the window's shape and pointer (the window's
// own at natural size or with a mouse), scales it uniformly to the browser
// window (or pins it at natural size), then places every element on device
// pixels and redraws what is drawn in device pixels.
function fit() {
    view.arrangement = arrangements[natural
        ? 0 : M._kov_choose_arrangement(innerWidth, innerHeight, touchScreen.matches ? 1 : 0)];
    const { width, height } = view.arrangement;
    view.dpr = devicePixelRatio;
    view.s = natural ? 1 : Math.min(innerWidth / width, innerHeight / height);
    stage.dataset.arrangement = view.arrangement.name;
    // Centred in the window, on a device pixel; on a touch screen at the top,
    // as a phone's pages are.
    const margin = (room, size) => (natural ? 0 : Math.round((room * view.dpr - size) / 2));
    stage.style.left = css(margin(innerWidth, dev(width)));
    stage.style.top = css(view.arrangement.touch ? 0 : margin(innerHeight, dev(height)));
    stage.style.width = css(dev(width));
    stage.style.height = css(dev(height));
    stage.style.setProperty('--line', css(Math.max(1, dev(1))));
    rows.forEach((row, i) => {
        place(i);
        const el = els[i];
        if (row.kind === IMAGE && row.file) {
            // From the picture drawn for the nearest ratio above.
            const scale = view.s * frame(i).k;
            showPicture(i, Math.min(3, Math.ceil(scale * view.dpr - 1e-9)));
        } else if (row.kind === PAINT_BOX) {
            sizeCanvas(el, i);
        } else if (row.kind === PANEL && row.bevel > 0) {
            drawBevel(i);
        } else if (row.kind === LABEL || row.kind === BUTTON) {
            el.style.font = font(i);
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
    const fonts = new Set(rows.map((row, i) => i)
        .filter((i) => rows[i].kind === LABEL || rows[i].kind === BUTTON).map(font));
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

// For tools and tests that hold the page to the simulation: the frames
// (left, top, visible) the simulation has now, a triple per layout row.
stage.kovFrames = () => Array.from(ints(M._kov_frames(sim), 3 * rows.length));
// For tools that measure the page: the bytes of the module's memory.
stage.kovMemory = () => M.HEAPU8.buffer.byteLength;

build();
fit();
mirror(true);
addEventListener('resize', fit);
touchScreen.addEventListener('change', fit);
watchRatio();
await loaded();
stage.dataset.ready = '1';
// Offline use: once every picture is in, the worker stores what this page
// has loaded. A page that carries its files has nothing to store.
if (!carried && 'serviceWorker' in navigator) {
    allPictures()
        .then(() => navigator.serviceWorker.register('sw.js'))
        .then(() => navigator.serviceWorker.ready)
        .then((registration) => registration.active.postMessage(
            performance.getEntriesByType('resource').map((entry) => entry.name)))
        .catch(() => {});
}
