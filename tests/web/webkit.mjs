// WebKit, Safari's engine, as WebKitGTK's MiniBrowser driven through
// WebKitWebDriver (selenium-webdriver), behind the part of puppeteer's page
// the tests use: evaluate, $eval, waits, mouse, keyboard and screenshots. It
// needs an X display (the tests run it under xvfb-run). Started through
// browsers.mjs, which loads it only for WebKit.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';

import webdriver from 'selenium-webdriver';

import { endWithProcess } from './browsers.mjs';

const { Builder, By, Key } = webdriver;

const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const DRIVER = '/usr/bin/WebKitWebDriver';

// DOM key names as WebDriver sends them.
const KEYS = {
    ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, ArrowUp: Key.ARROW_UP,
    ArrowDown: Key.ARROW_DOWN, Home: Key.HOME, End: Key.END, PageUp: Key.PAGE_UP,
    PageDown: Key.PAGE_DOWN, Tab: Key.TAB, Enter: Key.ENTER, ' ': Key.SPACE, Space: Key.SPACE,
    Alt: Key.ALT, Control: Key.CONTROL, Shift: Key.SHIFT,
};

async function freePort() {
    const server = net.createServer();
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const { port } = server.address();
    await new Promise((resolve) => server.close(resolve));
    return port;
}

async function untilListening(port, timeout = 10000) {
    const end = Date.now() + timeout;
    for (;;) {
        const ok = await new Promise((resolve) => {
            const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
            socket.on('error', () => resolve(false));
        });
        if (ok) {
            return;
        }
        if (Date.now() > end) {
            throw new Error(`WebKitWebDriver did not listen on port ${port}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

// A function and its arguments as a script WebDriver runs in the page; a
// returned promise is waited for.
const call = (fn, args) =>
    [`return (${fn}).apply(null, arguments);`, ...args];

class WebKitPage {
    constructor(driver) {
        this.driver = driver;
        // WebDriver keeps the pointer's place and buttons from one action to the next.
        const pointer = (steps) => steps(driver.actions({ async: true })).perform();
        const at = (x, y) => ({ x: Math.round(x), y: Math.round(y), origin: 'viewport' });
        this.mouse = {
            move: (x, y) => pointer((a) => a.move(at(x, y))),
            down: () => pointer((a) => a.press()),
            up: () => pointer((a) => a.release()),
            click: (x, y) => pointer((a) => a.move(at(x, y)).press().release()),
        };
        this.keyboard = {
            press: (key) => {
                const sent = KEYS[key] ?? key;
                return driver.actions({ async: true }).sendKeys(sent).perform();
            },
            down: (key) => driver.actions({ async: true }).keyDown(KEYS[key] ?? key).perform(),
            up: (key) => driver.actions({ async: true }).keyUp(KEYS[key] ?? key).perform(),
        };
    }

    evaluate(fn, ...args) {
        return this.driver.executeScript(...call(fn, args));
    }

    $eval(selector, fn, ...args) {
        return this.driver.executeScript(
            `return (${fn}).apply(null, [document.querySelector(arguments[0]), ...arguments[1]]);`,
            selector, args);
    }

    async waitForFunction(fn, { timeout = 15000 } = {}, ...args) {
        const end = Date.now() + timeout;
        while (!(await this.evaluate(fn, ...args))) {
            if (Date.now() > end) {
                throw new Error(`waiting failed: ${timeout} ms exceeded`);
            }
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
    }

    focus(selector) {
        return this.$eval(selector, (el) => el.focus());
    }

    // What WebKit's accessibility tree says of an element: its computed role
    // and accessible name, as WebDriver asks WebKit for them.
    async heard(selector) {
        const element = await this.driver.findElement(By.css(selector));
        return { role: await element.getAriaRole(), name: await element.getAccessibleName() };
    }

    // Minimises the window, as a person does to see something else, and
    // restores it to its size after `ms`: the page is hidden meanwhile.
    async minimise(ms) {
        const window = this.driver.manage().window();
        const { width, height } = await window.getRect();
        await window.minimize();
        await new Promise((resolve) => setTimeout(resolve, ms));
        await window.setRect({ width, height });
    }

    waitForSelector(selector, options) {
        return this.waitForFunction((s) => document.querySelector(s) !== null, options, selector);
    }

    async screenshot() {
        return Buffer.from(await this.driver.takeScreenshot(), 'base64');
    }

    goto(url) {
        return this.driver.get(url);
    }

    // The window is sized so that the page's viewport is width × height.
    async setViewport({ width, height }) {
        const window = this.driver.manage().window();
        const inner = () => this.evaluate(() => [innerWidth, innerHeight]);
        for (let i = 0; i < 4; i += 1) {
            const was = await inner();
            if (was[0] === width && was[1] === height) {
                return;
            }
            const rect = await window.getRect();
            await window.setRect({ width: Math.max(1, rect.width + width - was[0]),
                                   height: Math.max(1, rect.height + height - was[1]) });
            // The page learns its new size a moment after the window has it;
            // measured before, the next try would take the old size for the new.
            const end = Date.now() + 2000;
            for (let now = was; now[0] === was[0] && now[1] === was[1] && Date.now() < end;
                now = await inner()) {
                await new Promise((resolve) => setTimeout(resolve, 20));
            }
        }
        const now = await inner();
        throw new Error(`WebKit's viewport stays ${now.join(' x ')}, not ${width} x ${height}`);
    }

    close() {
        return Promise.resolve();
    }
}

// Each driver runs with MiniBrowser and WebKit's processes under it in a
// process group of its own, ended with this process however it ends short of
// being killed outright (browsers.mjs), so that a run that fails or is
// stopped leaves no browser behind.
function endGroup(child) {
    try {
        process.kill(-child.pid, 'SIGTERM');
    } catch {
        // Gone already.
    }
}

// Starts WebKitWebDriver and one MiniBrowser session; `page` is that
// session's one page. `scale` is the device pixel ratio, given as a HiDPI
// desktop gives it to GTK programs (GDK_SCALE, whole numbers only).
export async function startWebKit({ scale = 1 } = {}) {
    for (const file of [DRIVER, MINIBROWSER]) {
        if (!fs.existsSync(file)) {
            throw new Error(`${file} is missing (Debian's webkit2gtk-driver has it)`);
        }
    }
    const port = await freePort();
    const driverProcess = spawn(DRIVER, [`--port=${port}`], {
        stdio: 'ignore', detached: true, env: { ...process.env, GDK_SCALE: String(scale) },
    });
    const ended = endWithProcess(() => endGroup(driverProcess));
    try {
        await untilListening(port);
        const driver = await new Builder()
            .usingServer(`http://127.0.0.1:${port}`)
            .withCapabilities({
                browserName: 'MiniBrowser',
                'webkitgtk:browserOptions': {
                    binary: MINIBROWSER,
                    args: ['--automation'],
                },
            })
            .build();
        return {
            page: new WebKitPage(driver),
            // The process that starts MiniBrowser and, under it, WebKit's own.
            pid: driverProcess.pid,
            userAgent: () => driver.executeScript('return navigator.userAgent'),
            close: async () => {
                await driver.quit().catch(() => {});
                endGroup(driverProcess);
                ended.release();
            },
        };
    } catch (error) {
        endGroup(driverProcess);
        ended.release();
        throw error;
    }
}
