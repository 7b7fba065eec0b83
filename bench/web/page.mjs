// Measures the web page in headless Chromium, by hand and never from the
// test suite:
//   1. the bytes the server sends (bodies before HTTP compression), by kind,
//      at device pixel ratio 1, 2 and 3: up to the first frame, and what the
//      service worker fetches afterwards to keep the page offline, with the
//      cache disabled and on a first visit with the HTTP cache on;
//   2. the time from navigation start to the first animation frame once the
//      page says it is ready, next to a page with one empty canvas (its first
//      frame after load), loaded alternately in the same run, as a ratio,
//      with the steps of the page's load in between;
//   3. what the page's own timer ticks and input handlers cost, each call
//      timed from outside the page: START, the formation, voltage steps by
//      key presses on the slider and the current flowing at +0.4 V; then a
//      few runs that also time the module's functions and the canvas calls.
// Every page load gets a browser context of its own; the page is not changed.
//
//   node bench/web/page.mjs [site folder] [runs]      (default build-bench/web/site, 20)
//   KOV_BENCH_ONLY=load or KOV_BENCH_ONLY=events runs only parts 1–2 or 3.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchBrowser } from '../../tests/web/browsers.mjs';
import { serveSite } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const site = path.resolve(process.argv[2] ?? path.join(repo, 'build-bench', 'web', 'site'));
const runs = Number(process.argv[3] ?? process.env.KOV_BENCH_RUNS ?? 20);
// The simulation area at natural size: the page shows it at scale 1.
const VIEW = { width: 922, height: 586 };
// How long the current flows at +0.4 V in each run of the event costs.
const FLOW_MS = 3000;
// The pause after a key press once its frame is drawn, as a hand leaves it.
const KEY_PAUSE_MS = 50;

for (const file of ['index.html', 'sw.js']) {
    if (!fs.existsSync(path.join(site, file))) {
        console.error(`${path.join(site, file)} is missing: build with -DKOV_WEB=ON first`);
        process.exit(1);
    }
}

// --- the static server --------------------------------------------------

// The web command's server (web/serve.mjs) on 127.0.0.1 at a free port,
// sending every file as it is, so that the bytes logged are the bodies
// before HTTP compression; it answers from memory. Answers may not be
// stored, unless the server is `cacheable` (ten minutes, as common static
// hosts allow). An `isolated` server makes its pages cross-origin isolated,
// which they do not need, only so that performance.now() counts in 5 µs steps
// instead of 100 µs; the loads that are timed as a whole get plain answers,
// as from any static host.
async function serve(root, { isolated = false, cacheable = false } = {}) {
    const sent = [];
    let last = Date.now();
    const server = await serveSite(root, {
        compressed: false,
        cacheControl: cacheable ? 'max-age=600' : 'no-store',
        headers: isolated ? {
            'Cross-Origin-Opener-Policy': 'same-origin',
            'Cross-Origin-Embedder-Policy': 'require-corp',
        } : {},
        onAnswer: ({ url, status, bytes }) => {
            last = Date.now();
            sent.push({ path: new URL(url, 'http://host').pathname, status, bytes });
        },
    });
    return {
        url: `${server.origin}/`,
        // What was sent since the last call.
        take: () => sent.splice(0),
        // Resolves once nothing has been asked for during `ms`.
        quiet: async (ms) => {
            while (Date.now() - last < ms) {
                await new Promise((resolve) => setTimeout(resolve, 100));
            }
        },
        close: server.close,
    };
}

// --- what runs inside the pages -------------------------------------------

