// The first frame, drawn from the start the build recorded into the page
// before the module has arrived, and the module taking over from it:
//  - the recorded start is the module's own fixed view and first state, in
//    every language (the two side by side, in node);
//  - on each screen, the page drawn from the record and the page once the
//    module has taken over are the same picture, pixel for pixel, but for
//    the paint boxes (the bands, the operating point), whose recorded drawing
//    lies within a device pixel of the module's (and on it, at a ratio it was
//    recorded at); and nothing was fetched for the first frame but the page,
//    its style, its faces and the pictures in view;
//  - no frame shows the page half built while it builds itself in steps.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { screenshot, settle, siteDir, useSite, watch } from './harness.mjs';
import { siteName } from '../../web/view.js';

const folder = siteDir();
const pageText = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
const record = JSON.parse(pageText.match(
    /<script type="application\/json" id="kov-start">(.*?)<\/script>/s)[1]);

// The recorded start is the module's own: in every language the core
// speaks, the fixed view and the first state the module hands out, as the
// first frame shows them (core.js's firstFrameOf).
test('the recorded start is the module\'s, in every language', async () => {
    const module = path.join(folder, siteName(record.names, 'kov.js'));
    const { default: createKov } = await import(pathToFileURL(module));
    const M = await createKov({ wasmBinary: fs.readFileSync(path.join(folder, siteName(record.names, 'kov.wasm'))) });
    const { firstFrameOf, moduleCore } = await import(pathToFileURL(path.resolve('../../web/core.js')));
    const live = moduleCore(M);
    assert.deepEqual(record.languages, live.fixed().languages);
    for (const language of record.languages) {
        live.setLanguage(language);
        live.create();
        const fixed = live.fixed();
        assert.equal(fixed.language, language);
        assert.deepEqual(record.views[language], firstFrameOf({ fixed, state: live.state() }),
                         `the views in ${language}`);
    }
});

// A screen, the browser's language, and what the page is asked.
const screens = [
    { name: 'desktop window', width: 1280, height: 800, deviceScaleFactor: 1, language: 'cs' },
    { name: 'desktop window, natural size', width: 1280, height: 800, deviceScaleFactor: 2,
      language: 'en', query: '?scale=1', recordedRatio: true },
    { name: 'phone held upright', width: 390, height: 844, deviceScaleFactor: 3, touch: true,
      language: 'uk' },
    { name: 'phone held sideways', width: 844, height: 390, deviceScaleFactor: 2, touch: true,
      language: 'de' },
    { name: 'tablet held upright', width: 768, height: 1024, deviceScaleFactor: 2, touch: true,
      language: 'pl' },
    { name: 'touch laptop', width: 1280, height: 800, deviceScaleFactor: 1.5, touch: true,
      language: 'sk' },
];

// A new connection carries ten segments of 1460 bytes in its first round
// trip (RFC 6928's initial window); a page one byte longer waits a whole
// round trip more before the browser can read it, on a phone's network
// 100 ms or more.
const FIRST_ROUND_TRIP = 10 * 1460;

