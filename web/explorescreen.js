// The Explore screen on the page, built once from the core's fixed view and
// brought into line with its view after every call (control/exploreview.h):
// the arrangement the core chooses for the window's shape and pointer, each
// part placed by its rectangle and the whole scaled uniformly to the window;
// the controls, the read-outs and the verdict, the four pictures, the
// explanations while they are on, the formation's clock, and what a screen
// reader should hear. The screen's rules are all the core's: the page turns a
// change of a control, a tick or a tool into a call and shows what follows.
import { buildControls } from './explorecontrols.js';
import { setUpPictures } from './explorepictures.js';
import { setRuns } from './markedtext.js';
import { fitScale } from './view.js';

// The parts, by the names the core gives them (ExplorePart).
export const PARTS = ['before', 'bands', 'carriers', 'characteristic', 'controls', 'readOuts'];

function readOuts(parent) {
    const verdict = document.createElement('p');
    verdict.className = 'explore-verdict';
    const list = document.createElement('dl');
    parent.append(verdict, list);
    const rows = new Map();
    let verdictShown = null;
    return (view) => {
        // Only what changed is set: each text set anew is laid out anew.
        const verdictNow = JSON.stringify(view.verdictRuns);
        if (verdictShown !== verdictNow) {
            verdictShown = verdictNow;
            setRuns(verdict, view.verdictRuns);
        }
        for (const readOut of view.readOuts) {
            if (!rows.has(readOut.id)) {
                const row = document.createElement('div');
                row.dataset.readOut = readOut.id;
                const name = document.createElement('dt');
                const value = document.createElement('dd');
                // Read as one: the name and the value as the core says them aloud.
                name.setAttribute('aria-hidden', 'true');
                value.setAttribute('aria-hidden', 'true');
                const said = document.createElement('span');
                said.className = 'visually-hidden';
                row.append(name, value, said);
                list.append(row);
                rows.set(readOut.id, { name, value, said });
            }
            const row = rows.get(readOut.id);
            const name = JSON.stringify(readOut.name);
            if (row.shownName !== name) {
                row.shownName = name;
                setRuns(row.name, readOut.name);
            }
            if (row.value.textContent !== readOut.value) {
                row.value.textContent = readOut.value;
            }
            if (row.said.textContent !== readOut.accessibleText) {
                row.said.textContent = readOut.accessibleText;
            }
        }
    };
}

// The explanations in the lesson's letters, normal or large, enlarged as
// the screen's own text is from its smallest (`grown()`), as the lesson's
// are with the simulation on a large screen.
function captions(parent, heights, grown) {
    let shown = null;
    return (view) => {
        const size = `${heights[view.switches.largeCaptions ? 1 : 0] * grown()}px`;
        const now = JSON.stringify([view.captions, size]);
        if (now === shown) {
            return;
        }
        shown = now;
        parent.hidden = view.captions.length === 0;
        parent.style.fontSize = size;
        parent.replaceChildren(...view.captions.map(({ name, runs }) => {
            const p = document.createElement('p');
            const b = document.createElement('b');
            b.textContent = `${name}: `;
            const words = document.createElement('span');
            setRuns(words, runs);
            p.append(b, words);
            return p;
        }));
    };
}

// The screen's clock: the view's timer, run while the page is in view, as
// the lesson's timers are (mirror.js): a page out of sight fires no tick and
// goes on from the tick it had reached when it is shown again.
function clock(tick) {
    let timer = { enabled: false, interval: 0 };
    let id = 0;
    const run = () => {
        clearInterval(id);
        id = timer.enabled && !document.hidden ? setInterval(tick, timer.interval) : 0;
    };
    document.addEventListener('visibilitychange', run);
    return (next) => {
        if (next.enabled !== timer.enabled || next.interval !== timer.interval) {
            timer = { ...next };
            run();
        }
    };
}

