// The browser shell of the simulation. It builds the controls once from the
// layout rows, turns clicks, keys and timer ticks into calls of the
// simulation's handlers, and after each call brings every element into line
// with the simulation (mirror). Every place, text, colour and interval comes
// from the simulation; this file only decides how a control is made and drawn.
//
// The first frame comes from the simulation's start as the build recorded it
// into the page, so it is drawn with no script to fetch; the module, fetched
// and compiled meanwhile, then takes over and answers every call from there
// on (core.js).
import { IMAGE, PAINT_BOX, LABEL, PANEL, BUTTON, SCROLL_BAR, PAINT_BOXES, moduleCore,
         recordedCore } from './core.js';
import { arrangementOf, fitScale, frameOf, naturalSize, pictureFile, pictureScale,
         touchScreen, wantedLanguages } from './view.js';

const fromPage = (id) => JSON.parse(document.getElementById(id)?.textContent ?? 'null');
// The files the page loads, carried inside it when it is one file to open
// from disk: each file's path mapped to its contents as a data URL (the
// module as plain base64). The served page fetches them, under the names the
// build gave them (each with its content's hash, so browsers may keep them).
const carried = fromPage('kov-files');
const start = fromPage('kov-start');
const fileUrl = (path) => carried?.[path] ?? start.names?.[path] ?? path;

// The faces the layout asks for, as the desktop shows them (the desktop's
// Liberation faces, cut down to the page's texts and renamed as their licence asks).
const FACES = ['KovP Sans', 'KovP Sans', 'KovP Serif'];
// How a held arrow or trough repeats its step, like the desktop's scroll bar.
const REPEAT_DELAY = 500, REPEAT_EVERY = 50;
// How long a picture the network could not give waits to be asked for again.
const RETRY_AFTER = 2000;
// How long the module waits for the first frame's pictures and faces to be in
// and on the screen.
const FIRST_FRAME_WITHIN = 3000;
// How many pictures held back for the first frame are asked for in one go.
const PICTURES_AT_ONCE = 4;
// The desktop style's scroll bar metrics, in layout pixels. Made for a
// finger, the arrows and the thumb are as long as the bar is high.
const ARROW_WIDTH = 14, THUMB_MIN = 26;

const colour = (rgb) => '#' + rgb.toString(16).padStart(6, '0');

let core = recordedCore(start);

// The language: ?lang=<tag> first (cs, en, sk, de, uk or pl), then the
// browser's languages; the simulation speaks the first of them it knows,
// Czech if none.
const wanted = wantedLanguages();
const language = core.chooseLanguage(wanted);
document.documentElement.lang = language;

const win = core.window();
const rows = core.rows();
const index = (name) => rows.findIndex((row) => row.name === name);
const label1 = index('Label1'), button1 = index('Button1'), bar1 = index('ScrollBar1');
const paintBoxes = PAINT_BOXES.map((box) => [box, index(`PaintBox${box}`)]);
const scroll = core.scroll();
// An arrangement of the panels: its size in units, whether it is made for
// touch, where each region of the window lies in it, and where it puts the
// controls it places itself.
const arrangements = core.arrangements().map(arrangementOf);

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
// What was pressed before the module took over, done once it has.
const pending = [];
// Picture row -> the srcset it gets once the first frame is drawn.
const later = new Map();
// The browser window's size; read anew when it changes.
const windowSize = { width: innerWidth, height: innerHeight };

