// What the page asks of the simulation, in two forms with the same face:
//  - the module itself, once it has arrived (moduleCore);
//  - the record of its start, which the build takes from the same module and
//    writes into the page (recordStart), so that the first frame is drawn
//    before the module has arrived (recordedCore).
// The page's script talks to either through the same calls and does not know
// which one answers. Nothing here decides anything about the simulation.

import { PICTURE_RATIOS, pictureRatio } from './view.js';

export const IMAGE = 0, PAINT_BOX = 1, LABEL = 2, PANEL = 3, BUTTON = 4, SCROLL_BAR = 5;
export const PAINT_BOXES = [1, 2];

// The module, wrapped: every answer copied out of its memory into plain values.
export function moduleCore(M) {
    const text = (ptr) => M.UTF8ToString(ptr);
    // Copies n ints out of the module's memory; the next call may overwrite them.
    const ints = (ptr, n) => Array.from(M.HEAP32.subarray(ptr >> 2, (ptr >> 2) + n));
    const count = M._kov_control_count();
    let sim = 0;

    function readArrangement(a) {
        const [width, height, touch] = ints(M._kov_arrangement(a), 3);
        const tiles = Array.from({ length: M._kov_region_count() }, (_, region) => {
            const [sx, sy, , , dx, dy] = ints(M._kov_arrangement_tile(a, region), 6);
            return { sx, sy, dx, dy, k: M._kov_arrangement_scale(a, region) };
        });
        const placements = [];
        for (let i = 0; i < count; ++i) {
            const [placed, left, top, w, h, pixelHeight] = ints(M._kov_placement(a, i), 6);
            if (placed) {
                placements.push([i, { left, top, width: w, height: h, pixelHeight }]);
            }
        }
        return { name: text(M._kov_arrangement_name(a)), width, height, touch: touch !== 0, tiles,
                 placements };
    }

    return {
        live: true,
        // The language the core speaks from now on: the first of the tags it knows.
        chooseLanguage(tags) {
            const bytes = new TextEncoder().encode(tags.join(',') + '\0');
            const ptr = M._malloc(bytes.length);
            M.HEAPU8.set(bytes, ptr);
            const chosen = text(M._kov_choose_language(ptr));
            M._free(ptr);
            return chosen;
        },
        languageTags: () => text(M._kov_language_tags()).split(', '),
        window() {
            const [width, height, rgb, face, pixelHeight, bold] = ints(M._kov_window_row(), 6);
            return { width, height, rgb, face, pixelHeight, bold,
                     caption: text(M._kov_window_caption()),
                     description: text(M._kov_window_description()) };
        },
        // The layout's rows: the language's texts, names and picture files included.
        rows: () => Array.from({ length: count }, (_, i) => {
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
                region: M._kov_region(i),
            };
        }),
        arrangements: () =>
            Array.from({ length: M._kov_arrangement_count() }, (_, a) => readArrangement(a)),
        chooseArrangement: (width, height, touch) =>
            M._kov_choose_arrangement(width, height, touch ? 1 : 0),
        scroll: () => ({ min: M._kov_scroll_min(), max: M._kov_scroll_max() }),
        controlsOrder: () => ints(M._kov_controls_reading_order(), 3),
        voltageText: (position) => text(M._kov_voltage_text(position)),

        // The simulation shown; made once.
        create() {
            sim = M._kov_create();
        },
        frames: () => ints(M._kov_frames(sim), 3 * count),
        label1: () => text(M._kov_label1_text(sim)),
        button1: () => text(M._kov_button1_caption(sim)),
        position: () => M._kov_scroll_position(sim),
        enabled: () => M._kov_scroll_enabled(sim) !== 0,
        timer: (n) => ({ enabled: M._kov_timer_enabled(sim, n) !== 0,
                         interval: M._kov_timer_interval(sim, n) }),
        repaints: (box) => M._kov_repaints(sim, box),
        description: (i) => text(M._kov_description(sim, i)),
        readingOrder: () => ints(M._kov_reading_order(sim), 5),
        // A paint box drawn onto device pixels: rectangles (left, top, width,
        // height, rgb), `scale` device pixels per pixel, its corner at (x, y).
        paint(box, scale, x, y) {
            const n = M._kov_paint(sim, box, scale, x, y);
            return ints(M._kov_paint_rects(), 5 * n);
        },
        // The handlers: 'button1_click', 'timer1_timer', 'timer2_timer'.
        act: (handler) => M[`_kov_${handler}`](sim),
        setPosition: (p) => M._kov_set_scroll_position(sim, p),
        memory: () => M.HEAPU8.buffer.byteLength,
    };
}

