// What the Explore screen asks of the simulation's module (explorebinding.cpp):
// the screen's fixed view once, its view after each call, each copied out of
// the module's memory into plain values; and the calls a learner's input and
// the screen's clock become. Nothing here decides anything.

import { moduleTexts } from './core.js';

// The switches by the numbers the binding takes them by.
const SWITCHES = ['labels', 'explanations', 'fullScreen', 'largeCaptions'];

export function exploreCore(M) {
    const { json, withString } = moduleTexts(M);
    const session = M._kov_explore_create();
    let fixedView = null;
    // The pictures' lists as last handed out, by part: the module hands a
    // list out only when it changed, and "list": null where it did not.
    const lists = new Map();
    // The module hands each polyline's and polygon's points over as doubles
    // in its memory (kov_explore_view_points), "points" saying where: they
    // are read back into [x, y] pairs, the list then as the module holds it.
    const readPoints = (list, first) => {
        const heap = M.HEAPF64;
        for (const command of list.commands) {
            const { points } = command;
            if (points && !Array.isArray(points)) {
                const at = first + points.at;
                command.points = Array.from({ length: points.count },
                    (_, i) => [heap[at + 2 * i], heap[at + 2 * i + 1]]);
            }
        }
    };
    const view = () => {
        const v = json(M._kov_explore_view(session));
        const first = M._kov_explore_view_points() / Float64Array.BYTES_PER_ELEMENT;
        for (const picture of v.pictures) {
            if (picture.list === null) {
                picture.list = lists.get(picture.part);
            } else {
                readPoints(picture.list, first);
                lists.set(picture.part, picture.list);
            }
        }
        return v;
    };
    return {
        fixed: () => (fixedView ??= json(M._kov_explore_fixed_view())),
        // The view now (control/exploreview.h), with each lesson tool's
        // state as this screen's pace and switches make it (`tools`); a
        // picture's list is the very object of the view before while it
        // stays as it was.
        view,
        // Opens what an address's query asks of this screen; whether it names it.
        open: (query) => Boolean(withString(query, (ptr) => M._kov_explore_open(session, ptr))),
        // Each returns whether anything changed.
        choose: (id, value) => Boolean(withString(id, (ptr) => M._kov_explore_choose(session, ptr, value))),
        pressStart: () => Boolean(M._kov_explore_press_start(session)),
        tick: () => Boolean(M._kov_explore_tick(session)),
        setPaused: (on) => M._kov_explore_set_paused(session, on ? 1 : 0),
        step: (direction) => Boolean(M._kov_explore_step(session, direction)),
        setSlowdown: (factor) => Boolean(M._kov_explore_set_slowdown(session, factor)),
        setReducedMotion: (on) => M._kov_explore_set_reduced_motion(session, on ? 1 : 0),
        setSwitch: (name, on) => M._kov_explore_set_switch(session, SWITCHES.indexOf(name), on ? 1 : 0),
        setArrangement: (index) => Boolean(M._kov_explore_set_arrangement(session, index)),
        // Shows the arrangement the core chooses for a room of width × height
        // CSS pixels worked by touch or not; returns its index.
        fit: (width, height, touch) => M._kov_explore_fit(session, width, height, touch ? 1 : 0),
        // Where the pictures shown put what a test samples, in each picture's
        // own pixels: E_C and E_V at `depth` µm, the depletion layer's edge,
        // the operating point on both plots.
        points: (depth) => json(M._kov_explore_picture_points(session, depth)),
    };
}