// Builds every control once, in layout order, so later rows lie on top.
function build() {
    document.title = win.caption;
    document.querySelector('meta[name="description"]')?.setAttribute('content', win.description);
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
    const controls = core.controlsOrder();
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
        // The browser then says when it is first on the screen (shownOnce).
        img.setAttribute('elementtiming', row.name);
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
        button.addEventListener('click', () => run('button1_click'));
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
    if (!core.description(i)) {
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
    if (!core.live) {
        pending.push(handler);
        return;
    }
    core.act(handler);
    mirror();
}

function setPosition(p) {
    if (shown.enabled && p !== shown.position) {
        core.setPosition(p);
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
    const frames = core.frames();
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
            if (visible && later.has(i)) {
                els[i].srcset = later.get(i);
                later.delete(i);
            }
        }
    });
    setText(label1, core.label1());
    setText(button1, core.button1());
    mirrorScrollBar(core.position(), core.enabled());
    mirrorTimer(1, 'timer1_timer');
    mirrorTimer(2, 'timer2_timer');
    for (const [box, i] of paintBoxes) {
        const count = core.repaints(box);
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
    const order = core.readingOrder()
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
        bar.setAttribute('aria-valuetext', core.voltageText(position));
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
// Only the module's simulation moves: the recorded start keeps still.
function mirrorTimer(n, handler) {
    const { enabled: on, interval } = core.timer(n);
    const enabled = on && core.live;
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
        const said = core.description(i);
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

// Where a control lies in the arrangement shown, where the simulation has it now.
const shownAt = (i) => [shown.frames[i].left, shown.frames[i].top];
const frame = (i) => frameOf(rows, view.arrangement, shownAt, i);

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
// its lines are as sharp on a scaled or high-density screen as at 1x (before
// the module is there, the start's recorded drawing stands in). The canvas
// starts at device pixel dev(x); the box's corner lies at x·s·dpr there.
function paint(box, i) {
    const { x, y, k } = frame(i), unit = view.s * view.dpr;
    const rects = core.paint(box, k * unit, x * unit - dev(x), y * unit - dev(y));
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

// A picture drawn for the nearest ratio of device pixels per pixel above the
// screen's (or for `fallback`), drawn at its own size from the frame's
// top-left corner and clipped by the frame. Until the page is ready, a
// picture not shown is not fetched, so that the first frame's pictures have
// the network to themselves; it is fetched once the page is ready or as soon
// as it is shown.
function showPicture(i, fallback) {
    const el = els[i];
    const { scale, ratio: best } =
        pictureScale(rows, view.arrangement, shownAt, view.s, view.dpr, i);
    const ratio = fallback ?? best;
    const srcset = `${fileUrl(pictureFile(rows[i].file, ratio))} ${ratio / scale}x`;
    el.dataset.ratio = ratio;
    if (el.hidden && !stage.dataset.ready) {
        later.set(i, srcset);
    } else if (el.getAttribute('srcset') !== srcset) {
        later.delete(i);
        el.srcset = srcset;
    }
}

// The pictures held back for the first frame, fetched now, a few at a time:
// asking for a picture takes the page's thread a moment.
async function fetchLater() {
    while (later.size > 0) {
        for (const [i, srcset] of [...later].slice(0, PICTURES_AT_ONCE)) {
            els[i].srcset = srcset;
            later.delete(i);
        }
        await pause();
    }
}

// --- scaling ------------------------------------------------------------

const natural = naturalSize();
const touch = touchScreen();

// Chooses the arrangement for the window's shape and pointer (the window's
// own at natural size or with a mouse), scales it uniformly to the browser
// window (or pins it at natural size), then places every element on device
// pixels and redraws what is drawn in device pixels.
function fit() {
    arrange();
    drawBevels();
    paintAll();
}

// The arrangement, the scale and every element's place, size, picture and font.
function arrange() {
    const { width: innerWidth, height: innerHeight } = windowSize;
    view.arrangement = arrangements[natural
        ? 0 : core.chooseArrangement(innerWidth, innerHeight, touch.matches)];
    const { width, height } = view.arrangement;
    view.dpr = devicePixelRatio;
    view.s = fitScale(view.arrangement, innerWidth, innerHeight, natural);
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
            showPicture(i);
        } else if (row.kind === PAINT_BOX) {
            sizeCanvas(el, i);
        } else if (row.kind === LABEL || row.kind === BUTTON) {
            el.style.font = font(i);
        }
    });
    if (shown.position !== null) {
        placeThumb();
    }
}

function drawBevels() {
    rows.forEach((row, i) => {
        if (row.kind === PANEL && row.bevel > 0) {
            drawBevel(i);
        }
    });
}

function paintAll() {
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
// its first look is already the right one. The pictures are left to the
// browser to decode, off the page's thread: asked to decode them itself
// (img.decode()), WebKit at times left them unpainted until the next repaint.
async function loaded() {
    const texts = rows.map((row) => row.text).join('');
    const fonts = new Set(rows.map((row, i) => i)
        .filter((i) => rows[i].kind === LABEL || rows[i].kind === BUTTON).map(font));
    await Promise.all([...fonts].map((f) => document.fonts.load(f, texts)));
    await Promise.all(els.filter((el) => el.tagName === 'IMG' && !el.hidden).map(pictureIn));
}

// A picture loaded (or failed to), as the page shows it.
function pictureIn(img) {
    return img.complete ? Promise.resolve() : new Promise((resolve) => {
        img.addEventListener('load', resolve, { once: true });
        img.addEventListener('error', resolve, { once: true });
    });
}

// The first frame on the screen. A browser that says when an element is
// first shown (element timing) says so of every picture in view; any other is
// taken to show the frame once the frame after it begins. A page out of sight
// (a tab opened behind another, a window minimised) draws no frame, so it
// need not wait for one.
function shownOnce() {
    return new Promise((resolve) => {
        if (document.hidden) {
            resolve();
            return;
        }
        document.addEventListener('visibilitychange', resolve, { once: true });
        if (!PerformanceObserver.supportedEntryTypes?.includes('element')) {
            requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve)));
            return;
        }
        // Which pictures are in view is read as the frame is made, so that
        // it asks for no layout of its own.
        requestAnimationFrame(() => {
            const waiting = new Set(els.filter((el) => el.tagName === 'IMG' && !el.hidden &&
                el.naturalWidth > 0 && inView(el)));
            new PerformanceObserver((entries, observer) => {
                for (const entry of entries.getEntries()) {
                    waiting.delete(entry.element);
                }
                if (waiting.size === 0) {
                    observer.disconnect();
                    resolve();
                }
            }).observe({ type: 'element', buffered: true });
        });
    });
}

