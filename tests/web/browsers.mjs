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

async function launchChromium() {
    const executablePath = executable('CHROMIUM', '/usr/bin/chromium', 'Chromium');
    const { default: puppeteer } = await pinned('puppeteer-core');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kov-chromium-'));
    let browser;
    try {
        browser = await puppeteer.launch({
            executablePath,
            headless: true,
            args: [...CHROMIUM_ARGS, `--user-data-dir=${profile}`],
        });
    } catch (error) {
        fs.rmSync(profile, { recursive: true, force: true });
        throw error;
    }
    return {
        browser,
        pid: browser.process().pid,
        close: async () => {
            await browser.close();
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
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath,
        headless: true,
        extraPrefsFirefox: languages ? { 'intl.accept_languages': languages } : {},
    });
    return { browser, pid: browser.process().pid, close: () => browser.close() };
}

async function launchWebKit(deviceScaleFactor) {
    const { startWebKit } = await pinned('selenium-webdriver', './webkit.mjs');
    const webkit = await startWebKit({ scale: deviceScaleFactor });
    return { browser: webkit, pid: webkit.pid, close: webkit.close };
}