// Notes the first animation frame after the load event and the first after
// the stage is marked ready, in milliseconds from navigation start; also when
// the WebAssembly module was compiled and instantiated, and when the last
// font load and picture decode the page waited for were done, to see where
// the time goes.
function observeFirstFrame() {
    const marks = (window.__bench = {});
    const frameAfter = (name) => requestAnimationFrame(() => {
        marks[name] = performance.now();
    });
    addEventListener('load', () => frameAfter('load'), { once: true });
    // The first frame the page shows, drawn from the start it carries, comes
    // before it is ready (the module takes over after it): its largest content.
    new PerformanceObserver((list) => {
        marks.largestPaint = list.getEntries().at(-1).startTime;
    }).observe({ type: 'largest-contentful-paint', buffered: true });
    new MutationObserver((records, observer) => {
        if (document.getElementById('stage')?.dataset.ready === '1') {
            observer.disconnect();
            marks.readySet = performance.now();
            frameAfter('ready');
        }
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-ready'] });
    const noteEnd = (object, name, mark) => {
        const original = object[name];
        object[name] = function (...args) {
            return original.apply(this, args).finally(() => {
                marks[mark] = performance.now();
            });
        };
    };
    noteEnd(WebAssembly, 'instantiateStreaming', 'wasmDone');
    noteEnd(WebAssembly, 'instantiate', 'wasmDone');
    noteEnd(FontFaceSet.prototype, 'load', 'fontsLoaded');
    noteEnd(HTMLImageElement.prototype, 'decode', 'picturesDecoded');
}

// When each step of the page's load ended, from navigation start.
function loadTimeline() {
    const [navigation] = performance.getEntriesByType('navigation');
    const resources = performance.getEntriesByType('resource');
    const of = (pattern) => resources.filter((r) => pattern.test(r.name));
    const end = (pattern) => Math.max(0, ...of(pattern).map((r) => r.responseEnd));
    const asked = (pattern) => Math.min(Infinity, ...of(pattern).map((r) => r.startTime));
    const marks = window.__bench;
    const steps = {
        'html received': navigation.responseEnd,
        'html parsed': navigation.domInteractive,
        'kov.js': end(/\/kov\.[0-9a-f]{10}\.js$/),
        'kov.wasm': end(/\/kov\.[0-9a-f]{10}\.wasm$/),
        'module compiled': marks.wasmDone ?? 0,
        'first picture asked for': asked(/\.png$/),
        'first font asked for': asked(/\.woff2$/),
        'last font': end(/\.woff2$/),
        'fonts loaded': marks.fontsLoaded ?? 0,
        'last picture': end(/\.png$/),
        'pictures decoded': marks.picturesDecoded ?? 0,
        'first contentful paint': performance.getEntriesByName('first-contentful-paint')[0]
            ?.startTime ?? 0,
        'largest contentful paint': marks.largestPaint ?? 0,
        'load event': navigation.loadEventStart,
        'ready set': marks.readySet ?? 0,
        'first frame': marks.ready ?? marks.load,
    };
    return Object.fromEntries(Object.entries(steps).filter(([, at]) => at > 0 && at < Infinity));
}

// Times every call of the page's interval callbacks and event listeners,
// noting the slider's position before and after each.
function timeHandlers() {
    const calls = (window.__benchCalls = []);
    const position = () => document.getElementById('ScrollBar1')?.getAttribute('aria-valuenow');
    const inside = () => ({ ...window.__benchInside });
    const timed = (name, handler) => function (...args) {
        const before = position();
        const from = inside();
        const start = performance.now();
        try {
            return handler.apply(this, args);
        } finally {
            const ms = performance.now() - start;
            const to = inside();
            const spent = Object.fromEntries(Object.keys(to).map((key) => [key, to[key] - from[key]]));
            calls.push({ name: name(this, args), ms, before, after: position(), spent });
        }
    };
    const setIntervalOfPage = window.setInterval;
    window.setInterval = function (handler, interval, ...rest) {
        const wrapped = typeof handler === 'function'
            ? timed(() => `tick every ${interval} ms`, handler) : handler;
        return setIntervalOfPage.call(this, wrapped, interval, ...rest);
    };
    const add = EventTarget.prototype.addEventListener;
    const remove = EventTarget.prototype.removeEventListener;
    const wrappers = new WeakMap();
    const wrapperOf = (listener) => {
        if (typeof listener !== 'function') {
            return listener;
        }
        if (!wrappers.has(listener)) {
            wrappers.set(listener, timed((target, [event]) =>
                `${event.type} on ${target.id || target.constructor.name}`, listener));
        }
        return wrappers.get(listener);
    };
    EventTarget.prototype.addEventListener = function (type, listener, options) {
        return add.call(this, type, wrapperOf(listener), options);
    };
    EventTarget.prototype.removeEventListener = function (type, listener, options) {
        return remove.call(this, type, wrapperOf(listener), options);
    };
}

// Adds up the time spent inside the module's WebAssembly functions and in the
// canvas calls that draw the paint boxes, with how many calls each made.
// Its own cost is in the handlers' times: it is used only to see where the
// time goes, in runs of their own.
function timeInsides() {
    const inside = (window.__benchInside = { wasm: 0, wasmCalls: 0, canvas: 0, canvasCalls: 0 });
    const timed = (fn, kind) => function (...args) {
        const start = performance.now();
        try {
            return fn.apply(this, args);
        } finally {
            inside[kind] += performance.now() - start;
            inside[kind + 'Calls'] += 1;
        }
    };
    const context = CanvasRenderingContext2D.prototype;
    for (const name of ['fillRect', 'clearRect']) {
        context[name] = timed(context[name], 'canvas');
    }
    const fillStyle = Object.getOwnPropertyDescriptor(context, 'fillStyle');
    Object.defineProperty(context, 'fillStyle', { ...fillStyle, set: timed(fillStyle.set, 'canvas') });
    // The module reads its functions from the instance's exports once.
    for (const name of ['instantiateStreaming', 'instantiate']) {
        const original = WebAssembly[name];
        WebAssembly[name] = function (...args) {
            return original.apply(this, args).then((result) => {
                const instance = result.instance ?? result;
                const exports = Object.fromEntries(Object.entries(instance.exports).map(
                    ([key, value]) => [key, typeof value === 'function' ? timed(value, 'wasm') : value]));
                return result.instance ? { module: result.module, instance: { exports } }
                                       : { exports };
            });
        };
    }
}

// --- the browser ----------------------------------------------------------

const chromium = await launchBrowser('chromium');
const { browser } = chromium;
const siteServer = await serve(site);
const emptyServer = await serve(here);
const isolatedServer = await serve(site, { isolated: true });
const cacheableServer = await serve(site, { cacheable: true });

// A page in a browser context of its own, cache disabled, at natural size.
async function freshPage(dpr, scripts, { cache = false } = {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setCacheEnabled(cache);
    // In Czech, the page's own language, whatever the machine's browser prefers.
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setUserAgentOverride', {
        userAgent: await browser.userAgent(), acceptLanguage: 'cs',
    });
    await page.setViewport({ ...VIEW, deviceScaleFactor: dpr });
    for (const script of scripts) {
        await page.evaluateOnNewDocument(script);
    }
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    // The browser asks for a /favicon.ico of its own accord; the site has none.
    page.on('console', (message) => {
        if (message.type() === 'error' && !message.location().url?.endsWith('/favicon.ico')) {
            problems.push(`${message.text()} (${message.location().url})`);
        }
    });
    return { page, problems, close: () => context.close() };
}

// Waits until the service worker has stored the page (it is active and the
// server has heard nothing more for a second) and returns what the server
// sent before and for it.
async function waitForServiceWorker(page, server) {
    await page.evaluate(() => Promise.race([
        navigator.serviceWorker?.ready,
        new Promise((resolve) => setTimeout(resolve, 10000)),
    ]).then(() => undefined));
    await server.quiet(1000);
    const sent = server.take();
    const split = sent.findIndex((answer) => answer.path.endsWith('/sw.js'));
    return split < 0 ? { load: sent, worker: [] }
                     : { load: sent.slice(0, split), worker: sent.slice(split) };
}

// One load of the empty page: its first frame after load.
async function loadEmpty(dpr) {
    const { page, problems, close } = await freshPage(dpr, [observeFirstFrame]);
    emptyServer.take();
    await page.goto(`${emptyServer.url}empty.html`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.__bench.load !== undefined);
    const frame = await page.evaluate(() => window.__bench.load);
    const timeline = await page.evaluate(loadTimeline);
    await close();
    check(problems, 'empty page');
    return { frame, timeline };
}

// One load of the page: its first frame once ready, and what it fetched.
async function loadSite(dpr, server = siteServer, cache = false) {
    const { page, problems, close } = await freshPage(dpr, [observeFirstFrame], { cache });
    server.take();
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.__bench.ready !== undefined, { timeout: 30000 });
    const frame = await page.evaluate(() => window.__bench.ready);
    const timeline = await page.evaluate(loadTimeline);
    const sent = await waitForServiceWorker(page, server);
    await close();
    check(problems, 'page');
    return { frame, timeline, sent };
}