// How the core chooses an arrangement for touch, as a table: the arrangement
// for each range of width / height, found by asking the core at the edges.
function arrangementBounds(core) {
    const H = 1_000_000, W = 100 * H;
    const bounds = [];
    let w = 1;
    for (;;) {
        const at = core.chooseArrangement(w, H, true);
        // The widest window that still gets `at`.
        let lo = w, hi = W;
        if (core.chooseArrangement(hi, H, true) === at) {
            bounds.push([null, at]); // no bound (JSON has no infinity)
            return bounds;
        }
        while (hi - lo > 1) {
            const mid = Math.floor((lo + hi) / 2);
            if (core.chooseArrangement(mid, H, true) === at) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        bounds.push([hi / H, at]);
        w = hi;
    }
}

// The page's start as the module gives it, in every language the core speaks:
// what the first frame needs, as JSON. Taken by the build from the module.
// What a language changes (texts, names, picture files, descriptions) is
// kept per language; the rest once.
const WORDS = ['text', 'file', 'accessibleName'];

export function recordStart(core) {
    const tags = core.languageTags();
    core.create();
    const record = {
        tags,
        fallback: core.chooseLanguage([]),
        rows: core.rows().map((row) => {
            const kept = { ...row };
            WORDS.forEach((word) => delete kept[word]);
            return kept;
        }),
        arrangements: core.arrangements(),
        bounds: arrangementBounds(core),
        scroll: core.scroll(),
        controlsOrder: core.controlsOrder(),
        frames: core.frames(),
        position: core.position(),
        enabled: core.enabled(),
        timers: [1, 2].map((n) => core.timer(n)),
        readingOrder: core.readingOrder(),
        paints: recordPaints(core),
        languages: {},
    };
    for (const tag of tags) {
        core.chooseLanguage([tag]);
        core.create();
        const rows = core.rows();
        record.languages[tag] = {
            window: core.window(),
            words: rows.map((row) => WORDS.map((word) => row[word])),
            label1: core.label1(),
            button1: core.button1(),
            voltage: core.voltageText(core.position()),
            descriptions: rows.map((row, i) => core.description(i)),
        };
    }
    core.chooseLanguage([]);
    return record;
}

// The paint boxes as the core draws them at the start, onto the device pixels
// of a screen of each ratio the pictures are drawn for, the box's corner on a
// device pixel: for each box, [ratio, rectangles] for each ratio.
function recordPaints(core) {
    return PAINT_BOXES.map((box) => [box, PICTURE_RATIOS.map((ratio) =>
        [ratio, core.paint(box, ratio, 0, 0)])]);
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

// The language a page asking for `tags` gets: the first the core knows by its
// primary subtag, as the core matches them; the core's own choice when none.
function firstKnown(tags, known, fallback) {
    for (const tag of tags) {
        const primary = tag.split(/[-_.@]/)[0].toLowerCase();
        if (known.includes(primary)) {
            return primary;
        }
    }
    return fallback;
}

// The recorded start, answering as the module would before anything happened.
// Its paint boxes (the band diagram's bands and the operating point) are the
// core's own drawings at the start, recorded at each picture ratio; the module
// draws them anew onto the screen's device pixels when it takes over.
export function recordedCore(record) {
    let state = record.languages[record.fallback];
    const paints = new Map(record.paints.map(([box, drawings]) => [box, new Map(drawings)]));
    const rows = () => record.rows.map((row, i) => ({
        ...row, ...Object.fromEntries(WORDS.map((word, w) => [word, state.words[i][w]])),
    }));
    return {
        live: false,
        chooseLanguage(tags) {
            const tag = firstKnown(tags, record.tags, record.fallback);
            state = record.languages[tag];
            return tag;
        },
        languageTags: () => record.tags,
        window: () => state.window,
        rows,
        arrangements: () => record.arrangements,
        chooseArrangement(width, height, touch) {
            if (!touch || width <= 0 || height <= 0) {
                return 0;
            }
            return record.bounds.find(([below]) => below === null || width / height < below)[1];
        },
        scroll: () => record.scroll,
        controlsOrder: () => record.controlsOrder,
        voltageText: () => state.voltage,
        create() {},
        frames: () => record.frames,
        label1: () => state.label1,
        button1: () => state.button1,
        position: () => record.position,
        enabled: () => record.enabled,
        timer: (n) => record.timers[n - 1],
        repaints: () => 0,
        paint: (box, scale, x, y) => recordedPaint(paints.get(box), scale, x, y),
        description: (i) => state.descriptions[i],
        readingOrder: () => record.readingOrder,
        act() {},
        setPosition() {},
        memory: () => 0,
    };
}
