// Brings every element into line with a state view of the simulation: the
// frames, the texts, the voltage control, the timers, the paint boxes the
// core asked to repaint, the pictures' descriptions, what a screen reader is
// told of the change and the order it reads the parts in. Touches only what
// changed since the state shown before.
import { PAINT_BOXES, TIMER_HANDLERS } from './core.js';
import { pictureShown } from './pictures.js';
import { els, fixed, frames, move, paint, stage } from './stage.js';

// The state view shown now.
export let shown = null;
// Each paint box by number, with its layout index.
export let paintBoxes = [];
// Timer1 and Timer2 as the page runs them: { enabled, interval, id }.
export const timers = TIMER_HANDLERS.map(() => ({}));

let voltage = null, holders = null, run = null, announcer = null;
let label1 = -1, button1 = -1;
const texts = new Map();
const repaints = new Map();

// `built` is what build() made; `tick(handler)` runs a timer's handler;
// `liveRegion` is where the announcements go.
export function setUpMirror(built, tick, liveRegion) {
    ({ voltage, holders } = built);
    run = tick;
    announcer = liveRegion;
    const index = (name) => fixed.controls.findIndex((row) => row.name === name);
    label1 = index('Label1');
    button1 = index('Button1');
    paintBoxes = PAINT_BOXES.map((box) => [box, index(`PaintBox${box}`)]);
}

// The page brought into line with `state`, a state view of `core`: where the
// core says what changed since it last mirrored (takeChanges), only that.
export function mirror(core, state) {
    shown = state;
    const changes = core.takeChanges?.() ?? null;
    const changed = (name) => changes === null || changes.members.has(name);
    for (const i of changes === null ? state.frames.keys() : changes.frames) {
        mirrorFrame(i, state.frames[i]);
    }
    setText(label1, state.label1);
    setText(button1, state.button1);
    const { position, enabled } = state.scrollBar;
    voltage.show(position, fixed.voltageTexts[position - fixed.scrollMin]);
    voltage.setEnabled(enabled);
    state.timers.forEach((timer, n) => mirrorTimer(n, timer, core.live));
    for (const [box, i] of paintBoxes) {
        const count = state.repaints[box - 1];
        if (repaints.get(box) !== count) {
            repaints.set(box, count);
            paint(core, box, i);
        }
    }
    if (changed('descriptions')) {
        mirrorDescriptions(state);
    }
    announce(state);
    if (changed('readingOrder')) {
        mirrorReadingOrder(state);
    }
}

function mirrorFrame(i, { left, top, visible }) {
    const was = frames[i];
    if (left !== was.left || top !== was.top) {
        Object.assign(was, { left, top });
        move(i);
    }
    if (visible !== was.visible) {
        was.visible = visible;
        els[i].hidden = !visible;
        if (visible) {
            pictureShown(i);
        }
    }
}

// The paint boxes as they are drawn now need no repaint for `state`.
export function drawn(state) {
    for (const [box] of paintBoxes) {
        repaints.set(box, state.repaints[box - 1]);
    }
}

function setText(i, value) {
    if (texts.get(i) !== value) {
        texts.set(i, value);
        els[i].textContent = value;
    }
}

// A timer runs while the state has it enabled and the page is in view; a
// new interval restarts it. Only the module's simulation moves: the
// recorded start keeps still.
function mirrorTimer(n, { enabled: on, interval }, live) {
    const enabled = on && live;
    const timer = timers[n];
    if (timer.enabled === enabled && timer.interval === interval) {
        return;
    }
    Object.assign(timer, { enabled, interval });
    runClock(n);
}

// The page's clock of timer n, running as the timer says while the page is
// in view. A page out of sight (another tab or app in front, the window
// minimised) holds its clocks, so nothing of the simulation runs unseen:
// browsers would otherwise fire a hidden page's timers at their own,
// slower pace and the formation would be found half done or over. Shown
// again, each clock starts afresh at its interval, so the simulation goes on
// from the tick it had reached: no tick lost, none run twice, and none
// fired at once to catch up; the formation resumes where it was, the current
// flows on. The core's state is not touched: its timers stay enabled.
function runClock(n) {
    const timer = timers[n];
    clearInterval(timer.id);
    const handler = TIMER_HANDLERS[n];
    timer.id = timer.enabled && !document.hidden
        ? setInterval(() => run(handler), timer.interval) : 0;
}

document.addEventListener('visibilitychange', () => timers.forEach((timer, n) => runClock(n)));

// Each picture's description follows the simulation.
function mirrorDescriptions({ descriptions }) {
    for (const [i, holder] of holders) {
        if (holder.textContent !== descriptions[i]) {
            holder.textContent = descriptions[i];
        }
    }
}

// A screen reader hears what the core says is news, in the core's words.
function announce({ announce: news, announcement }) {
    if (news.length > 0) {
        announcer.textContent = announcement;
    }
}

// Screen readers take the parts in the desktop's reading order (band
// diagram, controls, circuit, characteristic, the graph shown), not in the
// order they are stacked on the screen.
function mirrorReadingOrder({ readingOrder }) {
    const order = readingOrder.map((i) => fixed.controls[i].name).join(' ');
    if (stage.getAttribute('aria-owns') !== order) {
        stage.setAttribute('aria-owns', order);
    }
}
