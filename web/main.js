// The browser shell of the simulation, as it starts. The page is built once
// from the core's fixed view (build.js); clicks, keys and timer ticks become
// calls of the simulation's handlers, after each of which the page is
// brought into line with the core's state view (mirror.js). Where things lie
// and what the canvases show is stage.js's, the pictures are pictures.js's
// and the voltage control is a widget of its own (voltagecontrol.js).
//
// The first frame comes from the simulation's start as the build recorded it
// into the page, so it is drawn with no script to fetch; the module, fetched
// and compiled meanwhile, then takes over and answers every call from there
// on (core.js).
import { bandLabelsShown, fitBandLabels, setUpBandLabels, showBandLabels } from './bandlabels.js';
import { build } from './build.js';
import { captionsHeight, setUpCaptions, showCaptions } from './captions.js';
import { KIND, TIMER_HANDLERS, moduleCore, recordedCore } from './core.js';
import { setUpLessonTools } from './lessontools.js';
import { composePicture } from './savepicture.js';
import { followLink, link, openLink } from './link.js';
import { drawn, mirror, paintBoxes, setUpMirror, shown, timers } from './mirror.js';
import { delay, fetchLater, onScreen, pause, picturesIn, setFiles, showPicture } from './pictures.js';
import { arrangement, css, dev, drawBevel, els, fit as fitStage, font, frame, paint, place, s,
         setUp, sizeCanvas, stage } from './stage.js';
import { chooseLanguage, naturalSize, touchScreen, wantedLanguages } from './view.js';

const fromPage = (id) => JSON.parse(document.getElementById(id)?.textContent ?? 'null');
// The files the page loads, carried inside it when it is one file to open
// from disk: each file's path mapped to its contents as a data URL (the
// module as plain base64). The served page fetches them, under the names the
// build gave them (each with its content's hash, so browsers may keep them).
const carried = fromPage('kov-files');
const start = fromPage('kov-start');
const fileUrl = (path) => carried?.[path] ?? start.names?.[path] ?? path;

// How long the module waits for the first frame's pictures and faces to be in
// and on the screen.
const FIRST_FRAME_WITHIN = 3000;

// The language: ?lang=<tag> first (cs, en, sk, de, uk or pl), then the
// browser's languages; the first of them the simulation speaks, Czech if
// none. The module is told the very language the first frame is drawn in.
const language = chooseLanguage(wantedLanguages(), start.languages);
document.documentElement.lang = language;

let core = recordedCore(start, language);
const fixed = core.fixed();
setUp(document.getElementById('stage'), fixed);
setFiles(fileUrl);
const natural = naturalSize();
const touch = touchScreen();
// What was pressed before the module took over, done once it has.
const pending = [];
// The browser window's size; read anew when it changes.
const windowSize = { width: innerWidth, height: innerHeight };

// A handler of the simulation, and the page brought into line with it.
function run(handler) {
    if (!core.live) {
        pending.push(handler);
        return;
    }
    core.act(handler);
    show();
}

function setPosition(p) {
    core.setPosition(p);
    show();
}

// The lesson menu, once the module has taken over.
let tools = null;

// The page and its address brought into line with the core, with the
// labels, the explanations and the lesson menu.
function show() {
    const state = core.state();
    mirror(core, state);
    followLink(core);
    if (tools) {
        showBandLabels(link.labels, state);
        if (showCaptions(link.explanations, state)) {
            fit();
        }
        tools.show(state);
    }
}

// The page builds itself a step at a time, so that the browser's thread is
// never held long (a tap or a frame waits for no step longer than a moment on
// a slow phone); the stage is shown once every control is in place, so no
// frame shows it half built.
stage.hidden = true;
const built = build({ act: run, setPosition, descriptions: document.getElementById('descriptions') });
setUpMirror(built, run, document.getElementById('announcer'));
setUpCaptions(document.getElementById('captions'));
const bar = fixed.controls.findIndex((row) => row.kind === KIND.SCROLL_BAR);

// The arrangement for the window's shape and pointer, its scale, and every
// element's place, size, picture and font.
function arrange() {
    const room = { width: windowSize.width, height: windowSize.height - captionsHeight() };
    fitStage(room, { touch: touch.matches, natural });
    fixed.controls.forEach((row, i) => {
        place(i);
        if (row.kind === KIND.IMAGE && row.file) {
            showPicture(i);
        } else if (row.kind === KIND.PAINT_BOX) {
            sizeCanvas(els[i], i);
        } else if (row.kind === KIND.LABEL || row.kind === KIND.BUTTON) {
            els[i].style.font = font(i);
        }
    });
    built.voltage.layout(frame(bar), { touch: arrangement.forTouch, s, dev, css });
}

function drawBevels() {
    fixed.controls.forEach((row, i) => {
        if (row.kind === KIND.PANEL && row.bevel.length > 0) {
            drawBevel(i);
        }
    });
}

function paintAll() {
    for (const [box, i] of paintBoxes) {
        paint(core, box, i);
    }
}

// Places every element on device pixels and redraws what is drawn in device pixels.
function fit() {
    arrange();
    drawBevels();
    paintAll();
    fitBandLabels();
    placeMenu();
}