// Builds the screen into `element` over `core` (explorecore.js): `announce`
// tells a screen reader, `touch` is whether the screen is worked by touch,
// `room()` the window's part the screen is fitted into ({ width, height }),
// `shown(view)` is told of every view shown (the lesson menu, the link).
// Returns { show(), fit(), view() }.
export function buildExploreScreen(element, core, { announce, captionHeights, touch, room, shown }) {
    const fixed = core.fixed();
    element.setAttribute('aria-label', fixed.name);
    const holders = new Map(PARTS.map((part) => {
        const holder = document.createElement('div');
        holder.id = `explore-${part}`;
        holder.className = 'explore-part';
        holder.dataset.part = part;
        return [part, holder];
    }));
    const captionBox = document.createElement('div');
    captionBox.id = 'explore-captions';
    captionBox.hidden = true;
    // The arrangement's sheet, which scrolls in the screen where it is taller
    // than the screen's fold. In reading order: the settings and the verdict
    // first, then the pictures.
    const sheet = document.createElement('div');
    sheet.className = 'explore-sheet';
    sheet.append(...['controls', 'readOuts', 'before', 'bands', 'carriers', 'characteristic']
        .map((part) => holders.get(part)), captionBox);
    element.append(sheet);

    let view = core.view();
    let arrangement = view.arrangement;
    let scale = 1;
    const act = (call) => {
        if (call() !== false) {
            show();
        }
    };
    const showControls = buildControls(holders.get('controls'), view, {
        choose: (id, value) => act(() => core.choose(id, value)),
        press: () => act(() => core.pressStart()),
    });
    const showReadOuts = readOuts(holders.get('readOuts'));
    let grown = 1;
    const showCaptions = captions(captionBox, captionHeights, () => grown);
    const showPictures = setUpPictures(new Map(PARTS.map((part) => [part, holders.get(part)])));
    const runClock = clock(() => act(() => core.tick()));

    let explained = false;

    function show() {
        view = core.view();
        if (view.switches.explanations !== explained) {
            explained = view.switches.explanations;
            fit();
            return;
        }
        showControls(view);
        showReadOuts(view);
        showCaptions(view);
        showPictures(view, scale, devicePixelRatio);
        runClock(view.timer);
        element.dataset.formed = view.formed ? '1' : '0';
        if (view.announcement) {
            announce(view.announcement);
        }
        shown(view);
    }

    // The arrangement the core chooses for the window's size and pointer,
    // and every part placed by its rectangle at the scale that fits the
    // window, on device pixels; the text at the arrangement's height at that
    // scale, never below the core's smallest.
    function fit() {
        const { width, height: full } = room();
        const hasRoom = (a) => a.captions.width > 0 && a.captions.height > 0;
        arrangement = core.fit(width, full, touch.matches);
        // Explanations below a mouse's arrangement leave it less of the
        // window: the arrangement is the one for what is left.
        const under = (a) => explained && !hasRoom(a) && !a.forTouch;
        if (under(fixed.arrangements[arrangement])) {
            arrangement = core.fit(width, Math.round(full * (1 - fixed.captionsBelow)), touch.matches);
        }
        const given = fixed.arrangements[arrangement];
        const ratio = devicePixelRatio;
        const below = !hasRoom(given);
        const height = under(given) ? full * (1 - fixed.captionsBelow) : full;
        // A phone's arrangement is taller than its screen: its width fits the
        // screen, and what lies above its fold fits the screen's height; the
        // page scrolls to the rest.
        scale = fitScale({ width: given.width, height: given.fold }, width, height, false);
        // Explanations below take no more than leaves the arrangement's text
        // at its smallest: the page scrolls to the rest of them.
        if (under(given)) {
            const whole = fitScale({ width: given.width, height: given.fold }, width, full, false);
            scale = Math.max(scale, Math.min(whole, fixed.smallestText / given.textHeight));
        }
        const device = (v) => Math.round(v * scale * ratio) / ratio;
        const left = Math.max(0, device((width / scale - given.width) / 2));
        // It scrolls only where the arrangement goes on below its fold, or
        // where the explanations below it need the room.
        const scrolls = given.fold < given.height || (explained && below);
        Object.assign(element.style, { width: `${width}px`, height: `${full}px`,
                                       overflowY: scrolls ? 'auto' : 'hidden' });
        Object.assign(sheet.style, {
            left: `${left}px`, width: `${device(given.width)}px`, height: `${device(given.height)}px`,
        });
        const text = Math.max(fixed.smallestText, given.textHeight * scale);
        element.style.setProperty('--text', `${text}px`);
        grown = text / fixed.smallestText;
        element.dataset.arrangement = given.name;
        element.dataset.touch = given.forTouch ? '1' : '0';
        PARTS.forEach((part) => {
            const r = given.parts[part];
            const holder = holders.get(part);
            holder.hidden = !(r.width > 0 && r.height > 0);
            Object.assign(holder.style, {
                left: `${device(r.left)}px`, top: `${device(r.top)}px`,
                width: `${device(r.width)}px`, height: `${device(r.height)}px`,
            });
        });
        const c = given.captions;
        captionBox.classList.toggle('explore-below', !(c.width > 0 && c.height > 0));
        if (c.width > 0 && c.height > 0) {
            Object.assign(captionBox.style, {
                left: `${device(c.left)}px`, top: `${device(c.top)}px`,
                width: `${device(c.width)}px`, height: `${device(c.height)}px`,
            });
        } else {
            Object.assign(captionBox.style, {
                left: '0px', top: `${device(given.height)}px`, width: `${device(given.width)}px`,
                height: given.forTouch ? '' : `${Math.max(0, full - device(given.height))}px`,
            });
        }
        show();
    }

    return { show, fit, view: () => view, act };
}
