// A school day on the page in one engine, compressed, by hand and never from
// the test suite: lesson after lesson for the given minutes, each with the
// formation, sweeps of the voltage, the current left flowing at +0.4 V while
// the window is resized and the screen turned (with the device pixel ratio
// changing where the engine lets a page's ratio change: Chromium and
// Firefox; WebKit's is fixed when it starts), and the tab hidden and shown
// again; then STOP, and the next lesson.
//
// Beside it, a second browser of the same engine shows one PNG of the page
// (its largest picture, filling the window) and is given the same resizes,
// turns and hidings at the same moments: what a browser keeps for a page
// that shows a picture, against which the page's growth is read.
//
// Every SAMPLE_EVERY, and at the end, both are measured:
//   - the browser's whole process tree: the sum of its processes'
//     proportional (PSS) and resident (RSS) memory, from /proc;
//   - the JavaScript heap in use after a full collection (Chromium, through
//     DevTools; Firefox and WebKit show it to no driver);
//   - the elements in the document.
// The table prints each reading of both, and the page's tree over the
// picture's as a ratio; then start, end and peak of each.
//
// Both pages are served as the browser tests serve them: every answer may
// not be stored, so every request reaches the server, as from a host that
// forbids keeping anything; KOV_SOAK_SERVER=host serves them as the web
// command does (files named by their content kept for a year).
//
//   KOV_ENGINE=chromium|firefox|webkit node bench/web/soak.mjs [site folder] [minutes]
//       (default build-bench/web/site, 10 minutes; WebKit needs an X display:
//       run it under xvfb-run -a -s "-screen 0 1600x1200x24")
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const site = path.resolve(process.argv[2] ?? path.join(repo, 'build-bench', 'web', 'site'));
const minutes = Number(process.argv[3] ?? 10);
process.env.SITE_DIR = site;

const { clickButton, engine, launch, serve, siteDir, waitForFormation } =
    await import(path.join(repo, 'tests', 'web', 'harness.mjs'));
const { serveSite } = await import(path.join(repo, 'web', 'serve.mjs'));
const { memoryOf, processTree } = await import(path.join(here, 'processes.mjs'));
const { SIZES } = await import(path.join(here, 'windowsizes.mjs'));

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const MiB = 1024 * 1024;

// A lesson, compressed: how long the current flows in it, how often the
// window changes meanwhile, and how long the tab is hidden once in it.
const FLOW_MS = 75000;
const RESIZE_EVERY = 3000;
const HIDDEN_MS = 4000;
const KEY_PAUSE = 120;
const SAMPLE_EVERY = 20000;

// --- memory ------------------------------------------------------------

async function measure(shown) {
    const processes = processTree(shown.pid).map(memoryOf);
    const sum = (key) => processes.reduce((total, p) => total + p[key], 0);
    let heap = null;
    if (engine === 'chromium') {
        const session = await shown.page.createCDPSession();
        await session.send('HeapProfiler.collectGarbage');
        heap = (await session.send('Runtime.getHeapUsage')).usedSize;
        await session.detach();
    }
    const elements = await shown.page.evaluate(() => document.getElementsByTagName('*').length);
    return { pss: sum('pss'), rss: sum('rss'), processes: processes.length, heap, elements };
}

// --- the two browsers ----------------------------------------------------

// The one-picture page: the site's largest picture, filling the window as
// the page fills it, on a server of its own.
function picturePage() {
    const folder = path.join(site, 'pictures');
    const pictures = fs.readdirSync(folder).filter((name) => name.endsWith('.png'))
        .map((name) => ({ name, bytes: fs.statSync(path.join(folder, name)).size }))
        .sort((a, b) => b.bytes - a.bytes);
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kov-soak-'));
    fs.copyFileSync(path.join(folder, pictures[0].name), path.join(dir, 'picture.png'));
    fs.writeFileSync(path.join(dir, 'index.html'), `<!DOCTYPE html>
<html lang="cs"><head><meta charset="utf-8"><title>one picture</title>
<meta name="viewport" content="width=device-width">
<style>html, body { margin: 0; height: 100%; overflow: hidden; }
img { display: block; width: 100vw; height: 100vh; object-fit: contain; }</style>
</head><body><img src="picture.png" alt=""></body></html>
`);
    return { dir, name: pictures[0].name };
}

async function start(origin) {
    const started = await launch();
    const { browser } = started;
    const page = engine === 'webkit' ? browser.webkit.page : await browser.newPage();
    await page.setViewport({ width: SIZES[2].width, height: SIZES[2].height });
    await page.goto(`${origin}/`);
    return { ...started, page };
}

// The window at size `i` of SIZES, its ratio too where the engine can.
function resize(shown, i) {
    const { width, height, ratio } = SIZES[i % SIZES.length];
    return shown.page.setViewport(engine === 'webkit' ? { width, height }
        : { width, height, deviceScaleFactor: ratio });
}

