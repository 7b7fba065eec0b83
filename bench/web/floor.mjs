// What the page's ticks cost a browser, against the least a browser spends on
// an animation at the same pace, by hand and never from the test suite.
//
//   1. The processor time of the browser's whole process tree (every process
//      counted, from /proc), in Chromium and Firefox, while
//        - the current flows at +0.4 V (10 s a run), and
//        - the contact forms (from START to the voltage control's release,
//          three formations a run),
//      against a page that moves one dot at the interval of the page's
//      running timer (dot.html), for the same time, in the same browser,
//      alternating run by run. Printed as % of one core and as the ratio of
//      the page to the dot, per run and as the median of the runs.
//   2. Where a tick's time goes: in loads of their own, every call of the
//      page's interval callbacks is timed, and within it the module's
//      exported functions by name: the handler of the timer (the core's
//      handler and its state view) and the view handed to the page (the
//      binding's part, written in the module); the rest of the tick is the
//      page's (reading the view, and the mirror and the lesson's tools
//      bringing the elements into line). Those pages are cross-origin
//      isolated, only so that performance.now() is fine enough to time a
//      tick (5 µs steps in Chromium, 20 µs in Firefox, instead of 100 µs or
//      1 ms); the timing's own cost is in the figures.
//
// With an X display (DISPLAY set, as under xvfb-run), the browsers show
// their windows on it, as a learner's do, and what drawing and presenting
// their frames costs is counted as well; without one they run headless.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" node bench/web/floor.mjs [site folder] [runs]
//                                         (default build-bench/web/site, 3 runs)
//   KOV_BENCH_ENGINES=chromium,firefox    (the default)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const site = path.resolve(process.argv[2] ?? path.join(repo, 'build-bench', 'web', 'site'));
const runs = Number(process.argv[3] ?? 3);
const engines = (process.env.KOV_BENCH_ENGINES ?? 'chromium,firefox').split(',');
process.env.SITE_DIR = site;

const { CHROMIUM_ARGS, launchBrowser, pinned } = await import(path.join(repo, 'tests', 'web', 'browsers.mjs'));
const { serveSite } = await import(path.join(repo, 'web', 'serve.mjs'));
const { processTree } = await import(path.join(here, 'processes.mjs'));

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const VIEW = { width: 922, height: 586 };
const FLOW_MS = 10000;
const FORMATIONS = 3;
const SETTLE_MS = 2000;

// --- processor time --------------------------------------------------------

const HZ = 100; // USER_HZ: the clock ticks /proc/<pid>/stat counts in, on Linux

function cpuOf(pid) {
    try {
        const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        return (Number(fields[11]) + Number(fields[12])) / HZ;
    } catch {
        return null;
    }
}

// Seconds of processor time the tree under `root` has used so far, by
// process, so that a process started meanwhile counts from its start.
function treeTimes(root) {
    return new Map(processTree(root).map((pid) => [pid, cpuOf(pid)]).filter(([, t]) => t !== null));
}

function spentSince(root, before) {
    let seconds = 0;
    for (const [pid, now] of treeTimes(root)) {
        seconds += now - (before.get(pid) ?? 0);
    }
    return seconds;
}

// --- the browsers ---------------------------------------------------------

