// Random input on the page, seeded and replayable, for the random-input test
// and the long run of bench/web/random.mjs: bursts of pointer presses, drags
// and taps anywhere, keys on the focused control, window resizes (and, in
// Chromium, a switch between mouse and touch screen), the network gone and
// back, and the page hidden for a while and shown again. After a burst, and
// as soon as the page is shown again, `look` finds what is wrong:
//   - a page or console error or a failed request, but for the requests the
//     network lost while it was gone;
//   - a shown picture that has not loaded;
//   - an element not where the simulation's frames say: shown or hidden
//     otherwise, or a carrier, sign or dash away from its frame's place on
//     its panel;
//   - anything shown outside its panel;
//   - once the voltage control is usable, a read-out that does not say its
//     value;
//   - a page that was to be hidden but never was.
// The same seed in the same engine gives the same events.
import { coreViews } from './coreview.mjs';
import { engine, open, settle } from './harness.mjs';

export const EVENTS_PER_BURST = 8;

// mulberry32: a small, fast generator whose whole state is one number.
function generator(state) {
    return () => {
        state = (state + 0x6d2b79f5) | 0;
        let t = Math.imul(state ^ (state >>> 15), 1 | state);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Opens the page in `browser` (as launch() gives it) from `server` and
// returns the run: `burst()` sends EVENTS_PER_BURST events and returns what
// is wrong afterwards, `done` lists every event sent, and `page` is the page.
export async function randomInput(browser, server, seed) {
    const random = generator(seed);
    const pick = (list) => list[Math.floor(random() * list.length)];
    const between = (low, high) => low + random() * (high - low);

    const viewport = { width: 922, height: 586, touch: false };
    const { page, problems, look: lookInWebKit } = await open(browser.browser, server.origin,
                                                              viewport);
    const done = [];
    let lostFrom = null; // where the problems of the last time offline begin
    let hidings = 0;     // how often the page was to be hidden

    // The network goes only once the service worker holds what the page loaded.
    const mayGoOffline = await page.evaluate(async () => {
        if (!('serviceWorker' in navigator)) {
            return false;
        }
        await navigator.serviceWorker.ready;
        const loaded = performance.getEntriesByType('resource').length;
        for (let i = 0; i < 100; i += 1) {
            const names = await caches.keys();
            const store = names.length > 0 ? await caches.open(names[0]) : null;
            if (store && (await store.keys()).length >= loaded) {
                return true;
            }
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        return false;
    });
    // The layout rows, from the core's own fixed view; and a count of the
    // times the page was hidden.
    const layout = (await coreViews(page)).fixed.controls.map(
        ({ name, parent, rect: { width } }) => ({ name, parent, width }));
    await page.evaluate(() => {
        window.kovTestHidden = 0;
        document.addEventListener('visibilitychange', () => {
            window.kovTestHidden += document.hidden ? 1 : 0;
        });
    });

    // A new window size and, in Chromium, a touch screen or a mouse, switched
    // without the reload puppeteer's own switch makes.
    async function setViewport() {
        // MiniBrowser's window is no narrower than its toolbar.
        viewport.width = Math.round(between(engine === 'webkit' ? 480 : 320, 1400));
        viewport.height = Math.round(between(320, 1000));
        await page.setViewport({ width: viewport.width, height: viewport.height });
        if (engine === 'chromium') {
            viewport.touch = random() < 0.5;
            const session = await page.createCDPSession();
            await session.send('Emulation.setTouchEmulationEnabled',
                               { enabled: viewport.touch, maxTouchPoints: 5 });
            await session.detach();
        }
    }

    // Hides the page for `ms`, as a person does who looks at something else
    // a while: WebKit's window is minimised (MiniBrowser opens a new window
    // or tab beside it, so the page stays in view); Chromium's and Firefox's
    // is minimised or another tab is brought to the front, then the page's
    // tab again.
    async function hide(ms) {
        if (engine === 'webkit') {
            await page.minimise(ms);
            return 'window minimised';
        }
        if (random() < 0.5) {
            const other = await browser.browser.newPage();
            await other.bringToFront();
            await sleep(ms);
            await page.bringToFront();
            await other.close();
            return 'another tab in front';
        }
        const window = await page.windowId();
        // Chromium minimises no window in full screen (which the page's own
        // key may have asked for): it is restored first, as a learner's
        // system does on the way to the task bar.
        const { windowState } = await browser.browser.getWindowBounds(window);
        if (windowState === 'fullscreen') {
            await browser.browser.setWindowBounds(window, { windowState: 'normal' });
        }
        await browser.browser.setWindowBounds(window, { windowState: 'minimized' });
        await sleep(ms);
        await browser.browser.setWindowBounds(window, { windowState: 'normal' });
        return windowState === 'fullscreen' ? 'window out of full screen and minimised'
            : 'window minimised';
    }

    const point = () => ({ x: between(0, viewport.width - 1), y: between(0, viewport.height - 1) });
    // A point moved into the window, where a pointer can be.
    const inView = ({ x, y }) => ({ x: Math.min(Math.max(x, 0), viewport.width - 1),
                                    y: Math.min(Math.max(y, 0), viewport.height - 1) });

    // One random event; returns what it did, for the failure's message.
    async function event() {
        const kind = pick(['click', 'click', 'drag', 'bar', 'bar', 'key', 'key', 'key', 'resize',
                           'offline', 'hidden']);
        switch (kind) {
        case 'click': {
            const p = point();
            if (viewport.touch) {
                await page.touchscreen.tap(p.x, p.y);
            } else {
                await page.mouse.click(p.x, p.y);
            }
            return `${viewport.touch ? 'tap' : 'click'} ${Math.round(p.x)},${Math.round(p.y)}`;
        }
        case 'drag':
        case 'bar': {
            // A drag anywhere, or one that starts on the voltage control.
            let from = point();
            if (kind === 'bar') {
                const box = await page.$eval('#ScrollBar1', (el) => {
                    const r = el.getBoundingClientRect();
                    return { left: r.left, top: r.top, width: r.width, height: r.height };
                });
                from = inView({ x: box.left + random() * box.width,
                                y: box.top + random() * box.height });
            }
            const to = point();
            if (viewport.touch) {
                await page.touchscreen.touchStart(from.x, from.y);
                await page.touchscreen.touchMove(to.x, to.y);
                await page.touchscreen.touchEnd();
            } else {
                await page.mouse.move(from.x, from.y);
                await page.mouse.down();
                await page.mouse.move((from.x + to.x) / 2, (from.y + to.y) / 2);
                await page.mouse.move(to.x, to.y);
                await page.mouse.up();
            }
            return `drag ${Math.round(from.x)},${Math.round(from.y)} to ` +
                   `${Math.round(to.x)},${Math.round(to.y)}`;
        }
        case 'key': {
            const key = pick(['Tab', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home',
                              'End', 'PageUp', 'PageDown', ' ', 'Enter']);
            await page.keyboard.press(key);
            return `key '${key}'`;
        }
        case 'resize':
            await setViewport();
            // The page fits itself to the new size before the next event.
            await settle(page);
            return `resize ${viewport.width} x ${viewport.height}${viewport.touch ? ' touch' : ''}`;
        case 'offline':
            if (!mayGoOffline) {
                return 'offline (no service worker to answer)';
            }
            if (!server.offline) {
                lostFrom = problems.length;
            }
            server.offline = !server.offline;
            return server.offline ? 'offline' : 'online';
        case 'hidden': {
            // Long enough for the timers of a hidden page to be held back.
            const ms = Math.round(between(100, 1200));
            hidings += 1;
            return `hidden ${ms} ms (${await hide(ms)}) and shown again`;
        }
        }
        return kind;
    }

    // Everything the page shows, held to the simulation's frames.
    function check() {
        return page.evaluate((layout) => {
            const wrong = [];
            const { frames } = document.getElementById('stage').kovState();
            const box = (el) => el.getBoundingClientRect();
            layout.forEach((row, i) => {
                const el = document.getElementById(row.name);
                const { left, top, visible } = frames[i];
                let shown = true;
                for (let e = el; e && e.id !== 'stage'; e = e.parentElement) {
                    shown &&= getComputedStyle(e).display !== 'none';
                }
                if (shown !== visible) {
                    wrong.push(`${row.name} is ${shown ? 'shown' : 'hidden'}, the simulation has ` +
                               `it ${visible ? 'shown' : 'hidden'}`);
                }
                if (row.parent < 0 || !shown) {
                    return;
                }
                // On its panel at its frame's place, and within the panel.
                const panel = layout[row.parent];
                const p = box(document.getElementById(panel.name)), b = box(el);
                const k = p.width / panel.width;
                const image = row.name.startsWith('Image');
                if (image && Math.abs(b.left - p.left - left * k) > 1.5) {
                    wrong.push(`${row.name} is at x ${(b.left - p.left) / k} of ${panel.name}, ` +
                               `the simulation has ${left}`);
                }
                if (image && Math.abs(b.top - p.top - top * k) > 1.5) {
                    wrong.push(`${row.name} is at y ${(b.top - p.top) / k} of ${panel.name}, ` +
                               `the simulation has ${top}`);
                }
                // What lies beyond the panel must be cut off, as the desktop's panels do.
                const clips =
                    getComputedStyle(document.getElementById(panel.name)).overflow === 'hidden';
                if (!clips && (b.left < p.left - 1 || b.top < p.top - 1 || b.right > p.right + 1 ||
                               b.bottom > p.bottom + 1)) {
                    wrong.push(`${row.name} shows outside ${panel.name}`);
                }
            });
            for (const img of document.images) {
                if (img.offsetParent !== null && !(img.complete && img.naturalWidth > 0)) {
                    wrong.push(`${img.id}'s picture is not there (${img.currentSrc})`);
                }
            }
            const bar = document.getElementById('ScrollBar1');
            if (bar.getAttribute('aria-disabled') !== 'true') {
                const squeeze = (t) => t.replace(/\s+/g, '');
                const readout = document.getElementById('Label1').textContent;
                const value = bar.getAttribute('aria-valuetext');
                if (!squeeze(readout).endsWith(squeeze(value))) {
                    wrong.push(`the read-out '${readout}' does not say the control's '${value}'`);
                }
            }
            return wrong;
        }, layout);
    }

    // What is wrong now, once the page has drawn what the last events changed.
    async function look() {
        // Back online before looking, so that nothing waits on the network;
        // what it lost meanwhile is forgiven.
        const wasOffline = server.offline;
        server.offline = false;
        await page.waitForFunction(() => document.visibilityState === 'visible',
                                   { timeout: 5000 });
        await settle(page);
        // Pictures a resize asked for in another size have a moment to arrive.
        await page.waitForFunction(() => Array.from(document.images).every((img) =>
            img.offsetParent === null || (img.complete && img.naturalWidth > 0)),
        { timeout: 5000 }).catch(() => {});
        await lookInWebKit?.();
        if (lostFrom !== null && (wasOffline || problems.length > lostFrom)) {
            const lost = problems.splice(lostFrom).filter((p) =>
                !/failed request|Failed to load|ERR_|NetworkError|network/i.test(p));
            problems.push(...lost);
        }
        lostFrom = null;
        const wrong = await check();
        const hidden = await page.evaluate(() => window.kovTestHidden);
        if (hidden !== hidings) {
            wrong.push(`the page was to be hidden ${hidings} times, and was ${hidden} times`);
        }
        // A picture's load that a newer size of it superseded is cancelled,
        // which engines report as a failed load; whether every picture shown
        // is there is what check() holds the page to.
        const failed = problems.splice(0).filter((p) =>
            !/ERR_ABORTED|NS_BINDING_ABORTED/.test(p) &&
            !/Failed to load ‘[^’]*\/pictures\//.test(p));
        return [...failed, ...wrong];
    }

    return {
        page,
        done,
        async burst() {
            for (let i = 0; i < EVENTS_PER_BURST; i += 1) {
                done.push(await event());
                if (done.at(-1).startsWith('hidden')) {
                    const wrong = await look();
                    if (wrong.length > 0) {
                        return wrong;
                    }
                }
            }
            return look();
        },
    };
}