// The lesson menu's button lies where the simulation leaves room for it,
// the free side nearest the thumb: below the stage, else beside it (right,
// then left), else over the stage's bottom-right corner; always above the
// explanations.
const MENU_ROOM = 52;
function placeMenu() {
    if (!tools) {
        return;
    }
    const nav = document.getElementById('lesson');
    // Where fit() put the stage, read from its style, not from a layout.
    const [left, top, width, height] = ['left', 'top', 'width', 'height']
        .map((side) => parseFloat(stage.style[side]));
    const box = { left, right: left + width, bottom: top + height };
    const bottom = captionsHeight();
    const free = {
        below: windowSize.height - bottom - box.bottom,
        right: windowSize.width - box.right,
        left: box.left,
    };
    const where = Object.keys(free).find((side) => free[side] >= MENU_ROOM) ?? 'over';
    nav.dataset.place = where;
    nav.style.bottom = `${bottom + 4}px`;
    nav.style.left = where === 'left' ? '4px' : '';
    nav.style.right = where === 'left' ? '' : '4px';
}

// Fits again when the window or its device pixel ratio changes (zoom, or a
// move to another screen); the media query holds only for the current ratio.
function watchRatio() {
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener(
        'change', () => { fit(); watchRatio(); }, { once: true });
}

// Fonts and the pictures in view are in before the page says it is ready, so
// its first look is already the right one.
async function loaded() {
    const texts = fixed.controls.map((row) => row.text).join('');
    const fonts = new Set(fixed.controls.map((row, i) => i)
        .filter((i) => [KIND.LABEL, KIND.BUTTON].includes(fixed.controls[i].kind))
        .map(font));
    await Promise.all([...fonts].map((f) => document.fonts.load(f, texts)));
    await picturesIn({ shownOnly: true });
}

// Ends the page's task as pause() does, but where the browser can
// (scheduler.yield), the page goes on ahead of the other tasks that wait.
const nextStep = () => globalThis.scheduler?.yield?.() ?? pause();

// For tools and tests that hold the page to the simulation: the state view
// the page shows now and the fixed view it was built from; a tick of timer
// 1 or 2 now, if the page runs it (false if not), so that a test not about
// time need not wait for the clock.
stage.kovState = () => shown;
stage.kovFixed = () => fixed;
stage.kovTick = (n) => {
    if (!timers[n - 1]?.enabled) {
        return false;
    }
    run(TIMER_HANDLERS[n - 1]);
    return true;
};
// For tools that measure the page: the bytes of the module's memory (none
// before the module has taken over).
stage.kovMemory = () => core.memory();
// For tests of saved pictures: the picture a save would write now, as a PNG
// data address, with its file name.
stage.kovPicture = (bandDiagram) => {
    const canvas = composePicture(core, { bandDiagram, state: core.state(), explanations: link.explanations });
    return { name: core.pictureName(bandDiagram), url: canvas.toDataURL('image/png'),
             width: canvas.width, height: canvas.height, labels: Boolean(bandLabelsShown()) };
};

// The simulation's module: fetched beside the page, or carried inside the one file.
async function loadModule() {
    const url = (path) => new URL(fileUrl(path), location.href).href;
    const createKov = carried ? globalThis.kovCreate : (await import(url('kov.js'))).default;
    return createKov(carried
        ? { wasmBinary: Uint8Array.from(atob(carried['kov.wasm']), (c) => c.charCodeAt(0)) }
        : { locateFile: url });
}

// The module takes over from the recorded start, in the language the first
// frame was drawn in, and opens the moment the address carries (until then
// the page shows the start, as it would with no moment asked for). The
// paint boxes are redrawn by the core itself, and whatever was pressed
// meanwhile is done once the page mirrors the module.
async function takeOver() {
    const live = moduleCore(await loadModule());
    live.setLanguage(language);
    live.create();
    openLink(live);
    // Under the browser's wish for less motion the current waits for the learner.
    const lessMotion = matchMedia('(prefers-reduced-motion: reduce)');
    live.setReducedMotion(lessMotion.matches);
    lessMotion.addEventListener('change', () => {
        core.setReducedMotion(lessMotion.matches);
        show();
    });
    core = live;
    setUpBandLabels(live.fixed().bandLegend);
    tools = setUpLessonTools({
        nav: document.getElementById('lesson'), core: () => core, show, touch,
        announce: (text) => { document.getElementById('announcer').textContent = text; },
    });
    placeMenu();
    // A step at a time, so that a press or a frame never waits long for the page.
    await pause();
    for (const [box, i] of paintBoxes) {
        paint(core, box, i);
        await pause();
    }
    // What is drawn now is the module's: the mirror need not draw it again.
    const state = core.state();
    drawn(state);
    show();
    for (const handler of pending.splice(0)) {
        run(handler);
    }
}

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
for (const part of [arrange, drawBevels, paintAll, () => mirror(core, core.state())]) {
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
await Promise.race([onScreen(windowSize), within]);
await takeOver();
await firstFrame;
stage.dataset.ready = '1';
await fetchLater();
// Offline use: once every picture is in, the worker stores what this page
// has loaded. A page that carries its files has nothing to store.
if (!carried && 'serviceWorker' in navigator) {
    picturesIn({ shownOnly: false })
        .then(() => navigator.serviceWorker.register('sw.js'))
        .then(() => navigator.serviceWorker.ready)
        .then((registration) => registration.active.postMessage(
            performance.getEntriesByType('resource').map((entry) => entry.name)))
        .catch(() => {});
}