// The tab hidden for `ms` and shown again: another tab in front and then
// the page's again; WebKit's MiniBrowser opens a tab in a window of its own,
// so its window is minimised and restored instead.
async function hide(shown, ms) {
    if (engine === 'webkit') {
        await shown.page.minimise(ms);
        return;
    }
    const other = await shown.browser.newPage();
    await other.bringToFront();
    await sleep(ms);
    await shown.page.bringToFront();
    await other.close();
}

// --- the day -----------------------------------------------------------

const asHost = process.env.KOV_SOAK_SERVER === 'host';
const server = asHost ? await serveSite(siteDir()) : await serve(siteDir());
const picture = picturePage();
const pictureServer = await serveSite(picture.dir, asHost ? {} : { cacheControl: 'no-store' });
const page = await start(server.origin);
const still = await start(pictureServer.origin);
const both = [page, still];
const readings = [];
const began = Date.now();
const minute = () => ((Date.now() - began) / 60000).toFixed(1);

function line(label, a, b) {
    const mib = (bytes) => (bytes === null ? '   n/a' : (bytes / MiB).toFixed(1).padStart(6));
    return `${label.padStart(6)} | ${mib(a.pss)} ${mib(a.rss)} ${mib(a.heap)} ${String(a.elements).padStart(4)} | ` +
           `${mib(b.pss)} ${mib(b.rss)} ${mib(b.heap)} ${String(b.elements).padStart(4)} | ` +
           `${(a.pss / b.pss).toFixed(2)}`;
}

async function sample(events) {
    const [a, b] = [await measure(page), await measure(still)];
    readings.push({ at: minute(), a, b, events });
    console.log(`${line(readings.at(-1).at, a, b)} | ${events}`);
}

let resizes = 0;
let hidings = 0;
let lessons = 0;
let nextSample = 0;
async function sampleIfDue() {
    if (Date.now() - began >= nextSample) {
        nextSample += SAMPLE_EVERY;
        await sample(`${lessons} lessons, ${resizes} resizes, ${hidings} hidings`);
    }
}

async function press(key, times = 1) {
    for (let i = 0; i < times; i += 1) {
        await page.page.keyboard.press(key);
        await sleep(KEY_PAUSE);
    }
}

async function lesson() {
    await clickButton(page.page);
    await waitForFormation(page.page);
    // Sweeps of the voltage: down to −2.0 V, up to +0.4 V, down and up again.
    await page.page.focus('#ScrollBar1');
    await press('Home');
    await press('ArrowRight', 24);
    await press('ArrowLeft', 24);
    await press('End');
    // The current flows at +0.4 V; the window changes meanwhile, and halfway
    // through the tab is hidden a while and shown again.
    const flowing = Date.now();
    let hidden = false;
    while (Date.now() - flowing < FLOW_MS) {
        await sleep(RESIZE_EVERY);
        resizes += 1;
        for (const shown of both) {
            await resize(shown, resizes);
        }
        if (!hidden && Date.now() - flowing > FLOW_MS / 2) {
            hidden = true;
            hidings += 1;
            await Promise.all(both.map((shown) => hide(shown, HIDDEN_MS)));
        }
        await sampleIfDue();
    }
    await clickButton(page.page);
    lessons += 1;
}

let status = 0;
try {
    await page.page.waitForFunction(() => document.getElementById('stage')?.dataset.ready === '1',
                                    { timeout: 15000 });
    console.log(`${engine}: the page against one picture (${picture.name}), ${minutes} min, ` +
                `served ${asHost ? 'as the web command serves' : 'with nothing stored'}; ` +
                'memory in MiB, the browser\'s whole process tree');
    console.log(`   min | page: PSS    RSS   heap  DOM | one picture: PSS RSS heap DOM | ` +
                'PSS page / picture | events');
    await sampleIfDue();
    while (Date.now() - began < minutes * 60000) {
        await lesson();
        await sampleIfDue();
    }
    await sample(`${lessons} lessons, ${resizes} resizes, ${hidings} hidings`);
    const summary = (key, label) => {
        const values = readings.map((r) => r[key].pss);
        const first = values[0], last = values.at(-1), peak = Math.max(...values);
        return `${label}: start ${(first / MiB).toFixed(1)}, end ${(last / MiB).toFixed(1)}, ` +
               `peak ${(peak / MiB).toFixed(1)} MiB (end − start ${((last - first) / MiB).toFixed(1)})`;
    };
    console.log(`PSS of the tree, ${summary('a', 'page')}; ${summary('b', 'one picture')}`);
    const heaps = readings.map((r) => r.a.heap).filter((h) => h !== null);
    if (heaps.length > 0) {
        console.log(`page's JS heap: ${(Math.min(...heaps) / MiB).toFixed(2)} – ` +
                    `${(Math.max(...heaps) / MiB).toFixed(2)} MiB`);
    }
    const nodes = readings.map((r) => r.a.elements);
    console.log(`page's elements: ${Math.min(...nodes)} – ${Math.max(...nodes)}`);
} catch (error) {
    console.error(`the soak stopped at ${minute()} min: ${error.stack}`);
    status = 1;
} finally {
    for (const shown of both) {
        await shown.close();
    }
    await server.close();
    await pictureServer.close();
    fs.rmSync(picture.dir, { recursive: true, force: true });
}
process.exit(status);