function check(problems, what) {
    if (problems.length > 0) {
        throw new Error(`${what}: ${problems.join('; ')}`);
    }
}

// --- statistics and reports ---------------------------------------------

const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => {
    const s = sorted(values), n = s.length;
    return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
};
// Nearest rank.
const percentile = (values, p) => {
    const s = sorted(values);
    return s[Math.max(0, Math.ceil((p / 100) * s.length) - 1)];
};
const kib = (bytes) => (bytes / 1024).toFixed(1);
const ms = (value) => value.toFixed(3);

const KINDS = [
    ['wasm', /\.wasm$/], ['js', /\.m?js$/], ['css/html', /(\.css|\.html|\/)$/],
    ['pictures', /\.(png|svg|ico)$/], ['fonts', /\.woff2$/], ['other', /./],
];
const kindOf = (file) => KINDS.find(([, pattern]) => pattern.test(file))[0];

function byKind(sent) {
    const sums = Object.fromEntries(KINDS.map(([kind]) => [kind, 0]));
    for (const answer of sent.filter((a) => a.status === 200)) {
        sums[kindOf(answer.path)] += answer.bytes;
    }
    sums.total = Object.values(sums).reduce((a, b) => a + b, 0);
    return sums;
}

function reportBytes(label, loads) {
    const failed = new Set(loads.flatMap(({ sent }) => [...sent.load, ...sent.worker])
        .filter((a) => a.status !== 200).map((a) => `${a.status} ${a.path}`));
    for (const [part, title] of [['load', 'to the first frame'],
                                 ['worker', 'service worker storing the page afterwards']]) {
        const sums = loads.map(({ sent }) => byKind(sent[part]));
        const requests = median(loads.map(({ sent }) => sent[part].length));
        const line = [...KINDS.map(([kind]) => kind), 'total'].map((kind) => {
            const values = sums.map((s) => s[kind]);
            const spread = Math.min(...values) === Math.max(...values) ? '' : ' (varies)';
            return `${kind} ${kib(median(values))}${spread}`;
        });
        console.log(`${label}, ${title}: ${requests} requests, KiB: ${line.join(', ')}`);
    }
    if (failed.size > 0) {
        console.log(`${label}, answers other than 200: ${[...failed].join(', ')}`);
    }
    // The files of one load, largest first, to see where the bytes go.
    const files = new Map();
    for (const answer of loads[0].sent.load.filter((a) => a.status === 200)) {
        files.set(answer.path, (files.get(answer.path) ?? 0) + answer.bytes);
    }
    const largest = [...files].sort((a, b) => b[1] - a[1]).slice(0, 12);
    console.log(`${label}, largest files: ` +
                largest.map(([file, bytes]) => `${file} ${kib(bytes)}`).join(', '));
}