// The engine's browser, in a window on the X display when there is one:
// { browser, pid, close }.
async function launch(engine) {
    if (!process.env.DISPLAY) {
        return launchBrowser(engine, { languages: 'cs' });
    }
    const { default: puppeteer } = await pinned('puppeteer-core');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kov-floor-'));
    const browser = await puppeteer.launch(engine === 'chromium' ? {
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: false,
        defaultViewport: null,
        args: [...CHROMIUM_ARGS, '--test-type', `--user-data-dir=${profile}`, '--window-size=1000,700'],
    } : {
        browser: 'firefox',
        executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
        headless: false,
        defaultViewport: null,
        extraPrefsFirefox: { 'intl.accept_languages': 'cs' },
    });
    return {
        browser,
        pid: browser.process().pid,
        close: async () => {
            await browser.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// --- the pages -------------------------------------------------------------

const pageServer = await serveSite(site, { cacheControl: 'no-store' });
const dotServer = await serveSite(here, { cacheControl: 'no-store' });
const isolatedServer = await serveSite(site, {
    cacheControl: 'no-store',
    headers: { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' },
});

async function openPage(browser, url, scripts = []) {
    const page = await browser.newPage();
    await page.setViewport({ ...VIEW, deviceScaleFactor: 1 });
    for (const [script, ...args] of scripts) {
        await page.evaluateOnNewDocument(script, ...args);
    }
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(url, { waitUntil: 'load' });
    return { page, problems };
}

async function openSimulation(browser, origin, scripts) {
    const opened = await openPage(browser, `${origin}/?lang=cs`, scripts);
    await opened.page.waitForSelector('#stage[data-ready="1"]', { timeout: 15000 });
    // The module has taken over once the lesson menu is there.
    await opened.page.waitForFunction(() => document.getElementById('stage').kovMemory() > 0,
                                      { timeout: 15000 });
    return opened;
}

async function pressStart(page) {
    await page.click('#Button1');
}

async function formed(page) {
    await page.waitForFunction(
        () => document.getElementById('ScrollBar1')?.getAttribute('aria-disabled') !== 'true',
        { timeout: 20000, polling: 20 });
}

async function toForward(page) {
    await pressStart(page);
    await formed(page);
    await page.focus('#ScrollBar1');
    await page.keyboard.press('End');
    await page.waitForFunction(() => {
        const stage = document.getElementById('stage');
        return stage.kovState().scrollBar.position === stage.kovFixed().scrollMax;
    });
}

const interval = (page, n) =>
    page.evaluate((i) => document.getElementById('stage').kovState().timers[i].interval, n);

// The page with the current flowing, FLOW_MS of it: { seconds, cpu, every }.
async function currentOnPage(launched) {
    const { page, problems } = await openSimulation(launched.browser, pageServer.origin);
    await toForward(page);
    await sleep(SETTLE_MS);
    const every = await interval(page, 0);
    // How many frames a tick moves, shows or hides.
    const moves = await page.evaluate(async (ms) => {
        const stage = document.getElementById('stage');
        const was = stage.kovState().frames;
        await new Promise((resolve) => setTimeout(resolve, ms));
        return stage.kovState().frames.filter((f, i) =>
            f.left !== was[i].left || f.top !== was[i].top || f.visible !== was[i].visible).length;
    }, every * 1.5);
    const before = treeTimes(launched.pid), start = performance.now();
    await sleep(FLOW_MS);
    const cpu = spentSince(launched.pid, before), seconds = (performance.now() - start) / 1000;
    await page.close();
    check(problems);
    return { seconds, cpu, every, moves };
}

// The page forming the contact FORMATIONS times, timed from START to the
// voltage control's release each time: { seconds, cpu, every }.
async function formationOnPage(launched) {
    const { page, problems } = await openSimulation(launched.browser, pageServer.origin);
    await sleep(SETTLE_MS);
    let cpu = 0, seconds = 0, every = 0;
    for (let n = 0; n < FORMATIONS; n += 1) {
        const before = treeTimes(launched.pid), start = performance.now();
        await pressStart(page);
        every ||= await interval(page, 1);
        await formed(page);
        cpu += spentSince(launched.pid, before);
        seconds += (performance.now() - start) / 1000;
        // STOP: the metal and the semiconductor apart again, for the next.
        await pressStart(page);
        await sleep(500);
    }
    await page.close();
    check(problems);
    return { seconds, cpu, every };
}

// The one-dot page at `every` ms, for `ms`; with `dots`, that many.
async function dotFor(launched, every, ms, dots = 1) {
    const { page, problems } = await openPage(launched.browser,
                                              `${dotServer.origin}/dot.html?every=${every}&dots=${dots}`);
    await sleep(SETTLE_MS);
    const before = treeTimes(launched.pid), start = performance.now();
    await sleep(ms);
    const cpu = spentSince(launched.pid, before), seconds = (performance.now() - start) / 1000;
    await page.close();
    check(problems);
    return { seconds, cpu, every };
}

function check(problems) {
    if (problems.length > 0) {
        throw new Error(problems.join('; '));
    }
}

// --- where a tick's time goes ----------------------------------------------

// The names of the module's exports as the page calls them, by the names
// the module itself gives them: compiled for size, its exports are named
// with a letter or two, which the glue script beside it maps to the
// binding's names (`Module["_kov_timer1_timer"]=Module["asm"]["n"]`).
function exportNames(folder) {
    const glue = fs.readdirSync(folder).find((name) => /^kov\.[0-9a-f]+\.js$/.test(name));
    const text = glue ? fs.readFileSync(path.join(folder, glue), 'utf8') : '';
    return Object.fromEntries([...text.matchAll(/Module\["_(\w+)"\]=Module\["asm"\]\["(\w+)"\]/g)]
        .map(([, name, short]) => [short, name]));
}

// Times every interval callback of the page, and within it the module's
// exported functions, by the binding's names (`names`: the module's own
// name of each export to the binding's, where they differ).
function timeTicks(names) {
    const ticks = (window.__ticks = []);
    const inside = (window.__inside = {});
    const timed = (name, fn) => function (...args) {
        const start = performance.now();
        try {
            return fn.apply(this, args);
        } finally {
            inside[name] = (inside[name] ?? 0) + performance.now() - start;
        }
    };
    for (const name of ['instantiateStreaming', 'instantiate']) {
        const original = WebAssembly[name];
        WebAssembly[name] = function (...args) {
            return original.apply(this, args).then((result) => {
                const instance = result.instance ?? result;
                const exports = Object.fromEntries(Object.entries(instance.exports).map(
                    ([key, value]) => [key, typeof value === 'function' ? timed(names[key] ?? key, value) : value]));
                return result.instance ? { module: result.module, instance: { exports } } : { exports };
            });
        };
    }
    const setIntervalOfPage = window.setInterval;
    window.setInterval = function (handler, every, ...rest) {
        const wrapped = typeof handler === 'function' ? function (...args) {
            const from = { ...inside };
            const start = performance.now();
            try {
                return handler.apply(this, args);
            } finally {
                const ms = performance.now() - start;
                const spent = Object.fromEntries(Object.entries(inside)
                    .map(([key, value]) => [key, value - (from[key] ?? 0)])
                    .filter(([, value]) => value > 0));
                ticks.push({ every, ms, spent });
            }
        } : handler;
        return setIntervalOfPage.call(this, wrapped, every, ...rest);
    };
}

// The module's handlers: the rest of what a tick calls in the module is the
// view handed to the page.
const HANDLERS = new Set(['kov_timer1_timer', 'kov_timer2_timer']);

function breakdown(ticks) {
    const sum = { ms: 0, core: 0, binding: 0 };
    for (const { ms, spent } of ticks) {
        sum.ms += ms;
        for (const [name, value] of Object.entries(spent)) {
            sum[HANDLERS.has(name) ? 'core' : 'binding'] += value;
        }
    }
    const n = Math.max(1, ticks.length);
    return {
        ticks: ticks.length,
        tick: sum.ms / n, core: sum.core / n, binding: sum.binding / n,
        page: (sum.ms - sum.core - sum.binding) / n,
    };
}

async function tickCosts(launched) {
    const costs = {};
    const timing = [timeTicks, exportNames(site)];
    {
        const { page, problems } = await openSimulation(launched.browser, isolatedServer.origin, [timing]);
        await toForward(page);
        await sleep(SETTLE_MS);
        const every = await interval(page, 0);
        await page.evaluate(() => window.__ticks.splice(0));
        await sleep(FLOW_MS);
        const ticks = await page.evaluate((e) => window.__ticks.filter((t) => t.every === e), every);
        costs.current = breakdown(ticks);
        await page.close();
        check(problems);
    }
    {
        const { page, problems } = await openSimulation(launched.browser, isolatedServer.origin, [timing]);
        await sleep(SETTLE_MS);
        const all = [];
        for (let n = 0; n < FORMATIONS; n += 1) {
            await page.evaluate(() => window.__ticks.splice(0));
            await pressStart(page);
            const every = await interval(page, 1);
            await formed(page);
            all.push(...await page.evaluate((e) => window.__ticks.filter((t) => t.every === e), every));
            await pressStart(page);
            await sleep(500);
        }
        costs.formation = breakdown(all);
        await page.close();
        check(problems);
    }
    return costs;
}

// --- the report ------------------------------------------------------------

const median = (values) => {
    const s = [...values].sort((a, b) => a - b), n = s.length;
    return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
};
const percent = ({ cpu, seconds }) => (100 * cpu) / seconds;

console.log(`${os.cpus()[0].model}, ${os.cpus().length} processors; load ${os.loadavg().map((l) => l.toFixed(1)).join(' ')}; ` +
            (process.env.DISPLAY ? `windows on the X display ${process.env.DISPLAY}` : 'headless'));
for (const engine of engines) {
    const launched = await launch(engine);
    try {
        console.log(`\n== ${engine}: % of one core, the browser's whole process tree`);
        console.log('| run | what | page | one dot | page / dot | as many dots as sprites move |');
        console.log('|---|---|---|---|---|---|');
        const ratios = { current: [], formation: [] };
        // The page's interval and time of the run before, for the dot that goes first.
        const last = {};
        const shares = { current: { page: [], dot: [] }, formation: { page: [], dot: [] } };
        for (let run = 1; run <= runs; run += 1) {
            for (const what of ['current', 'formation']) {
                // Alternating which goes first, so neither always follows the other.
                const onPage = () => (what === 'current' ? currentOnPage(launched) : formationOnPage(launched));
                let page, dot;
                if (run % 2 || !last[what]) {
                    page = await onPage();
                    dot = await dotFor(launched, page.every, page.seconds * 1000);
                } else {
                    dot = await dotFor(launched, last[what].every, last[what].seconds * 1000);
                    page = await onPage();
                    page.moves ??= last[what].moves;
                }
                last[what] = page;
                // What moving that many plain boxes costs the browser, beside.
                const sprites = page.moves ? await dotFor(launched, page.every, FLOW_MS, page.moves) : null;
                const ratio = percent(page) / percent(dot);
                ratios[what].push(ratio);
                shares[what].page.push(percent(page));
                shares[what].dot.push(percent(dot));
                console.log(`| ${run} | ${what} (every ${page.every} ms, ${page.seconds.toFixed(1)} s) | ` +
                            `${percent(page).toFixed(1)} % | ${percent(dot).toFixed(1)} % | ${ratio.toFixed(2)} | ` +
                            (sprites ? `${page.moves}: ${percent(sprites).toFixed(1)} % |` : ' |'));
            }
        }
        for (const what of ['current', 'formation']) {
            console.log(`| median | ${what} | ${median(shares[what].page).toFixed(1)} % | ` +
                        `${median(shares[what].dot).toFixed(1)} % | **${median(ratios[what]).toFixed(2)}** |`);
        }
        const costs = await tickCosts(launched);
        console.log(`\n== ${engine}: a tick, mean ms (core: the handler in the module; binding: the view ` +
                    'handed over, in the module; page: the rest of the tick)');
        console.log('| what | ticks | tick | core | binding | page |');
        console.log('|---|---|---|---|---|---|');
        for (const [what, c] of Object.entries(costs)) {
            console.log(`| ${what} | ${c.ticks} | ${c.tick.toFixed(3)} | ${c.core.toFixed(3)} | ` +
                        `${c.binding.toFixed(3)} | ${c.page.toFixed(3)} |`);
        }
    } finally {
        await launched.close();
    }
}
await Promise.all([pageServer, dotServer, isolatedServer].map((server) => server.close()));