test('the page, as the web command serves it, comes in the first round trip', async () => {
    const server = spawn(process.execPath, [path.resolve('../../web/serve.mjs'), folder, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    try {
        const printed = await new Promise((resolve) => server.stdout.once('data', resolve));
        const { port } = new URL(String(printed).match(/http:\/\/\S+/)[0]);
        // Every browser the page runs in takes brotli.
        const { head, body, sent } = await new Promise((resolve, reject) => {
            http.get({ host: '127.0.0.1', port, path: '/', headers: { 'Accept-Encoding': 'br' } },
                     (response) => {
                         const lines = [`HTTP/1.1 ${response.statusCode} ${response.statusMessage}`];
                         for (let i = 0; i < response.rawHeaders.length; i += 2) {
                             lines.push(`${response.rawHeaders[i]}: ${response.rawHeaders[i + 1]}`);
                         }
                         let length = 0;
                         response.on('data', (chunk) => { length += chunk.length; });
                         response.on('end', () => resolve({
                             head: lines.join('\r\n').length + 4, body: length,
                             sent: response.headers['content-encoding'],
                         }));
                     }).on('error', reject);
        });
        assert.equal(sent, 'br');
        assert.ok(head + body <= FIRST_ROUND_TRIP, `the page takes ${head} + ${body} bytes`);
    } finally {
        server.kill();
    }
});

describe('the module takes over without a visible change', () => {
    const site = useSite();

    for (const screen of screens) {
        test(`${screen.name}, ${screen.width} x ${screen.height} at ${screen.deviceScaleFactor}x, ` +
             `in ${screen.language}`, async () => {
            // A context of its own: no service worker or cache of another screen's visit.
            const context = await site.browser.createBrowserContext();
            const page = await context.newPage();
            const problems = watch(page, site.origin);
            try {
                const session = await page.createCDPSession();
                await session.send('Emulation.setUserAgentOverride', {
                    userAgent: await site.browser.userAgent(), acceptLanguage: screen.language,
                });
                await page.setViewport({ ...screen, hasTouch: !!screen.touch,
                                         isMobile: !!screen.touch });
                // The module, and the lesson tools and the Explore screen asked
                // for with it, are held back until the first frame has been looked at.
                const held = [];
                const fetched = [];
                let holding = true;
                await page.setRequestInterception(true);
                page.on('request', (request) => {
                    const name = new URL(request.url()).pathname;
                    if (holding && /^\/(kov|tools|explore)\.[0-9a-f]+\.(js|wasm|css)$/.test(name)) {
                        held.push(request);
                    } else {
                        fetched.push(name);
                        request.continue();
                    }
                });
                await page.goto(`${site.origin}/${screen.query ?? ''}`);
                await page.waitForFunction(() => document.fonts.status === 'loaded' &&
                    Array.from(document.images).every((img) =>
                        img.hidden || (img.complete && img.naturalWidth > 0)));
                await settle(page);
                assert.equal(await page.$eval('#stage', (stage) => stage.dataset.ready), undefined,
                             'the page says it is ready without its module');
                const first = await screenshot(page);
                const firstFetched = [...fetched];

                holding = false;
                for (const request of held.splice(0)) {
                    request.continue();
                }
                await page.waitForSelector('#stage[data-ready="1"]', { timeout: 15000 });
                await settle(page);
                const taken = await screenshot(page);

                // The paint boxes (the bands, the operating point): the first
                // frame shows the start's recorded drawing, and the module
                // draws it anew onto the screen's own device pixels. At the
                // very ratio it was recorded at the two are the same; at any
                // other scale a line lies within a device pixel of where the
                // module draws it. Everything else stays as it was.
                const dpr = screen.deviceScaleFactor;
                const boxes = await page.$$eval('canvas[id^="PaintBox"]', (canvases) =>
                    canvases.map((canvas) => {
                        const r = canvas.getBoundingClientRect();
                        return [r.left, r.top, r.right, r.bottom];
                    }));
                // Chromium may show a canvas placed on a fraction of a device pixel
                // from the pixel before or after: a box's edge takes one either way.
                const inBox = (x, y) => boxes.some(([l, t, r, b]) =>
                    x >= Math.round(l * dpr) - 1 && x <= Math.round(r * dpr) &&
                    y >= Math.round(t * dpr) - 1 && y <= Math.round(b * dpr));
                // Pixel (x, y) of `a` has its colour in `b` within a device pixel.
                const near = (a, b, x, y) => [-1, 0, 1].some((dy) => [-1, 0, 1].some((dx) =>
                    b.hex(Math.min(Math.max(x + dx, 0), b.width - 1),
                          Math.min(Math.max(y + dy, 0), b.height - 1)) === a.hex(x, y)));
                // The lesson menu's button and the screen switch beside it
                // come with the module, over the window's corner: the one
                // thing the module adds.
                const menus = await page.$$eval('#lesson-button, #screen-button', (buttons) =>
                    buttons.map((button) => {
                        const r = button.getBoundingClientRect();
                        return [r.left, r.top, r.right, r.bottom];
                    }));
                // Their shadow reaches 4 CSS pixels beyond them.
                const reach = 5 * dpr;
                const inMenu = (x, y) => menus.some((menu) => x >= Math.floor(menu[0] * dpr) - reach &&
                    x <= Math.ceil(menu[2] * dpr) + reach && y >= Math.floor(menu[1] * dpr) - reach &&
                    y <= Math.ceil(menu[3] * dpr) + reach);
                const differing = [], moved = [];
                let shifted = 0;
                for (let y = 0; y < first.height; ++y) {
                    for (let x = 0; x < first.width; ++x) {
                        if (first.same(taken, x, y)) {
                            continue;
                        }
                        const change = `(${x}, ${y}) ${first.hex(x, y)} -> ${taken.hex(x, y)}`;
                        if (inMenu(x, y)) {
                            continue;
                        }
                        if (!inBox(x, y)) {
                            differing.push(change);
                        } else if (near(first, taken, x, y) && near(taken, first, x, y)) {
                            ++shifted;
                        } else {
                            moved.push(change);
                        }
                    }
                }
                assert.deepEqual(differing.slice(0, 20), [],
                                 `${differing.length} device pixels outside the paint boxes changed ` +
                                 'when the module took over');
                assert.deepEqual(moved.slice(0, 20), [],
                                 `${moved.length} device pixels of the paint boxes are more than ` +
                                 'a device pixel from where the module draws them');
                if (screen.recordedRatio) {
                    assert.equal(shifted, 0, 'the paint boxes changed at the ratio they were recorded at');
                }

                // Only what the first frame shows: the page, its faces and
                // the pictures in view (no picture that is hidden).
                const [shown, hidden] = await page.evaluate(() => [false, true].map((hidden) =>
                    Array.from(document.images).filter((img) => img.hidden === hidden)
                        .map((img) => new URL(img.getAttribute('srcset').split(' ')[0],
                                              location.href).pathname)));
                const unexpected = firstFetched.filter((name) =>
                    !(name === '/' || /^\/fonts\//.test(name) || /^\/pictures\//.test(name) ||
                      /\.(png|svg)$/.test(name) || name === '/manifest.webmanifest'));
                assert.deepEqual(unexpected, []);
                // The pictures the page's head asked for are the very ones shown.
                const strays = firstFetched.filter((name) =>
                    name.startsWith('/pictures/') && !shown.includes(name));
                assert.deepEqual(strays.filter((name) => hidden.includes(name)), [],
                                 'pictures not in view were fetched for the first frame');
                assert.deepEqual(strays, [], 'pictures fetched for the first frame that it does not show');
                assert.deepEqual(problems, [], problems.join('\n'));
            } finally {
                await context.close();
            }
        });
    }

    // The browser says when each picture is first on the screen (element
    // timing): a frame the page has drawn may reach the screen well after
    // the next frames have begun.
    test('the module is asked for once the first frame\'s pictures are on the screen', async () => {
        const context = await site.browser.createBrowserContext();
        const page = await context.newPage();
        try {
            await page.setViewport({ width: 1280, height: 800 });
            await page.goto(`${site.origin}/?lang=en`);
            await page.waitForSelector('#stage[data-ready="1"]', { timeout: 15000 });
            const { shown, asked } = await page.evaluate(() => new Promise((resolve) => {
                new PerformanceObserver((entries) => {
                    // Nothing was pressed: the pictures in view are the first frame's.
                    const inView = new Set(Array.from(document.images)
                        .filter((img) => !img.hidden).map((img) => img.getAttribute('elementtiming')));
                    const module = performance.getEntriesByType('resource')
                        .find((entry) => /\/kov\.[0-9a-f]+\.js$/.test(entry.name));
                    resolve({
                        shown: entries.getEntries().filter((entry) => inView.has(entry.identifier))
                            .map((entry) => [entry.identifier, entry.renderTime]),
                        asked: module.startTime,
                    });
                }).observe({ type: 'element', buffered: true });
            }));
            assert.ok(shown.length > 0, 'no picture of the first frame was reported on the screen');
            const late = shown.filter(([, at]) => at > asked);
            assert.deepEqual(late, [], `the module was asked for at ${asked.toFixed(1)} ms`);
        } finally {
            await context.close();
        }
    });

    // The page builds itself in steps, each its own task; on a slow
    // processor a frame comes between them, and it must not show the stage
    // with controls not yet in place or drawn.
    test('no frame shows the page half built', async () => {
        const context = await site.browser.createBrowserContext();
        const page = await context.newPage();
        try {
            await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3,
                                     hasTouch: true, isMobile: true });
            const session = await page.createCDPSession();
            await session.send('Emulation.setCPUThrottlingRate', { rate: 6 });
            // Just before each frame is made: how the stage stands.
            await page.evaluateOnNewDocument(() => {
                const frames = (window.kovFramesSeen = []);
                // A canvas not yet sized, or with nothing drawn on it.
                const blank = (canvas) => canvas.width === 300 && canvas.height === 150 ||
                    !canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height)
                        .data.some((value, i) => i % 4 === 3 && value > 0);
                const look = () => {
                    const stage = document.getElementById('stage');
                    if (stage?.childElementCount && getComputedStyle(stage).display !== 'none') {
                        const controls = Array.from(stage.querySelectorAll('[id]'));
                        frames.push({
                            unplaced: controls.filter((el) => el.style.left === '').map((el) => el.id),
                            blank: Array.from(stage.querySelectorAll('canvas')).filter(blank)
                                .map((canvas) => canvas.id || canvas.parentElement.id),
                        });
                    }
                    // The first frames tell: the page is built well before the module comes.
                    if (frames.length < 10) {
                        requestAnimationFrame(look);
                    }
                };
                requestAnimationFrame(look);
            });
            await page.goto(`${site.origin}/?lang=en`);
            await page.waitForSelector('#stage[data-ready="1"]', { timeout: 30000 });
            const frames = await page.evaluate(() => window.kovFramesSeen);
            assert.ok(frames.length > 0, 'no frame showed the stage');
            const half = frames.filter((frame) => frame.unplaced.length || frame.blank.length);
            assert.deepEqual(half.slice(0, 3), [],
                             `${half.length} of ${frames.length} frames show the page half built`);
        } finally {
            await context.close();
        }
    });

    test('a page opened behind another tab starts its simulation all the same', async () => {
        const context = await site.browser.createBrowserContext();
        try {
            const page = await context.newPage();
            const front = await context.newPage();
            await front.bringToFront();
            await page.goto(`${site.origin}/?lang=en`);
            assert.equal(await page.evaluate(() => document.hidden), true, 'the page is in view');
            // A page out of sight draws no frames: the page is asked on a timer.
            await page.waitForFunction(() => document.getElementById('stage').dataset.ready === '1',
                                       { polling: 200, timeout: 15000 });
            assert.ok(await page.evaluate(() => document.getElementById('stage').kovMemory() > 0),
                      'the module has not taken over');
        } finally {
            await context.close();
        }
    });

    test('a picture the network holds back keeps START waiting only a moment', async () => {
        const context = await site.browser.createBrowserContext();
        const page = await context.newPage();
        try {
            await page.setViewport({ width: 1280, height: 800 });
            // The first frame's largest picture, the graph, does not come.
            const held = [];
            await page.setRequestInterception(true);
            page.on('request', (request) => {
                if (new URL(request.url()).pathname.startsWith('/pictures/graph-')) {
                    held.push(request);
                } else {
                    request.continue();
                }
            });
            // The page's load never ends while the picture is held.
            await page.goto(`${site.origin}/?lang=en`, { waitUntil: 'domcontentloaded' });
            const start = await page.$eval('#Button1', (button) => button.textContent);
            await page.click('#Button1');
            await page.waitForFunction((text) => document.getElementById('Button1').textContent !== text,
                                       { timeout: 10000 }, start);
            assert.ok(held.length > 0, 'the graph was never asked for');
            assert.equal(await page.$eval('#stage', (stage) => stage.dataset.ready), undefined,
                         'the page says it is ready without its first frame\'s pictures');
            for (const request of held.splice(0)) {
                request.continue();
            }
            await page.waitForSelector('#stage[data-ready="1"]', { timeout: 15000 });
        } finally {
            await context.close();
        }
    });
});
