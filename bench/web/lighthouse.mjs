// Lighthouse on the web page and on a page that holds only one PNG of the
// page's first frame (the limit for showing it), in the same run, with the
// mobile preset (simulated slow 4G, a 4× slower processor) and the desktop
// preset. Both pages are sent by the web command's own server, in a process
// of its own (web/serve.mjs: brotli and gzip copies, long cache for hashed
// names).
// Run by hand, never from the test suite: timings are too noisy for it.
//
//   node bench/web/lighthouse.mjs [site folder] [runs]   (default build-bench/web/site, 5)
//
// KOV_LH_REPORTS=<folder> keeps each run's whole report there, to see where the time goes.
//
// Needs `npm ci --prefix bench/web` (Lighthouse) and `npm ci --prefix tests/web`
// (puppeteer-core, for the reference picture).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import lighthouse, { desktopConfig } from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';

import { launchBrowser } from '../../tests/web/browsers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');

const site = path.resolve(process.argv[2] ?? path.join(repo, 'build-bench', 'web', 'site'));
const runs = Number(process.argv[3] ?? process.env.KOV_BENCH_RUNS ?? 5);
const chromePath = process.env.CHROMIUM || '/usr/bin/chromium';
const flags = ['--headless=new', '--no-sandbox', '--disable-gpu'];

// Lighthouse's own screen for each preset.
const PRESETS = {
    mobile: { config: undefined, screen: { width: 412, height: 823, deviceScaleFactor: 1.75,
                                           isMobile: true, hasTouch: true } },
    desktop: { config: desktopConfig, screen: { width: 1350, height: 940, deviceScaleFactor: 1,
                                                isMobile: false, hasTouch: false } },
};
const METRICS = {
    FCP: 'first-contentful-paint', LCP: 'largest-contentful-paint', SI: 'speed-index',
    TBT: 'total-blocking-time', CLS: 'cumulative-layout-shift',
};

// The web command's server on a free port, in a process of its own that is
// added to `servers`, and the address it prints.
function serve(folder, servers) {
    const server = spawn(process.execPath, [path.join(repo, 'web', 'serve.mjs'), folder, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    servers.push(server);
    return new Promise((resolve, reject) => {
        server.once('exit', (code) => reject(new Error(`the server for ${folder} ended (${code})`)));
        server.stdout.once('data', (line) => {
            resolve({ url: String(line).match(/http:\/\/\S+\//)[0] });
        });
    });
}

// The page's first frame as the preset's screen shows it, as one PNG on a
// page of its own.
async function referencePage(url, preset, folder) {
    const chromium = await launchBrowser('chromium');
    const page = await chromium.browser.newPage();
    await page.setViewport(PRESETS[preset].screen);
    await page.goto(url);
    await page.waitForSelector('#stage[data-ready="1"]');
    await page.screenshot({ path: path.join(folder, `${preset}.png`) });
    await chromium.close();
    const { width, height, deviceScaleFactor } = PRESETS[preset].screen;
    // Shown at 96 % of the screen each way: Chrome does not count a picture
    // that fills (nearly) the whole screen as the largest content (it takes
    // it for a background), and the reference would have no LCP at all.
    const shown = (size) => Math.floor(size * 0.96);
    fs.writeFileSync(path.join(folder, `${preset}.html`), `<!DOCTYPE html>
<html lang="cs"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="description" content="One picture of the first frame">
<title>Kov - P</title><style>body{margin:0}</style></head>
<body><img src="${preset}.png" srcset="${preset}.png ${deviceScaleFactor}x" width="${shown(width)}"
height="${shown(height)}" alt="Kov - P"></body></html>
`);
}

async function audit(url, preset) {
    const chrome = await chromeLauncher.launch({ chromePath, chromeFlags: flags });
    try {
        const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' },
                                        PRESETS[preset].config);
        const { audits, categories } = result.lhr;
        if (process.env.KOV_LH_REPORTS) {
            const name = `${preset}-${new URL(url).port}-${Date.now()}.json`;
            fs.mkdirSync(process.env.KOV_LH_REPORTS, { recursive: true });
            fs.writeFileSync(path.join(process.env.KOV_LH_REPORTS, name), JSON.stringify(result.lhr));
        }
        return {
            ...Object.fromEntries(Object.entries(METRICS)
                .map(([name, id]) => [name, audits[id].numericValue])),
            scores: Object.fromEntries(Object.values(categories)
                .map((c) => [c.id, Math.round(c.score * 100)])),
            failing: Object.values(audits)
                .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary')
                .map((a) => a.id),
        };
    } finally {
        await chrome.kill();
    }
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const reference = fs.mkdtempSync(path.join(os.tmpdir(), 'kov-lighthouse-'));
const servers = [];
const stopServers = () => servers.forEach((server) => server.kill());
process.on('exit', stopServers);
process.on('SIGINT', () => process.exit(130));
process.on('SIGTERM', () => process.exit(143));
try {
    const siteServer = await serve(site, servers);
    const referenceServer = await serve(reference, servers);
    for (const preset of Object.keys(PRESETS)) {
        await referencePage(siteServer.url, preset, reference);
        const pages = { page: siteServer.url, picture: `${referenceServer.url}${preset}.html` };
        const results = { page: [], picture: [] };
        // Alternately, so that the machine's load falls on both alike.
        for (let run = 0; run < runs; ++run) {
            for (const [name, url] of Object.entries(pages)) {
                results[name].push(await audit(url, preset));
            }
        }
        console.log(`\n${preset}, ${runs} runs each, medians`);
        console.log('| | ' + Object.keys(METRICS).join(' | ') + ' |');
        console.log('|---|' + Object.keys(METRICS).map(() => '---|').join(''));
        for (const [name, list] of Object.entries(results)) {
            const cells = Object.keys(METRICS).map((m) => {
                const v = median(list.map((r) => r[m]));
                return m === 'CLS' ? v.toFixed(3) : `${Math.round(v)} ms`;
            });
            console.log(`| ${name} | ${cells.join(' | ')} |`);
        }
        const ratio = (m) => (median(results.page.map((r) => r[m])) /
                              median(results.picture.map((r) => r[m]))).toFixed(2);
        console.log(`page / picture: LCP ${ratio('LCP')}, SI ${ratio('SI')}, FCP ${ratio('FCP')}`);
        for (const category of Object.keys(results.page[0].scores)) {
            console.log(`${category}: ${results.page.map((r) => r.scores[category]).join(' ')}`);
        }
        const failing = new Set(results.page.flatMap((r) => r.failing));
        console.log(`failing audits of the page: ${[...failing].join(', ') || 'none'}`);
    }
} finally {
    stopServers();
    fs.rmSync(reference, { recursive: true, force: true });
}