// --- 1, 2: bytes and the first frame ------------------------------------

function machine() {
    const cpu = os.cpus();
    let em = '?';
    try {
        em = execFileSync('em++', ['--version'], { encoding: 'utf8' }).split('\n')[0];
    } catch {
        // Not needed to measure; the site is built already.
    }
    const release = fs.readFileSync('/etc/os-release', 'utf8').match(/PRETTY_NAME="(.*)"/)?.[1];
    console.log(`== machine: ${cpu.length} x ${cpu[0].model}, ${release}`);
    console.log(`node ${process.version}, ${em}`);
    console.log(`load average ${os.loadavg().map((l) => l.toFixed(2)).join(' ')}`);
}

async function firstFrames() {
    for (const dpr of [1, 2, 3]) {
        console.log(`\n== [dpr ${dpr}] bytes and the first frame, ${runs} runs each, alternating`);
        // Two rounds of warm-up, not counted.
        const pairs = [];
        for (let round = -2; round < runs; ++round) {
            const siteFirst = round % 2 !== 0;
            const site = siteFirst ? await loadSite(dpr) : null;
            const empty = await loadEmpty(dpr);
            const pair = { empty, site: site ?? await loadSite(dpr) };
            if (round >= 0) {
                pairs.push(pair);
            }
        }
        reportBytes(`dpr ${dpr}`, pairs.map((pair) => pair.site));
        const page = pairs.map((pair) => pair.site.frame);
        const empty = pairs.map((pair) => pair.empty.frame);
        const ratios = pairs.map((pair) => pair.site.frame / pair.empty.frame);
        for (const which of ['site', 'empty']) {
            const timelines = pairs.map((pair) => pair[which].timeline);
            console.log(`${which === 'site' ? 'page' : 'empty page'}, medians from navigation ` +
                'start: ' + Object.keys(timelines[0]).map((step) =>
                `${step} ${median(timelines.map((t) => t[step])).toFixed(1)}`).join(', ') + ' ms');
        }
        console.log(`first frame: page ${ms(median(page))} ms (${ms(Math.min(...page))}–` +
                    `${ms(Math.max(...page))}), empty page ${ms(median(empty))} ms ` +
                    `(${ms(Math.min(...empty))}–${ms(Math.max(...empty))}), ratio of each run's ` +
                    `pair: median ${median(ratios).toFixed(2)} ` +
                    `(${Math.min(...ratios).toFixed(2)}–${Math.max(...ratios).toFixed(2)})`);
    }
}

