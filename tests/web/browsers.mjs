// The browsers the page is tried in, as this machine has them, for the
// browser tests and the benchmarks: headless Chromium and Firefox ESR through
// puppeteer-core, and WebKit, Safari's engine, as WebKitGTK's MiniBrowser
// through WebKitWebDriver and selenium-webdriver (it needs an X display).
// The driver's package is loaded only when its engine is started, from
// tests/web/node_modules (`npm ci --prefix tests/web`), so that a caller
// that wants one engine needs only that engine's package.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

export const ENGINES = ['chromium', 'firefox', 'webkit'];

// Chromium runs as root here, hence without its sandbox; the rest keeps it
// from doing anything of its own accord (updates, sync, first-run pages,
// background requests) that would fall on the requests watched and the
// times measured.
export const CHROMIUM_ARGS = [
    '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

// A package pinned in tests/web/package-lock.json, or a plain message saying
// how to install it.
export async function pinned(name, from = name) {
    try {
        return await import(from);
    } catch (error) {
        if (error.code === 'ERR_MODULE_NOT_FOUND' && error.message.includes(`'${name}'`)) {
            throw new Error(`${name} is not installed in ${here}/node_modules: ` +
                            'run `npm ci --prefix tests/web` from the source folder');
        }
        throw error;
    }
}

function executable(variable, fallback, what) {
    const file = process.env[variable] || fallback;
    if (!fs.existsSync(file)) {
        throw new Error(`${what} not found at ${file} (set ${variable})`);
    }
    return file;
}

// Starts the browser of `engine` with a profile of its own, thrown away when
// it closes. What a page cannot change once the browser runs is given here:
// Firefox's preferred languages (`languages`, as Accept-Language lists them)
// and WebKit's device pixel ratio (`deviceScaleFactor`, a whole number);
// Chromium takes both page by page.
// Resolves to { browser, pid, close }: `browser` is puppeteer's Browser, or
// for WebKit the driven MiniBrowser ({ page, userAgent }); `pid` is the
// process under which the engine's processes run.
export async function launchBrowser(engine, { languages, deviceScaleFactor = 1 } = {}) {
    switch (engine) {
    case 'chromium': return launchChromium();
    case 'firefox': return launchFirefox(languages);
    case 'webkit': return launchWebKit(deviceScaleFactor);
    default: throw new Error(`unknown engine '${engine}' (${ENGINES.join(', ')})`);
    }
}

// Chromium's profiles are named after the process that started Chromium. A
// run killed outright (as ctest ends a test that ran out of time: SIGKILL to
// it and every process under it) leaves its profile behind; the next start
// removes those whose process is gone.
const PROFILE_PREFIX = 'kov-chromium-';

function removeOrphanedProfiles() {
    for (const name of fs.readdirSync(os.tmpdir())) {
        const owner = new RegExp(`^${PROFILE_PREFIX}(\\d+)-`).exec(name)?.[1];
        if (owner && !fs.existsSync(`/proc/${owner}`)) {
            fs.rmSync(path.join(os.tmpdir(), name), { recursive: true, force: true });
        }
    }
}

async function launchChromium() {
    const executablePath = executable('CHROMIUM', '/usr/bin/chromium', 'Chromium');
    const { default: puppeteer } = await pinned('puppeteer-core');
    removeOrphanedProfiles();
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `${PROFILE_PREFIX}${process.pid}-`));
    let browser, ended;
    try {
        ({ browser, ended } = await launchEnded(() => puppeteer.launch({
            executablePath,
            headless: true,
            args: [...CHROMIUM_ARGS, `--user-data-dir=${profile}`],
            ...LEFT_TO_US,
        }), (started) => () => {
            killGroup(started.process().pid);
            fs.rmSync(profile, { recursive: true, force: true, maxRetries: 3 });
        }));
    } catch (error) {
        fs.rmSync(profile, { recursive: true, force: true });
        throw error;
    }
    const pid = browser.process().pid;
    return {
        browser,
        pid,
        close: async () => {
            await browser.close();
            ended.release();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// Debian's Firefox ESR, headless, through WebDriver BiDi; its preferred
// languages are its language settings (intl.accept_languages, which
// navigator.languages follows).
async function launchFirefox(languages) {
    const executablePath = executable('FIREFOX', '/usr/bin/firefox-esr', 'Firefox');
    const { default: puppeteer } = await pinned('puppeteer-core');
    const { browser, ended } = await launchEnded(() => puppeteer.launch({
        browser: 'firefox',
        executablePath,
        headless: true,
        extraPrefsFirefox: languages ? { 'intl.accept_languages': languages } : {},
        ...LEFT_TO_US,
    }), (started) => () => killGroup(started.process().pid));
    const pid = browser.process().pid;
    return {
        browser,
        pid,
        close: async () => {
            await browser.close();
            ended.release();
        },
    };
}

async function launchWebKit(deviceScaleFactor) {
    const { startWebKit } = await pinned('selenium-webdriver', './webkit.mjs');
    const webkit = await startWebKit({ scale: deviceScaleFactor });
    return { browser: webkit, pid: webkit.pid, close: webkit.close };
}

// --- what ends with this process -------------------------------------------

// Each browser started here ends with the process that started it, however
// that process ends short of being killed outright: at its end, on an
// uncaught error, and on SIGINT, SIGTERM or SIGHUP (ctest's timeout, Ctrl+C,
// a closed terminal; node's test runner passes the signal on to the test
// file it runs). puppeteer's own handling is turned off: on SIGTERM it
// closes the browser but keeps the process running, so a test stopped for
// its time would hang on without a browser; and it leaves Chromium's
// profile behind.
const LEFT_TO_US = { handleSIGINT: false, handleSIGTERM: false, handleSIGHUP: false };

// Functions that each end one browser at once, synchronously; the browsers
// being started, and the signal that came meanwhile.
const endings = new Set();
let launching = 0;
let stopping = null;
const SIGNALS = ['SIGINT', 'SIGTERM', 'SIGHUP'];

function endAll() {
    for (const end of [...endings]) {
        endings.delete(end);
        try {
            end();
        } catch {
            // What is left of it cannot be ended from here.
        }
    }
}

// Ends the browsers and then this process, as the signal would have without
// a handler, unless something else here handles the signal too. A browser
// being started is let start first, since until then nothing here knows its
// processes; it is ended as soon as it has started.
function onSignal(signal) {
    if (launching > 0) {
        stopping = signal;
        return;
    }
    endAll();
    for (const name of SIGNALS) {
        process.removeListener(name, onSignal);
    }
    if (process.listenerCount(signal) === 0) {
        process.kill(process.pid, signal);
    }
}

function watchSignals() {
    if (!process.listeners('exit').includes(endAll)) {
        process.on('exit', endAll);
        for (const signal of SIGNALS) {
            process.on(signal, onSignal);
        }
    }
}

// Has `end` run when this process ends, until `release()` says the browser
// was closed the ordinary way.
export function endWithProcess(end) {
    watchSignals();
    endings.add(end);
    return { release: () => endings.delete(end) };
}

// Starts a browser with `start()` and has the function `endOf(browser)` makes
// end it with this process: { browser, ended }.
async function launchEnded(start, endOf) {
    watchSignals();
    launching += 1;
    try {
        const browser = await start();
        return { browser, ended: endWithProcess(endOf(browser)) };
    } finally {
        launching -= 1;
        if (stopping && launching === 0) {
            onSignal(stopping);
        }
    }
}

// Ends a process group started detached (puppeteer starts each browser so,
// WebKit's driver is started so below), every process in it at once.
export function killGroup(pid) {
    try {
        process.kill(-pid, 'SIGKILL');
    } catch {
        // Gone already.
    }
}
