// A long run of random input on the page in one engine, by hand and never
// from the test suite: the events of the random-input test
// (tests/web/randominput.mjs) burst after burst for the given minutes, every
// burst looked at as the test looks at it, and the page's memory measured
// when it is ready, every minute and at the end:
//   - the JavaScript heap in use after a full collection (Chromium, through
//     DevTools; Firefox and WebKit show it to no page and no driver);
//   - the WebAssembly module's memory (the stage's kovMemory());
//   - the elements in the document;
//   - the proportional resident memory (PSS, from /proc) of the process that
//     shows the page: the largest of the engine's processes that show web
//     pages (Chromium's renderers, Firefox's web content processes, WebKit's
//     web processes), the others being spares kept for pages to come. It is
//     the only figure Firefox and WebKit give, and holds decoded pictures,
//     caches and the allocator's reserve besides the heap.
// Each reading is taken after two seconds without input.
//
//   KOV_ENGINE=chromium|firefox|webkit node bench/web/random.mjs [site folder] [minutes]
//       (default build-bench/web/site, 10 minutes; WebKit needs an X display:
//       run it under xvfb-run -a -s "-screen 0 1600x1200x24")
//   KOV_SEED=<seed> replays a run's events.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const site = path.resolve(process.argv[2] ?? path.join(repo, 'build-bench', 'web', 'site'));
const minutes = Number(process.argv[3] ?? 10);
const seed = Number(process.env.KOV_SEED ?? Math.floor(Math.random() * 2 ** 31));
process.env.SITE_DIR = site;

// The browser tests' harness and random input; the engine's package comes
// from tests/web/node_modules (npm ci --prefix tests/web).
const { engine, launch, serve, siteDir } =
    await import(path.join(repo, 'tests', 'web', 'harness.mjs'));
const { EVENTS_PER_BURST, randomInput } =
    await import(path.join(repo, 'tests', 'web', 'randominput.mjs'));

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const MiB = 1024 * 1024;

// The processes below `root`, with their command names.
function descendants(root) {
    const parent = new Map();
    for (const name of fs.readdirSync('/proc')) {
        if (/^\d+$/.test(name)) {
            try {
                const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
                // The command name is in parentheses and may hold spaces.
                const after = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
                parent.set(Number(name), { ppid: Number(after[1]),
                                           comm: stat.slice(stat.indexOf('(') + 1,
                                                            stat.lastIndexOf(')')) });
            } catch {
                // The process ended meanwhile.
            }
        }
    }
    const found = [];
    const walk = (pid) => {
        for (const [child, { ppid, comm }] of parent) {
            if (ppid === pid) {
                found.push({ pid: child, comm });
                walk(child);
            }
        }
    };
    walk(root);
    return found;
}

// A process's command line (Chromium writes its own over it, spaces and all).
function cmdline(pid) {
    try {
        return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').replaceAll('\0', ' ');
    } catch {
        return '';
    }
}

// Whether a process shows web pages, by engine.
const showsPages = {
    chromium: ({ pid }) => / --type=renderer /.test(cmdline(pid)),
    firefox: ({ comm }) => comm === 'Web Content' || comm === 'Isolated Web Co',
    webkit: ({ comm }) => comm === 'WebKitWebProces',
};

function pss(pid) {
    try {
        const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
        return Number(/^Pss:\s+(\d+) kB/m.exec(rollup)[1]) * 1024;
    } catch {
        return 0;
    }
}

async function measure(browser, page) {
    await sleep(2000);
    const inPage = await page.evaluate(() => ({
        wasm: document.getElementById('stage').kovMemory(),
        elements: document.getElementsByTagName('*').length,
    }));
    let heap = null;
    let listeners = null;
    if (engine === 'chromium') {
        const session = await page.createCDPSession();
        await session.send('HeapProfiler.collectGarbage');
        heap = (await session.send('Runtime.getHeapUsage')).usedSize;
        listeners = (await session.send('Memory.getDOMCounters')).jsEventListeners;
        await session.detach();
    }
    const processes = descendants(browser.pid).filter(showsPages[engine]);
    return { ...inPage, heap, listeners, processes: processes.length,
             pss: Math.max(0, ...processes.map((p) => pss(p.pid))) };
}

function show(label, m, events) {
    const mib = (bytes) => (bytes === null ? 'n/a' : `${(bytes / MiB).toFixed(2)} MiB`);
    console.log(`${label.padEnd(8)} ${String(events).padStart(6)} events | ` +
                `JS heap ${mib(m.heap)} | ` +
                `wasm ${mib(m.wasm)} | ${m.elements} elements` +
                `${m.listeners === null ? '' : `, ${m.listeners} listeners`} | ` +
                `page's process ${mib(m.pss)} (of ${m.processes})`);
}

const server = await serve(siteDir());
const browser = await launch();
let status = 0;
try {
    console.log(`${engine}, seed ${seed} (replay with KOV_SEED=${seed} KOV_ENGINE=${engine}), ` +
                `${minutes} min`);
    const run = await randomInput(browser, server, seed);
    const readings = [['start', await measure(browser, run.page), 0]];
    show(...readings[0]);
    const started = Date.now();
    let bursts = 0;
    let next = 1;
    while (Date.now() - started < minutes * 60000) {
        let wrong;
        try {
            wrong = await run.burst();
        } catch (error) {
            wrong = [`the browser failed: ${error.message}`];
        }
        bursts += 1;
        if (wrong.length > 0) {
            console.log(`after burst ${bursts}: ${wrong.join('\n  ')}\n  last events: ` +
                        run.done.slice(-EVENTS_PER_BURST).join('; '));
            status = 1;
            break;
        }
        if (Date.now() - started >= next * 60000 && next < minutes) {
            readings.push([`${next} min`, await measure(browser, run.page), run.done.length]);
            show(...readings.at(-1));
            next += 1;
        }
    }
    readings.push(['end', await measure(browser, run.page), run.done.length]);
    show(...readings.at(-1));
    const [start, end] = [readings[0][1], readings.at(-1)[1]];
    const change = (key) => (start[key] ? `${((end[key] / start[key] - 1) * 100).toFixed(1)} %`
                                        : 'n/a');
    console.log(`end against start: JS heap ${change('heap')}, wasm ${change('wasm')}, ` +
                `elements ${change('elements')}, page's process ${change('pss')}; ` +
                `${bursts} bursts in ${((Date.now() - started) / 60000).toFixed(1)} min`);
} finally {
    await browser.close();
    await server.close();
}
process.exit(status);
