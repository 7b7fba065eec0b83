// What the browser tests share: the built site on a local static server, the
// browser of the engine under test with a fresh profile, a watch over
// everything the page logs and fetches, and screenshots read as pixels.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { serveSite } from '../../web/serve.mjs';
import { launchBrowser, pinned } from './browsers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

export const lesson = JSON.parse(
    fs.readFileSync(path.join(here, '..', 'shared', 'lesson-pixels.json'), 'utf8'));

// The folder the build writes the page to (SITE_DIR), checked before a
// browser is started so that a missing build reads as one.
export function siteDir() {
    const dir = process.env.SITE_DIR;
    if (!dir) {
        throw new Error('SITE_DIR is not set: it names the built site (<build>/web/site)');
    }
    for (const file of ['index.html', 'sw.js', 'manifest.webmanifest']) {
        if (!fs.existsSync(path.join(dir, file))) {
            throw new Error(`the site is not built: ${path.join(dir, file)} is missing ` +
                            '(configure with -DKOV_WEB=ON and build)');
        }
    }
    return dir;
}

// The site served on 127.0.0.1 at a free port as the web command serves it,
// but that no answer may be stored, so that every load asks the server and
// every failure shows. `log` counts the requests and records every answer of
// 400 or more; while `offline` is set the server drops every connection
// unanswered, as a network that went away.
export async function serve(root) {
    const log = { requests: 0, errors: [] };
    const server = await serveSite(root, {
        cacheControl: 'no-store',
        onAnswer: ({ method, url, status }) => {
            log.requests += 1;
            if (status >= 400) {
                log.errors.push(`${status} ${method} ${url}`);
            }
        },
    });
    server.log = log;
    return server;
}

// The engine the tests run in: KOV_ENGINE is chromium (the default), firefox
// (Firefox ESR through WebDriver BiDi) or webkit (WebKitGTK's MiniBrowser
// through WebKitWebDriver, under an X display).
export const engine = process.env.KOV_ENGINE || 'chromium';

// What each browser was started with that a page cannot change afterwards:
// Firefox's preferred languages and WebKit's device pixel ratio.
const startedWith = new WeakMap();

// The browser of the engine the tests run in (browsers.mjs), with a profile
// of its own that is thrown away afterwards. Firefox takes its preferred
// languages and WebKit its device pixel ratio when it starts; Chromium takes
// both page by page in open(). `pid` is the process the engine's processes
// run under.
export async function launch({ languages = testLanguage, deviceScaleFactor = 1 } = {}) {
    const started = await launchBrowser(engine, { languages, deviceScaleFactor });
    // open() tells WebKit's driven page from puppeteer's browsers by this.
    const browser = engine === 'webkit' ? { webkit: started.browser } : started.browser;
    startedWith.set(browser, { languages, deviceScaleFactor });
    return { browser, pid: started.pid, close: started.close };
}

// What a browser test file shares, set up before the first test of the file
// (or of the suite it is called in) and closed after the last, however they
// went: the built site served and the engine's browser started.
//   const site = useSite();                        the site and a browser
//   const site = useSite({ browser: false });      the site alone
//   const site = useSite({ file: <kov-p.html> });  the one file and a browser
// Once the tests run, `site.server` is serve()'s server (null for the one
// file), `site.origin` where open() finds the page (the server's origin, or
// the one file's address), `site.browser` the browser open() takes, and
// `site.launched` all that launch() gave (its `pid`, `close()`). A file's
// own before() hook awaits `site.ready()` first: node runs the hooks of a
// file side by side, not one after the other.
export function useSite({ browser = true, file = null } = {}) {
    let starting = null;
    const site = {
        server: null, origin: null, browser: null, launched: null,
        ready: () => (starting ??= start()),
    };
    async function start() {
        if (file) {
            site.origin = pathToFileURL(file).href;
        } else {
            site.server = await serve(siteDir());
            site.origin = site.server.origin;
        }
        if (browser) {
            site.launched = await launch();
            site.browser = site.launched.browser;
        }
    }
    before(() => site.ready());
    after(async () => {
        await starting?.catch(() => {});
        await site.launched?.close();
        await site.server?.close();
    });
    return site;
}

