// What the Explore screen's browser tests share: the screen opened on the
// page, its controls worked as a person works them (clicks and keys), and
// the pixels a picture shows where the core says its parts lie.
import assert from 'node:assert/strict';

import { open, screenshot, settle } from './harness.mjs';

// Opens the page at `query` and waits until the lesson is up and the
// Explore screen's script has set the switch beside the lesson menu.
export async function openPage(site, { width = 1280, height = 800, query = '', ...rest } = {}) {
    const opened = await open(site.browser, site.origin, { width, height, query, ...rest });
    await opened.page.waitForFunction(() => Boolean(globalThis.kovExploreScreen &&
        document.getElementById('screen-button')), { timeout: 15000 });
    return opened;
}

// The screen shown: 'lesson' or 'explore'.
export const screenShown = (page) => page.evaluate(() => document.body.dataset.screen);

// The middle of an element, in page pixels.
export const centreOf = (page, selector) => page.$eval(selector, (el) => {
    el.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const r = el.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
});

export async function click(page, selector) {
    const { x, y } = await centreOf(page, selector);
    await page.mouse.click(x, y);
    await settle(page);
}

// Opens the Explore screen with the switch, as a person does.
export async function openExplore(page) {
    if ((await screenShown(page)) !== 'explore') {
        await click(page, '#screen-button');
    }
    await page.waitForFunction(() => document.body.dataset.screen === 'explore' &&
        Boolean(globalThis.kovExploreScreen.view()));
}

export const view = (page) => page.evaluate(() => globalThis.kovExploreScreen.view());
const control = async (page, id) => (await view(page)).controls.find((c) => c.id === id);

async function press(page, selector, key, times) {
    await page.focus(selector);
    for (let i = 0; i < times; i += 1) {
        await page.keyboard.press(key);
    }
    await settle(page);
}

// The keys that take a slider from `now` to `index`: its arrows, after Home
// or End where an end is nearer.
function slide(now, index, min, max) {
    const ways = [[[], now], [['Home'], min], [['End'], max]]
        .map(([first, from]) => ({ first, from, presses: first.length + Math.abs(index - from) }));
    return ways.reduce((best, way) => (way.presses < best.presses ? way : best));
}

// Sets a choice: a list by its arrow keys, a group of radio buttons by a
// click on the option's label.
export async function choose(page, id, optionId) {
    const now = await control(page, id);
    const wanted = now.options.findIndex((o) => o.id === optionId);
    assert.ok(wanted >= 0, `${id} has no option ${optionId}`);
    const isList = await page.evaluate((i) => Boolean(document.querySelector(`select#explore-${i}`)), id);
    if (isList) {
        const by = wanted - now.value;
        await press(page, `#explore-${id}`, by > 0 ? 'ArrowDown' : 'ArrowUp', Math.abs(by));
    } else if (wanted !== now.value) {
        await click(page, `[data-control="${id}"] label:has(input[value="${optionId}"])`);
    }
    assert.equal((await control(page, id)).value, wanted, `${id} set to ${optionId}`);
}

// Sets a slider's grid index: its arrow keys from where it stands, or, for
// `step` buttons, one press of − or + for each step.
export async function setSteps(page, id, index, { buttons = false } = {}) {
    const { value: now, min, max } = await control(page, id);
    if (buttons) {
        const by = index - now;
        for (let i = 0; i < Math.abs(by); i += 1) {
            await click(page, `[data-control="${id}"] button[data-step="${Math.sign(by)}"]`);
        }
    } else {
        const { first, from } = slide(now, index, min, max);
        for (const key of first) {
            await press(page, `#explore-${id}`, key, 1);
        }
        await press(page, `#explore-${id}`, index > from ? 'ArrowRight' : 'ArrowLeft', Math.abs(index - from));
    }
    assert.equal((await control(page, id)).value, index, `${id} set to ${index}`);
}

// Presses START and lets the formation's clock run to the end, a tick at a
// time (the clock's own interval is the core's, tested there).
export async function form(page) {
    await click(page, '#explore-start');
    await page.evaluate(() => {
        while (globalThis.kovExploreScreen.tick()) {
            // Each tick is the formation's next.
        }
    });
    await settle(page);
    assert.equal((await view(page)).formed, true, 'the contact has formed');
}

