// What the page asks of the simulation: the fixed view once, the state view
// after each handler (the module hands over only what changed in it, and
// says what that was, so that the mirror touches only that), and a paint
// box's drawing, all as the core makes them (control/view.h,
// control/viewdelta.h). Two sources give the same answers:
//  - the module itself, once it has arrived (moduleCore);
//  - the record of its start, which the build takes from the same module and
//    writes into the page (recordStart), so that the first frame is drawn
//    before the module has arrived (recordedCore).
// The page's script does not know which one answers. Nothing here decides
// anything about the simulation.

import { PICTURE_RATIOS, pictureRatio } from './view.js';

// The kinds of control and their roles, by the names the views give them.
export const KIND = {
    IMAGE: 'image', PAINT_BOX: 'paintBox', LABEL: 'label', PANEL: 'panel', BUTTON: 'button',
    SCROLL_BAR: 'scrollBar',
};
export const ROLE = {
    NONE: 'none', GROUP: 'group', IMAGE: 'image', BUTTON: 'button', READ_OUT: 'readOut',
    SLIDER: 'slider',
};
// The paint boxes by number, and the handler of each timer, Timer1 first.
export const PAINT_BOXES = [1, 2];
export const TIMER_HANDLERS = ['timer1_timer', 'timer2_timer'];

// How a text crosses the module's memory: `json(ptr)` reads the JSON at
// `ptr` as plain values; `withString(text, use)` calls `use` with a copy of
// `text` in the module's memory, as UTF-8, freed afterwards.
export function moduleTexts(M) {
    return {
        json: (ptr) => JSON.parse(M.UTF8ToString(ptr)),
        withString: (text, use) => {
            const bytes = new TextEncoder().encode(text + '\0');
            const ptr = M._malloc(bytes.length);
            M.HEAPU8.set(bytes, ptr);
            try {
                return use(ptr);
            } finally {
                M._free(ptr);
            }
        },
    };
}