// A first visit from a browser whose cache works, to a host that lets files
// be cached for ten minutes: what the service worker fetches again then.
async function firstVisits() {
    const visits = Math.min(runs, 3);
    console.log(`\n== bytes of a first visit with the HTTP cache on, ${visits} runs each`);
    for (const dpr of [1, 2, 3]) {
        const loads = [];
        for (let run = 0; run < visits; ++run) {
            loads.push(await loadSite(dpr, cacheableServer, true));
        }
        reportBytes(`dpr ${dpr}, cache on`, loads);
    }
}

// --- 3: events ------------------------------------------------------------

const volts = (position) => {
    const p = Number(position);
    return `${p > 0 ? '+' : ''}${(p / 10).toFixed(1)} V`;
};

// The lesson of one run: START with the mouse, the formation, key presses on
// the focused slider up to +0.4 V, +0.2 ↔ +0.3 V back and forth, the current
// flowing at +0.4 V, Home, a sweep in single steps from -2.0 V up to +0.4 V,
// and Home and End once more.
async function lesson(dpr, where = false) {
    const scripts = where ? [timeInsides, timeHandlers] : [timeHandlers];
    const { page, problems, close } = await freshPage(dpr, scripts);
    await page.goto(isolatedServer.url, { waitUntil: 'load' });
    await page.waitForSelector('#stage[data-ready="1"]', { timeout: 30000 });
    await page.waitForFunction(() => crossOriginIsolated);
    await waitForServiceWorker(page, isolatedServer);
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const metrics = async () => Object.fromEntries(
        (await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const calls = () => page.evaluate(() => window.__benchCalls.length);
    const settle = () => page.evaluate(() => new Promise((resolve) =>
        requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const position = () => page.$eval('#ScrollBar1', (bar) => Number(bar.ariaValueNow));
    const press = async (key) => {
        await page.keyboard.press(key);
        await settle();
        await new Promise((resolve) => setTimeout(resolve, KEY_PAUSE_MS));
    };
    const pressUntil = async (key, end) => {
        while (await position() !== end) {
            await press(key);
        }
    };

    const button = await (await page.$('#Button1')).boundingBox();
    await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
    await page.waitForFunction(
        () => document.getElementById('ScrollBar1').getAttribute('aria-disabled') === 'false',
        { timeout: 20000 });
    await page.focus('#ScrollBar1');
    await pressUntil('ArrowRight', 4);
    await press('ArrowLeft');
    for (let k = 0; k < 5; ++k) {
        await press('ArrowLeft');
        await press('ArrowRight');
    }
    await press('ArrowRight');
    const from = { metrics: await metrics(), calls: await calls(), at: Date.now() };
    await new Promise((resolve) => setTimeout(resolve, FLOW_MS));
    const to = { metrics: await metrics(), calls: await calls(), at: Date.now() };
    await press('Home');
    await pressUntil('ArrowRight', 4);
    await press('Home');
    await press('End');
    const all = await page.evaluate(() => window.__benchCalls);
    await close();
    check(problems, 'page');
    // The renderer while the current flows: per tick, and its share of a core.
    const flow = all.slice(from.calls, to.calls);
    const ticks = flow.filter((call) => call.name.startsWith('tick')).length;
    const used = (name) => (to.metrics[name] - from.metrics[name]) * 1000;
    return {
        calls: all,
        flow: {
            ticks,
            handlers: flow.reduce((sum, call) => sum + call.ms, 0) / ticks,
            script: used('ScriptDuration') / ticks,
            style: used('RecalcStyleDuration') / ticks,
            layout: used('LayoutDuration') / ticks,
            task: used('TaskDuration') / ticks,
            thread: (100 * used('ThreadTime')) / (to.at - from.at),
            process: (100 * used('ProcessTime')) / (to.at - from.at),
        },
    };
}

// Groups the calls by what they did: a key press by the step it made (single
// steps below +0.2 V together), a tick by its interval and voltage, the rest
// by event and target.
function groupOf(call) {
    if (call.name.startsWith('keydown')) {
        const [from, to] = [Number(call.before), Number(call.after)];
        if (from === to) {
            return 'key press that changed nothing';
        }
        if (Math.abs(from - to) === 1 && Math.min(from, to) < 2) {
            return 'key step by 0.1 V, -2.0 … +0.2 V';
        }
        return `key step ${volts(from)} → ${volts(to)}`;
    }
    if (call.name.startsWith('tick')) {
        return `${call.name} at ${volts(call.before)}`;
    }
    return call.name;
}

function reportCalls(dpr, lessons) {
    const groups = new Map();
    for (const call of lessons.flatMap((l) => l.calls)) {
        const group = groupOf(call);
        groups.set(group, [...(groups.get(group) ?? []), call.ms]);
    }
    const all = lessons.flatMap((l) => l.calls.map((call) => call.ms));
    groups.set('every call', all);
    console.log(`[dpr ${dpr}] ms per call: median / 95th percentile / max (calls, over 1 ms)`);
    for (const [group, values] of groups) {
        console.log(`  ${group}: ${ms(median(values))} / ${ms(percentile(values, 95))} / ` +
                    `${ms(Math.max(...values))} (${values.length}, ` +
                    `${values.filter((v) => v >= 1).length})`);
    }
    const flows = lessons.map((l) => l.flow);
    const m = (name, digits = 3) => median(flows.map((f) => f[name])).toFixed(digits);
    console.log(`  while the current flows (${m('ticks', 0)} ticks in ${FLOW_MS / 1000} s), ` +
                `renderer main thread per tick, medians of runs: handlers ${m('handlers')}, ` +
                `all script ${m('script')}, style ${m('style')}, layout ${m('layout')}, ` +
                `every task ${m('task')} ms; processor time: main thread ${m('thread', 1)} %, ` +
                `renderer process ${m('process', 1)} % of one core`);
}

// Where a handler's time goes: inside the module, in canvas calls, and the
// rest (the page's script mirroring the state into the elements).
function reportWhere(lessons) {
    const groups = new Map();
    for (const call of lessons.flatMap((l) => l.calls)) {
        const group = groupOf(call);
        groups.set(group, [...(groups.get(group) ?? []), call]);
    }
    console.log('[dpr 1, with the module\'s functions and the canvas calls timed too] medians ' +
                'per call: handler ms = module + canvas + the rest; calls into the module, ' +
                'canvas calls');
    for (const [group, calls] of groups) {
        const m = (f) => median(calls.map(f));
        const rest = m((c) => c.ms - c.spent.wasm - c.spent.canvas);
        console.log(`  ${group}: ${ms(m((c) => c.ms))} = ${ms(m((c) => c.spent.wasm))} + ` +
                    `${ms(m((c) => c.spent.canvas))} + ${ms(rest)}; ` +
                    `${m((c) => c.spent.wasmCalls)} calls, ${m((c) => c.spent.canvasCalls)} ` +
                    'canvas calls');
    }
}

async function events() {
    console.log(`\n== the page's events, ${runs} runs each at dpr 1 and 2, alternating`);
    const lessons = { 1: [], 2: [] };
    for (let run = 0; run < 2 * runs; ++run) {
        const dpr = run % 4 === 0 || run % 4 === 3 ? 1 : 2;
        lessons[dpr].push(await lesson(dpr));
    }
    for (const dpr of [1, 2]) {
        reportCalls(dpr, lessons[dpr]);
    }
    const where = [];
    for (let run = 0; run < Math.max(2, Math.round(runs / 4)); ++run) {
        where.push(await lesson(1, true));
    }
    reportWhere(where);
}

try {
    machine();
    console.log(`${await browser.version()}, site ${site}`);
    const only = process.env.KOV_BENCH_ONLY;
    if (!only || only === 'load') {
        await firstFrames();
        await firstVisits();
    }
    if (!only || only === 'events') {
        await events();
    }
    console.log(`\nload average at the end ${os.loadavg().map((l) => l.toFixed(2)).join(' ')}`);
} finally {
    await chromium.close();
    await siteServer.close();
    await emptyServer.close();
    await isolatedServer.close();
    await cacheableServer.close();
}
