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
import { build } from './build.js';
import { KIND, TIMER_HANDLERS, recordedCore } from './core.js';
import { drawn, mirror, paintBoxes, setUpMirror, shown, timers } from './mirror.js';
import { delay, fetchLater, onScreen, picturesIn, setFiles, showPicture, yieldTask } from './pictures.js';
import * as stageModule from './stage.js';
import { arrangement, css, drawBevel, els, fit as fitStage, font, frame, paint, place, scale,
         setUp, sizeCanvas, stage, toDevice } from './stage.js';
import { choiceHere, siteName, touchScreen } from './view.js';

const fromPage = (id) => JSON.parse(document.getElementById(id)?.textContent ?? 'null');
// The files the page loads, carried inside it when it is one file to open
// from disk: each file's path mapped to its contents as a data URL (the
// module as plain base64). The served page fetches them, under the names the
// build gave them (each with its content's hash, so browsers may keep them,
// which the start records).
const carried = fromPage('kov-files');
const start = fromPage('kov-start');
const fileUrl = (path) => carried?.[path] ?? siteName(start.names, path);

// How long the module waits for the first frame's pictures and faces to be in
// and on the screen.
const FIRST_FRAME_WITHIN = 3000;

// The language and the natural size, as the core reads the address and the
// browser's languages (view.js): ?lang=<tag> first, then the browser's
// languages. The module is told the very language the first frame is drawn
// in, and reads the same natural size from the same address (link.js).
const { language, natural } = choiceHere(start);
document.documentElement.lang = language;

let core = recordedCore(start, language);
const fixed = core.fixed();
setUp(document.getElementById('stage'), fixed);
setFiles(fileUrl, start.names);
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

// The lesson's tools (lessontools.js), once the module has taken over.
let tools = null;

// The page brought into line with the core; once the module has taken
// over, with the address, the labels, the explanations and the lesson menu.
function show() {
    const state = core.state();
    mirror(core, state);
    if (tools?.show(state)) {
        fit();
    }
}

// The page builds itself a step at a time, so that the browser's thread is
// never held long (a tap or a frame waits for no step longer than a moment on
// a slow phone); the stage is shown once every control is in place, so no
// frame shows it half built.
stage.hidden = true;
const built = build({ act: run, setPosition, descriptions: document.getElementById('descriptions') });
setUpMirror(built, run, document.getElementById('announcer'));
const bar = fixed.controls.findIndex((row) => row.kind === KIND.SCROLL_BAR);

// The arrangement for the window's shape and pointer, its scale, and every
// element's place, size, picture and font.
function arrange() {
    const options = { touch: touch.matches, natural };
    fitStage(tools?.room(windowSize, options) ?? windowSize, options);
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
    built.voltage.layout(frame(bar), { touch: arrangement.forTouch, scale, toDevice, css });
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
    tools?.fit(windowSize);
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

// Ends the page's task as yieldTask() does, but where the browser can
// (scheduler.yield), the page goes on ahead of the other tasks that wait.
const nextStep = () => globalThis.scheduler?.yield?.() ?? yieldTask();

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


// The simulation's module: fetched beside the page, or carried inside the one file.
async function loadModule() {
    const url = (path) => new URL(fileUrl(path), location.href).href;
    const createKov = carried ? globalThis.kovCreate : (await import(url('kov.js'))).default;
    return createKov(carried
        ? { wasmBinary: Uint8Array.from(atob(carried['kov.wasm']), (c) => c.charCodeAt(0)) }
        : { locateFile: url });
}

// The lesson's tools and their style, the module's wrapper (core.js's
// moduleCore) and the Explore screen (explore.js), which the first frame
// does not need: fetched beside the page, or carried inside the one file.
async function loadTools() {
    if (!carried) {
        const url = (path) => new URL(fileUrl(path), location.href).href;
        await Promise.all([import(url('tools.js')), import(url('explore.js'))]);
        await Promise.all([globalThis.kovTools.loadStyle(fileUrl('tools.css')), kovExplore.styled]);
    }
    return globalThis.kovTools;
}

// The module takes over from the recorded start, in the language the first
// frame was drawn in, with the lesson's tools, which open the moment the
// address carries (until then the page shows the start, as it would with no
// moment asked for). The paint boxes are redrawn by the core itself, and
// whatever was pressed meanwhile is done once the page mirrors the module.
async function takeOver() {
    const [M, { setUpLessonTools, moduleCore }] = await Promise.all([loadModule(), loadTools()]);
    const live = moduleCore(M);
    live.setLanguage(language);
    live.create();
    core = live;
    // The voltage control's texts, which the recorded start leaves out but
    // for the one it shows, complete the fixed view the page was built from.
    fixed.voltageTexts = live.fixed().voltageTexts;
    tools = setUpLessonTools({
        nav: document.getElementById('lesson'), captions: document.getElementById('captions'),
        stage: stageModule, KIND, voltage: built.voltage, core: () => core, show, touch,
        announce: (text) => { document.getElementById('announcer').textContent = text; },
    });
    tools.fit(windowSize);
    // The screen switch beside the lesson menu, and the Explore screen where
    // the address asks for it, before the lesson writes its link.
    kovExplore.setUp({ M, show, fit, touch, lesson: live.fixed() });
    // A step at a time, so that a press or a frame never waits long for the page.
    await yieldTask();
    for (const [box, i] of paintBoxes) {
        paint(core, box, i);
        await yieldTask();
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