// The module, wrapped: every answer copied out of its memory into plain values.
export function moduleCore(M) {
    const { json, withString } = moduleTexts(M);
    let session = 0;
    // The fixed view, made once for each language: it never changes while
    // the page runs, and every caller shares it.
    let fixedView = null;
    // The state view as the module last handed it over, kept up to date with
    // each change it hands over after the first, and what changed since the
    // mirror last took it ({ frames: layout indices, members: names }; null
    // for everything).
    let view = null;
    let changed = null;
    // The state's change since it was handed over last (kov_state_change),
    // applied to the state held.
    const takeChange = () => {
        const at = M._kov_state_change(session) >> 2;
        const text = M.HEAP32[at], count = M.HEAP32[at + 1];
        if (count > 0) {
            view.frames = view.frames.slice();
        }
        for (let n = 0, i = at + 2; n < count; n += 1, i += 4) {
            const index = M.HEAP32[i];
            view.frames[index] = {
                left: M.HEAP32[i + 1], top: M.HEAP32[i + 2], visible: M.HEAP32[i + 3] === 1,
            };
            changed?.frames.add(index);
        }
        if (text !== 0) {
            const members = json(text);
            Object.assign(view, members);
            for (const name of Object.keys(members)) {
                changed?.members.add(name);
            }
        }
    };
    return {
        live: true,
        // The language every text is made in from now on, by its tag as the
        // fixed view lists it; before the session is created.
        setLanguage(tag) {
            fixedView = null;
            return withString(tag, (ptr) => M._kov_set_language(ptr));
        },
        fixed: () => (fixedView ??= json(M._kov_fixed_view())),
        // The simulation shown; made once.
        create() {
            session = M._kov_create();
            view = null;
            changed = null;
        },
        // The state now, with what changed since the state handed out before,
        // and the words a screen reader hears of it (`announcement`). Each
        // call gives an object of its own; what did not change is shared.
        state() {
            if (view === null) {
                view = json(M._kov_state_view(session));
            } else {
                takeChange();
            }
            return { ...view };
        },
        // What changed in the states handed out since the last call, for
        // the mirror to touch only that: { frames, members } (Sets of layout
        // indices and of the state's member names), or null for everything.
        takeChanges() {
            const taken = changed;
            changed = { frames: new Set(), members: new Set() };
            return taken;
        },
        // The handlers: 'button1_click', 'timer1_timer', 'timer2_timer'.
        act: (handler) => M[`_kov_${handler}`](session),
        setPosition: (p) => M._kov_set_scroll_position(session, p),
        // The pace, as the session keeps it (control/session.h).
        setPaused: (on) => M._kov_set_paused(session, on ? 1 : 0),
        step: (direction) => M._kov_step(session, direction),
        setSlowdown: (factor) => M._kov_set_slowdown(session, factor),
        setReducedMotion: (on) => M._kov_set_reduced_motion(session, on ? 1 : 0),
        // The learner's switches, which the state follows (its band overlay,
        // its captions, its tools): 'labels', 'explanations', 'fullScreen',
        // 'largeCaptions'.
        setSwitch: (name, on) => M._kov_set_switch(
            session, ['labels', 'explanations', 'fullScreen', 'largeCaptions'].indexOf(name),
            on ? 1 : 0),
        // The contact formed at scroll position `step`, as a link opens it.
        openAt: (step) => M._kov_open_at(session, step),
        // What an address's query asks for: { voltageStep, labels,
        // explanations, language, naturalSize, problems }.
        readMoment: (query) => withString(query, (ptr) => json(M._kov_read_moment(ptr))),
        // The rules by which the page reads its address and the browser's
        // languages before the module is there (view.js), as their data.
        rules: () => json(M._kov_reading_rules()),
        // The query that opens the simulation as it stands with these switches.
        momentQuery: ({ labels, explanations, largeCaptions, language, naturalSize }) =>
            withString(language ?? '', (ptr) => M.UTF8ToString(M._kov_moment_query(
                session, labels ? 1 : 0, explanations ? 1 : 0, largeCaptions ? 1 : 0, ptr,
                naturalSize ? 1 : 0))),
        // The file name a saved picture of the simulation, or of the band
        // diagram alone, is offered under.
        pictureName: (bandDiagram) => M.UTF8ToString(M._kov_picture_name(session, bandDiagram ? 1 : 0)),
        // The line under that picture, which says the moment it shows.
        pictureLine: (bandDiagram) => M.UTF8ToString(M._kov_picture_line(session, bandDiagram ? 1 : 0)),
        // A paint box drawn onto device pixels: rectangles (left, top, width,
        // height, rgb), `scale` device pixels per pixel, its corner at (x, y).
        paint(box, scale, x, y) {
            const at = M._kov_paint(session, box, scale, x, y) >> 2;
            return M.HEAP32.slice(at + 1, at + 1 + 5 * M.HEAP32[at]);
        },
        memory: () => M.HEAPU8.buffer.byteLength,
    };
}

// What the first frame does not show is left out of the start it records,
// and the module gives it when it takes over (lessontools.js):
// the labels the core places beside the band diagram's lines and their
// legend (off at the start), every caption the explanations can show and
// where they show (off at the start too), the paused mark, the keys of the
// controls and the voltage control's hint, the lesson menu and the pace it shows (built
// once the module has taken over), what a screen reader hears of the change
// (the first state is no news), and the words of the pictures the first
// frame does not show, which no one reads until they are shown, by which
// time the module has taken over. In six languages, they would cost the page
// its first round trip.
const NOT_SHOWN = {
    fixed: ['bandLabelStyle', 'lessonTools', 'captionPlaces', 'captionRooms', 'pausedMark',
            'controlKeys', 'captionHeights'],
    state: ['bandOverlay', 'captions', 'voltageHint', 'labels', 'explanations', 'fullScreen',
            'largeCaptions', 'tools', 'paused', 'slowdown', 'reducedMotion', 'canStepForward',
            'canStepBack', 'announcement'],
};