function inView(el) {
    const box = el.getBoundingClientRect();
    return box.width > 0 && box.height > 0 && box.right > 0 && box.bottom > 0 &&
        box.left < windowSize.width && box.top < windowSize.height;
}

const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Lets the browser handle what waits (input, a frame) before the page goes on.
const pause = () => delay(0);
// Ends the page's task as pause() does, but where the browser can
// (scheduler.yield), the page goes on ahead of the other tasks that wait.
const nextStep = () => globalThis.scheduler?.yield?.() ?? pause();

// Every picture fetched, shown or not.
function allPictures() {
    return Promise.all(els.filter((el) => el.tagName === 'IMG').map(pictureIn));
}

// For tools and tests that hold the page to the simulation: the frames
// (left, top, visible) the simulation has now, a triple per layout row.
stage.kovFrames = () => Array.from(core.frames());
// For tools that measure the page: the bytes of the module's memory (none
// before the module has taken over).
stage.kovMemory = () => core.memory();

// The simulation's module: fetched beside the page, or carried inside the one file.
async function loadModule() {
    const url = (path) => new URL(fileUrl(path), location.href).href;
    const createKov = carried ? globalThis.kovCreate : (await import(url('kov.js'))).default;
    return createKov(carried
        ? { wasmBinary: Uint8Array.from(atob(carried['kov.wasm']), (c) => c.charCodeAt(0)) }
        : { locateFile: url });
}

// The module takes over from the recorded start. It speaks the language the
// first frame was drawn in (both choose the same way; a difference is a
// fault of the build). The paint boxes are redrawn by the core itself (the
// whole page only if the core would arrange it otherwise), and whatever was
// pressed meanwhile is done once the page mirrors the module.
async function takeOver() {
    const live = moduleCore(await loadModule());
    const spoken = live.chooseLanguage(wanted);
    if (spoken !== language) {
        throw new Error(`the first frame is in ${language}, the simulation speaks ${spoken}`);
    }
    live.create();
    const same = natural || arrangements[live.chooseArrangement(
        windowSize.width, windowSize.height, touch.matches)] === view.arrangement;
    core = live;
    // A step at a time, so that a press or a frame never waits long for the page.
    await pause();
    // What is drawn now is the module's: mirror() need not draw it again.
    const drawn = (box) => shown.repaints.set(box, core.repaints(box));
    if (same) {
        for (const [box, i] of paintBoxes) {
            paint(box, i);
            drawn(box);
            await pause();
        }
    } else {
        fit();
        paintBoxes.forEach(([box]) => drawn(box));
        await pause();
    }
    mirror(true);
    for (const handler of pending.splice(0)) {
        run(handler);
    }
}

// The page builds itself a step at a time, so that the browser's thread is
// never held long (a tap or a frame waits for no step longer than a moment on
// a slow phone); the stage is shown once every control is in place, so no
// frame shows it half built.
stage.hidden = true;
build();
// The window's size is read only here and when it changes: read while the
// page builds itself, it would make the browser lay the page out early. A
// resize that leaves the size as it was (a phone's browser settling its
// viewport as the page loads) asks for no new layout.
addEventListener('resize', () => {
    if (innerWidth !== windowSize.width || innerHeight !== windowSize.height) {
        Object.assign(windowSize, { width: innerWidth, height: innerHeight });
        fit();
    }
});
touch.addEventListener('change', fit);
watchRatio();
for (const part of [arrange, drawBevels, paintAll, () => mirror(true)]) {
    await nextStep();
    part();
}
stage.hidden = false;
// The module is asked for once the first frame is on the screen, so that the
// first frame's files have the network, and the page's thread, to themselves;
// but a picture or face the network is slow to give keeps the simulation
// waiting no longer than a moment.
const firstFrame = loaded();
const within = delay(FIRST_FRAME_WITHIN);
await Promise.race([firstFrame, within]);
await Promise.race([shownOnce(), within]);
await takeOver();
await firstFrame;
stage.dataset.ready = '1';
await fetchLater();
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