// What the page shows of the screen as text: the verdict and the pieces it
// sets as subscripts, each read-out's name (and its subscripts), value and
// what a screen reader hears of it, each control's value text and what it
// says of itself, each picture's name and description.
export const shownTexts = (page) => page.evaluate(() => {
    const text = (el) => el?.textContent ?? null;
    const lowered = (el) => Array.from(el?.querySelectorAll('sub') ?? [], (sub) => sub.textContent);
    const described = (el) => text(document.getElementById(el?.getAttribute('aria-describedby')));
    const verdict = document.querySelector('.explore-verdict');
    return {
        verdict: text(verdict),
        verdictSubscripts: lowered(verdict),
        readOuts: Array.from(document.querySelectorAll('#explore-readOuts [data-read-out]'),
                             (row) => ({ id: row.dataset.readOut, name: text(row.querySelector('dt')),
                                         subscripts: lowered(row.querySelector('dt')),
                                         value: text(row.querySelector('dd')),
                                         said: text(row.querySelector('.visually-hidden')) })),
        steps: Array.from(document.querySelectorAll('#explore input[type="range"]'),
                          (input) => ({ id: input.id.replace('explore-', ''),
                                        valueText: input.getAttribute('aria-valuetext'),
                                        shown: text(input.closest('.explore-steps').querySelector('output')),
                                        disabled: input.disabled, said: described(input) })),
        pictures: Array.from(document.querySelectorAll('#explore canvas[role="img"]'),
                             (canvas) => ({ part: canvas.parentElement.dataset.part,
                                            name: canvas.getAttribute('aria-label'),
                                            description: described(canvas) })),
    };
});

// The texts of a text's runs that the core sets as subscripts.
export const subscriptsOf = (runs) => runs.filter((run) => run.script === 'sub').map((run) => run.text);

// The same texts as the core's view says them.
export function coreTexts(v) {
    return {
        verdict: v.verdict,
        verdictSubscripts: subscriptsOf(v.verdictRuns),
        readOuts: v.readOuts.map(({ id, name, value, accessibleText }) =>
            ({ id, name: name.map((run) => run.text).join(''), subscripts: subscriptsOf(name), value,
               said: accessibleText })),
        steps: v.controls.filter((c) => c.kind === 'steps').map((c) =>
            ({ id: c.id, valueText: c.valueText, shown: c.valueText, disabled: !c.enabled,
               said: c.accessibleDescription })),
        pictures: v.pictures.map(({ part, name, description }) => ({ part, name, description })),
    };
}

// --- The pictures' pixels where the core says -------------------------

// The colour a picture's commands leave at picture point (x, y), blended
// over `background`, by the commands' own geometry: a fill that holds the
// point, a stroke whose half width reaches it. Texts are left out (a point
// sampled is not chosen on one). Null where a stroke's edge passes within
// `margin` of the point, so that a sample never lies on an antialiased edge.
export function colourAt(list, [x, y], background, margin = 1.5) {
    const rgba = (hex) => [1, 3, 5, 7].map((i) => (i < hex.length ? parseInt(hex.slice(i, i + 2), 16) : 255));
    let [r, g, b] = background;
    const over = (hex) => {
        const [cr, cg, cb, a] = rgba(hex);
        const k = a / 255;
        [r, g, b] = [r + (cr - r) * k, g + (cg - g) * k, b + (cb - b) * k];
    };
    const toSegment = ([ax, ay], [bx, by]) => {
        const dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
        const t = length2 === 0 ? 0 : Math.max(0, Math.min(1, ((x - ax) * dx + (y - ay) * dy) / length2));
        return Math.hypot(x - (ax + t * dx), y - (ay + t * dy));
    };
    const inside = (points) => {
        let odd = false;
        for (let i = 0, j = points.length - 1; i < points.length; j = i, i += 1) {
            const [xi, yi] = points[i], [xj, yj] = points[j];
            if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) {
                odd = !odd;
            }
        }
        return odd;
    };
    const edgeDistance = (points, closed) => {
        let d = Infinity;
        for (let i = 1; i < points.length + (closed ? 1 : 0); i += 1) {
            d = Math.min(d, toSegment(points[i - 1], points[i % points.length]));
        }
        return d;
    };
    const clips = [];
    const clipped = () => clips.some(([l, t, w, h]) => x < l || x > l + w || y < t || y > t + h);
    let near = false;
    const stroke = (points, pen) => {
        const d = edgeDistance(points, false);
        const half = pen.width / 2;
        if (Math.abs(d - half) < margin) {
            near = true;
        } else if (d < half) {
            over(pen.colour);
        }
    };
    for (const c of list.commands) {
        if (c.kind === 'pushClip') {
            clips.push(c.rect);
            continue;
        }
        if (c.kind === 'popClip') {
            clips.pop();
            continue;
        }
        if (clipped()) {
            continue;
        }
        if (c.kind === 'rect') {
            const [l, t, w, h] = c.rect;
            if (Math.min(x - l, l + w - x, y - t, t + h - y) > -margin &&
                Math.min(x - l, l + w - x, y - t, t + h - y) < margin) {
                near = true;
            } else if (x > l && x < l + w && y > t && y < t + h) {
                over(c.colour);
            }
        } else if (c.kind === 'polygon' || c.kind === 'arrow') {
            const shapes = c.kind === 'polygon' ? [[c.points, c.colour]] : c.headShapes.map((h) => [h, c.pen.colour]);
            for (const [points, colour] of shapes) {
                if (edgeDistance(points, true) < margin) {
                    near = true;
                } else if (inside(points)) {
                    over(colour);
                }
            }
            if (c.kind === 'arrow' && c.shaft) {
                stroke(c.shaft, c.pen);
            }
        } else if (c.kind === 'line') {
            stroke([c.from, c.to], c.pen);
        } else if (c.kind === 'polyline') {
            stroke(c.points, c.pen);
        } else if (c.kind === 'text' && c.bounds) {
            const [l, t, w, h] = c.bounds;
            if (x > l - margin && x < l + w + margin && y > t - margin && y < t + h + margin) {
                near = true;
            }
        }
    }
    return near ? null : [r, g, b].map(Math.round);
}