export function firstFrameOf({ fixed, state }) {
    const shown = (view, names) =>
        Object.fromEntries(Object.entries(view).filter(([name]) => !names.includes(name)));
    return {
        // The page's description is for search engines and link previews,
        // which read the address's own page: the module gives the others.
        fixed: {
            ...shown(fixed, NOT_SHOWN.fixed),
            // What a control says of itself beside its value: the voltage
            // control, disabled at the start.
            controls: fixed.controls.map((row) => shown(row, ['accessibleDescription'])),
            window: shown(fixed.window, ['description']),
            // The voltage control stands at the start's position until the
            // module has taken over and given every text.
            voltageTexts: fixed.voltageTexts.map((text, i) =>
                (i === state.scrollBar.position - fixed.scrollMin ? text : '')),
        },
        state: {
            ...shown(state, NOT_SHOWN.state),
            descriptions: state.descriptions.map((words, i) => (state.frames[i].visible ? words : '')),
        },
    };
}

// The page's start as the module gives it, taken by the build: in every
// language the core speaks, the fixed view and the first state as the first
// frame shows them; the paint boxes as the core draws them at the start,
// onto the device pixels of a screen of each ratio the pictures are drawn
// for, the box's corner on a device pixel (for each box, [ratio, rectangles]
// for each ratio); and the core's rules for what the page decides before
// the module is there.
export function recordStart(core) {
    const { languages } = core.fixed();
    const views = {};
    let description = '';
    for (const tag of languages) {
        core.setLanguage(tag);
        core.create();
        const fixed = core.fixed();
        // The page as served describes itself in the first language.
        description ||= fixed.window.description;
        views[tag] = firstFrameOf({ fixed, state: core.state() });
    }
    const paints = PAINT_BOXES.map((box) => [box, PICTURE_RATIOS.map((ratio) =>
        [ratio, Array.from(core.paint(box, ratio, 0, 0))])]);
    return { languages, views, paints, description, rules: core.rules() };
}

// A recorded drawing of a paint box at `scale` device pixels per pixel, its
// corner at device (x, y): the recording a picture would be taken at for that
// scale, its edges carried to the nearest device pixel. At the very ratio,
// with the corner on a device pixel, it is what the core draws there; at any
// other scale, within a device pixel of it, as a picture shown at that scale.
function recordedPaint(drawings, scale, x, y) {
    const ratio = pictureRatio(scale, 1), rects = drawings.get(ratio);
    const to = (v, offset) => Math.round((v * scale) / ratio + offset);
    const out = [];
    for (let r = 0; r < rects.length; r += 5) {
        const left = to(rects[r], x), top = to(rects[r + 1], y);
        const right = to(rects[r] + rects[r + 2], x), bottom = to(rects[r + 1] + rects[r + 3], y);
        out.push(left, top, Math.max(1, right - left), Math.max(1, bottom - top), rects[r + 4]);
    }
    return out;
}

// The recorded start in one language, answering as the module would before
// anything happened. Its paint boxes are the core's own drawings at the
// start, recorded at each picture ratio; the module draws them anew onto the
// screen's device pixels when it takes over.
export function recordedCore(record, language) {
    const { fixed, state } = record.views[language];
    const paints = new Map(record.paints.map(([box, drawings]) => [box, new Map(drawings)]));
    // It says nothing of what changed (no takeChanges): the mirror takes all of it.
    return {
        live: false,
        fixed: () => fixed,
        state: () => state,
        act() {},
        setPosition() {},
        setPaused() {},
        step() {},
        setSlowdown() {},
        setReducedMotion() {},
        paint: (box, scale, x, y) => recordedPaint(paints.get(box), scale, x, y),
        memory: () => 0,
    };
}
