// Measures a change of a setting on the Explore screen in headless Chromium,
// by hand and never from the test suite: for every kind of setting (the
// metal, the semiconductor, the type, the doping, the voltage), many changes
// one after another on the formed contact, each timed in three parts inside
// the page, and the whole to the frame it is shown in:
//   core     the module recomputing the contact and recording its pictures
//            (kov_explore_choose);
//   binding  the view handed out and read, where show() asks for it
//            (core.view(): kov_explore_view, JSON.parse, the points read
//            from the module's memory);
//   redraw   the rest of show(): controls, read-outs and the pictures
//            whose lists changed replayed on their canvases;
//   frame    from the change to the next animation frame after it.
// Once on this computer as it is and once with Chromium's CPU slowed 4×
// (CDP Emulation.setCPUThrottlingRate), a phone's profile; medians and the
// slowest change of each kind, in ms, beside one frame (16.7 ms).
//
//   node bench/web/explore.mjs [site folder] [changes per kind]
//                                  (default build/web/site, 40)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchBrowser } from '../../tests/web/browsers.mjs';
import { serveSite } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const site = path.resolve(process.argv[2] ?? path.join(repo, 'build', 'web', 'site'));
const changes = Number(process.argv[3] ?? 40);
const VIEW = { width: 1280, height: 800 };

if (!fs.existsSync(path.join(site, 'index.html'))) {
    console.error(`${path.join(site, 'index.html')} is missing: build with -DKOV_WEB=ON first`);
    process.exit(1);
}

// The values each kind of setting goes through, as its control's indices:
// back and forth over its range, so that every change changes something.
function walk(min, max, count) {
    const out = [];
    for (let i = 0, v = min, by = 1; i < count; i += 1) {
        v += by;
        if (v > max || v < min) {
            by = -by;
            v += 2 * by;
        }
        out.push(v);
    }
    return out;
}

const median = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Times `values` of control `id` in the page, one change a frame.
function timeChanges(page, id, values) {
    return page.evaluate(async (control, list) => {
        const screen = globalThis.kovExploreScreen;
        const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
        // The binding's part of show(): the view as show() asks for it,
        // timed where it is asked for (asked twice, the module would hand
        // out no list the second time).
        const { core } = screen;
        const view = core.view;
        let binding = 0;
        core.view = () => {
            const start = performance.now();
            const v = view();
            binding += performance.now() - start;
            return v;
        };
        const out = [];
        try {
            for (const value of list) {
                await frame();
                binding = 0;
                const t0 = performance.now();
                core.choose(control, value);
                const t1 = performance.now();
                screen.show();
                const t2 = performance.now();
                await frame();
                const t3 = performance.now();
                out.push({ core: t1 - t0, binding, redraw: t2 - t1 - binding, frame: t3 - t0 });
            }
        } finally {
            core.view = view;
        }
        return out;
    }, id, values);
}

async function measure(browser, server, throttle) {
    const page = await browser.newPage();
    await page.setViewport(VIEW);
    const cdp = await page.createCDPSession();
    await page.goto(`${server.origin}/?screen=explore&voltage=0&lang=en`, { waitUntil: 'load' });
    await page.waitForFunction(() => globalThis.kovExploreScreen?.view()?.formed, { timeout: 20000 });
    // What the page fetches once it is up (the lesson's pictures, the faces)
    // is in before the first change, so that its decoding falls in no change.
    await page.waitForNetworkIdle({ idleTime: 500, timeout: 20000 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    const fixed = await page.evaluate(() => globalThis.kovExploreScreen.view().controls
        .filter((c) => c.kind !== 'button').map(({ id, min, max, options, kind }) =>
            ({ id, min, max: kind === 'choice' ? options.length - 1 : max })));
    const rows = [];
    for (const control of fixed) {
        const times = await timeChanges(page, control.id, walk(control.min, control.max, changes));
        const row = { setting: control.id };
        for (const part of ['core', 'binding', 'redraw', 'frame']) {
            const xs = times.map((t) => t[part]);
            row[part] = `${median(xs).toFixed(2)} (${Math.max(...xs).toFixed(2)})`;
        }
        rows.push(row);
        // Back to where the next setting starts.
        await page.evaluate((id, v) => {
            globalThis.kovExploreScreen.core.choose(id, v);
            globalThis.kovExploreScreen.show();
        }, control.id, control.id === 'voltage' ? 0 : control.min);
    }
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await page.close();
    return rows;
}

const server = await serveSite(site, { cacheControl: 'no-store' });
const { browser, close } = await launchBrowser('chromium');
try {
    console.log(`Explore screen, ${VIEW.width} × ${VIEW.height}, ${changes} changes of each setting; ` +
                'median (slowest) ms');
    for (const throttle of [1, 4]) {
        console.log(throttle === 1 ? '\nthis computer' : '\nCPU slowed 4× (a phone)');
        console.table(await measure(browser, server, throttle));
    }
} finally {
    await close();
    await server.close();
}