// Everything that goes wrong on a page: console errors, uncaught errors,
// failed requests and requests to any origin but the page's own. A page
// opened from disk (origin 'null') may load nothing but itself.
export function watch(page, origin, address = null) {
    const problems = [];
    if (address?.startsWith('file:')) {
        page.on('request', (request) => {
            const url = new URL(request.url());
            if (url.protocol !== 'data:' && url.href.split('?')[0] !== address) {
                problems.push(`a page opened from disk loads ${request.url()}`);
            }
        });
    }
    page.on('console', (message) => {
        if (message.type() === 'error') {
            problems.push(`console error: ${message.text()}`);
        }
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('request', (request) => {
        const url = new URL(request.url());
        if (url.protocol !== 'data:' && url.protocol !== 'blob:' && url.origin !== origin) {
            problems.push(`request to another origin: ${request.url()}`);
        }
    });
    page.on('requestfailed', (request) => {
        problems.push(`failed request: ${request.url()} (${request.failure()?.errorText})`);
    });
    page.on('response', (response) => {
        if (response.status() >= 400) {
            problems.push(`HTTP ${response.status()} for ${response.url()}`);
        }
    });
    return problems;
}

// The language the tests play in, the browser's preferred one:
// KOV_TEST_LANGUAGE (any tag the page speaks), Czech unless set.
export const testLanguage = process.env.KOV_TEST_LANGUAGE || 'cs';

// Opens the page at a viewport, with the browser preferring the given
// languages (navigator.languages), and waits until the simulation is mirrored.
// `touch` makes it a touch screen (a coarse pointer and touch events), and
// `mobile` a phone's or tablet's browser. `origin` is the served site's, or
// the address of a page opened from disk (file://…/kov-p.html).
// `beforeScripts`, where the engine lets a script run before the page's
// (puppeteer's engines; WebDriver, for WebKit, does not), is run in the page
// ahead of them.
export async function open(browser, origin, {
    width, height, deviceScaleFactor = 1, query = '', languages = testLanguage,
    touch = false, mobile = false, beforeScripts = null,
}) {
    const address = origin.startsWith('file:') ? origin : `${origin}/`;
    if (browser.webkit) {
        const started = startedWith.get(browser).deviceScaleFactor;
        if (deviceScaleFactor !== started) {
            throw new Error(`WebKit shows ${started} device pixels per pixel, as it was ` +
                            `started with, not ${deviceScaleFactor}`);
        }
        // MiniBrowser takes no preferred languages from its caller: the
        // address asks for the language instead, unless it already does.
        const asked = /[?&]lang=/.test(query) ? query
            : `${query}${query.includes('?') ? '&' : '?'}lang=${languages}`;
        return openInWebKit(browser.webkit.page, `${address}${asked}`, { width, height });
    }
    const page = await browser.newPage();
    const problems = watch(page, new URL(address).origin, address);
    if (engine === 'chromium') {
        const session = await page.createCDPSession();
        await session.send('Emulation.setUserAgentOverride', {
            userAgent: await browser.userAgent(), acceptLanguage: languages,
        });
    } else if (languages !== startedWith.get(browser).languages) {
        throw new Error(`${engine} was started preferring ${startedWith.get(browser).languages}, ` +
                        `not ${languages}`);
    }
    await page.setViewport({ width, height, deviceScaleFactor, hasTouch: touch, isMobile: mobile });
    if (beforeScripts) {
        await page.evaluateOnNewDocument(beforeScripts);
    }
    await page.goto(`${address}${query}`, { waitUntil: 'load' });
    await page.waitForSelector('#stage[data-ready="1"]', { timeout: 15000 });
    return { page, problems };
}

// WebDriver reports no console messages: errors thrown after the page is
// ready are caught in the page, and `look` reads them back into `problems`.
async function openInWebKit(page, url, { width, height }) {
    await page.goto('about:blank');
    await page.setViewport({ width, height });
    await page.goto(url);
    await page.waitForSelector('#stage[data-ready="1"]', { timeout: 15000 });
    // WebKit may paint a picture a moment after it says it is decoded.
    await page.waitForFunction(() => Array.from(document.images).every((img) =>
        img.offsetParent === null || (img.complete && img.naturalWidth > 0)));
    await settle(page);
    await page.evaluate(() => {
        window.kovTestErrors = [];
        addEventListener('error', (e) => window.kovTestErrors.push(`page error: ${e.message}`));
        addEventListener('unhandledrejection',
                         (e) => window.kovTestErrors.push(`page error: ${e.reason}`));
    });
    const problems = [];
    const look = async () => problems.push(...await page.evaluate(
        () => window.kovTestErrors.splice(0)));
    return { page, problems, look };
}

// Resolves once the browser has drawn what the last input changed.
export async function settle(page) {
    await page.evaluate(() => new Promise((resolve) =>
        requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// A screenshot of the viewport as pixels in device pixels.
export async function screenshot(page) {
    const { PNG } = (await pinned('pngjs')).default;
    const png = PNG.sync.read(Buffer.from(await page.screenshot({ type: 'png' })));
    return {
        width: png.width,
        height: png.height,
        rgb(x, y) {
            const at = (y * png.width + x) * 4;
            return [png.data[at], png.data[at + 1], png.data[at + 2]];
        },
        hex(x, y) {
            return '#' + this.rgb(x, y).map((c) => c.toString(16).padStart(2, '0')).join('');
        },
        // Whether the pixel has the same colour in `other`, a screenshot of the
        // same size; it makes nothing, so a whole screen is compared quickly.
        same(other, x, y) {
            const at = (y * png.width + x) * 4;
            return png.data[at] === other.bytes[at] && png.data[at + 1] === other.bytes[at + 1] &&
                png.data[at + 2] === other.bytes[at + 2];
        },
        bytes: png.data,
    };
}

export function hexToRgb(hex) {
    return [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
}

// Presses START/STOP with the mouse, as a person would.
export async function clickButton(page) {
    const { x, y } = await page.$eval('#Button1', (el) => {
        const r = el.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await page.mouse.click(x, y);
}

// Waits until the contact has formed: the voltage control is released.
export async function waitForFormation(page) {
    await page.waitForFunction(
        () => document.getElementById('ScrollBar1')?.getAttribute('aria-disabled') !== 'true',
        { timeout: 10000 });
}

// The point of a part of the voltage control, in page pixels: the middle of
// an arrow or the thumb; the trough parts are the middle of the free track
// between an arrow and the thumb.
export async function pointOf(page, part) {
    const boxes = await voltageControl(page);
    for (const key of ['left', 'right', 'thumb']) {
        const selector = key === 'thumb' ? '.thumb' : `.arrow-${key}`;
        assert.ok(boxes[key], `the voltage control has no ${selector}`);
    }
    const y = (boxes.bar.top + boxes.bar.bottom) / 2;
    const middle = (from, to) => {
        assert.ok(to - from >= 1, `no trough to click between x ${from} and ${to}`);
        return { x: (from + to) / 2, y };
    };
    const centre = (b) => ({ x: (b.left + b.right) / 2, y: (b.top + b.bottom) / 2 });
    switch (part) {
    case 'arrow-left': return centre(boxes.left);
    case 'arrow-right': return centre(boxes.right);
    case 'thumb': return centre(boxes.thumb);
    case 'trough-left': return middle(boxes.left.right, boxes.thumb.left);
    case 'trough-right': return middle(boxes.thumb.right, boxes.right.left);
    default: throw new Error(`unknown part of the voltage control: ${part}`);
    }
}

// The boxes of the voltage control and its parts (arrows, thumb), in page pixels.
export async function voltageControl(page) {
    return page.$eval('#ScrollBar1', (bar) => {
        const box = (el) => {
            const r = el?.getBoundingClientRect();
            return r && { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
        };
        const part = (selector) => box(bar.querySelector(selector));
        return { bar: box(bar), left: part('.arrow-left'), right: part('.arrow-right'),
                 thumb: part('.thumb') };
    });
}