// Each picture shown: its part, its list, and where its canvas lies in page
// pixels with the CSS pixels per picture pixel.
export const pictureBoxes = (page) => page.evaluate(() => {
    const v = globalThis.kovExploreScreen.view();
    return v.pictures.map(({ part, list }) => {
        const canvas = document.querySelector(`#explore-${part} canvas`);
        const r = canvas.getBoundingClientRect();
        return { part, list, left: r.left, top: r.top, scale: r.width / list.width,
                 background: getComputedStyle(document.body).backgroundColor };
    });
});

const backgroundOf = (box) => {
    const [r, g, b, a = 1] = box.background.match(/[\d.]+/g).map(Number);
    return a === 0 ? [255, 255, 255] : [r, g, b];
};
const deviceAt = (box, [x, y], ratio) => [Math.round((box.left + x * box.scale) * ratio - 0.5),
                                           Math.round((box.top + y * box.scale) * ratio - 0.5)];
const hexRgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));

// The screenshot's colour at a picture point, held to the colour the
// picture's commands leave there: the largest difference of a channel, the
// best within a device pixel of it. Null where the point lies on an edge.
export function sampled(shot, box, point, ratio) {
    const expected = colourAt(box.list, point, backgroundOf(box));
    if (!expected) {
        return null;
    }
    const [dx, dy] = deviceAt(box, point, ratio);
    let distance = Infinity;
    for (let j = -1; j <= 1; j += 1) {
        for (let i = -1; i <= 1; i += 1) {
            const got = shot.rgb(dx + i, dy + j);
            distance = Math.min(distance, Math.max(...got.map((c, k) => Math.abs(c - expected[k]))));
        }
    }
    return { expected, distance, at: [dx, dy] };
}

// The stroke of the picture that passes nearest a point (a line, a polyline
// or an arrow's shaft): its pen's colour and how far from the point it passes.
export function strokeNear(list, [x, y]) {
    let best = { distance: Infinity, colour: null };
    const segment = ([ax, ay], [bx, by]) => {
        const dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
        const t = length2 === 0 ? 0 : Math.max(0, Math.min(1, ((x - ax) * dx + (y - ay) * dy) / length2));
        return Math.hypot(x - (ax + t * dx), y - (ay + t * dy));
    };
    for (const c of list.commands) {
        const points = c.kind === 'line' ? [c.from, c.to] : c.kind === 'polyline' ? c.points
            : c.kind === 'arrow' && c.shaft ? c.shaft : null;
        for (let i = 1; points && i < points.length; i += 1) {
            const d = segment(points[i - 1], points[i]);
            if (d <= best.distance) {
                best = { distance: d, colour: c.pen.colour };
            }
        }
    }
    return best;
}

// How far the screenshot's pixels within a device pixel and a half of a
// picture point go from the background toward `colour`, 0 … 1 at the best:
// an antialiased line of one pixel shows half its colour or more somewhere.
export function inkToward(shot, box, point, colour, ratio) {
    const bg = backgroundOf(box), c = hexRgb(colour);
    const toward = c.map((v, k) => v - bg[k]);
    const length2 = toward.reduce((sum, v) => sum + v * v, 0) || 1;
    const [dx, dy] = deviceAt(box, point, ratio);
    let most = 0;
    for (let j = -2; j <= 2; j += 1) {
        for (let i = -2; i <= 2; i += 1) {
            const got = shot.rgb(dx + i, dy + j);
            most = Math.max(most, got.reduce((sum, v, k) => sum + (v - bg[k]) * toward[k], 0) / length2);
        }
    }
    return most;
}

// A row of the picture where the colour the commands leave just left of
// `x` differs from just right of it, both clear of any edge: where a shaded
// area ends at x. Null if there is none.
export function rowAcross(list, x, background = [255, 255, 255], gap = 3) {
    for (let y = 2; y < list.height - 2; y += 1) {
        const left = colourAt(list, [x - gap, y], background), right = colourAt(list, [x + gap, y], background);
        if (left && right && left.some((v, k) => Math.abs(v - right[k]) > 24)) {
            return y;
        }
    }
    return null;
}

export { screenshot, settle };
