// The page speaks the reader's language: the first of the browser's
// preferred languages it knows, Czech when it knows none; ?lang=cs or
// ?lang=en overrides the browser. Every text, name and picture with words
// follows, and no file of another language is asked for.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
    clickButton, launch, open, serve, settle, siteDir, waitForFormation,
} from './harness.mjs';

let server;
let chrome;

before(async () => {
    server = await serve(siteDir());
    chrome = await launch();
});

after(async () => {
    await chrome?.close();
    await server?.close();
});

const cases = [
    { browser: 'en-US,en', query: '', expect: 'en' },
    { browser: 'de-DE,en-GB', query: '', expect: 'en' },
    { browser: 'de-DE,fr', query: '', expect: 'cs' },
    { browser: 'cs-CZ,en', query: '', expect: 'cs' },
    { browser: 'cs', query: '?lang=en', expect: 'en' },
    { browser: 'en-US', query: '?lang=cs', expect: 'cs' },
    { browser: 'en-US', query: '?lang=xx', expect: 'en' },
];

const texts = {
    cs: { title: 'Kov - P', metal: 'kov', readout: 'Vnější napětí:  0,0V', band: 'Pásový diagram' },
    en: { title: 'Metal - P', metal: 'metal', readout: 'Ext. voltage:  0.0V', band: 'Band diagram' },
};

for (const { browser, query, expect } of cases) {
    test(`browser ${browser}${query ? `, ${query}` : ''}: ${expect}`, async () => {
        const { page, problems } = await open(chrome.browser, server.origin, {
            width: 922, height: 586, query: `?scale=1${query.replace('?', '&')}`,
            languages: browser,
        });
        try {
            const found = await page.evaluate(() => {
                const graph = document.getElementById('Image32');
                return {
                    lang: document.documentElement.lang,
                    title: document.title,
                    metal: document.getElementById('Label2').textContent,
                    readout: document.getElementById('Label1').textContent,
                    band: document.getElementById('Panel2').getAttribute('aria-label'),
                    graph: graph.currentSrc,
                    graphLoaded: graph.complete && graph.naturalWidth > 0,
                    circuit: document.getElementById('Image56').currentSrc,
                };
            });
            const want = texts[expect];
            assert.equal(found.lang, expect);
            assert.equal(found.title, want.title);
            assert.equal(found.metal, want.metal);
            assert.equal(found.readout, want.readout);
            assert.equal(found.band, want.band);
            // The graph has words in it and comes in the page's language; the
            // circuit has none and is the same file in every language.
            assert.match(found.graph, expect === 'en' ? /-en@\dx\.png$/ : /separated@\dx\.png$/);
            assert.ok(found.graphLoaded, `${found.graph} did not load`);
            assert.match(found.circuit, /\/circuit@\dx\.png$/);
            assert.deepEqual(problems, [], problems.join('\n'));
        } finally {
            await page.close();
        }
    });
}

// The text of every label inside its panel's bevel, in every language, before
// the contact forms and at the widest read-out (-2.0 V).
for (const language of ['cs', 'en']) {
    test(`${language}: every label stays inside its panel`, { timeout: 30000 }, async () => {
        const { page, problems } = await open(chrome.browser, server.origin, {
            width: 922, height: 586, query: '?scale=1', languages: language,
        });
        try {
            const outside = () => page.evaluate(() => {
                const wrong = [];
                for (const label of document.querySelectorAll('.label')) {
                    const range = document.createRange();
                    range.selectNodeContents(label);
                    const text = range.getBoundingClientRect();
                    const panel = label.parentElement;
                    const box = panel.getBoundingClientRect();
                    const bevel = panel.querySelector(':scope > canvas') ? 3 : 0;
                    if (text.left < box.left + bevel || text.right > box.right - bevel ||
                        text.top < box.top + bevel || text.bottom > box.bottom - bevel) {
                        wrong.push(`#${label.id} "${label.textContent}": text ` +
                                   `${text.left}…${text.right} × ${text.top}…${text.bottom}, ` +
                                   `inside of #${panel.id} ${box.left + bevel}…` +
                                   `${box.right - bevel} × ${box.top + bevel}…${box.bottom - bevel}`);
                    }
                }
                return wrong;
            });
            assert.deepEqual(await outside(), []);
            await clickButton(page);
            await waitForFormation(page);
            await page.focus('#ScrollBar1');
            await page.keyboard.press('Home');
            await settle(page);
            assert.match(await page.$eval('#Label1', (el) => el.textContent), /-2[.,]0 V$/);
            assert.deepEqual(await outside(), []);
            assert.deepEqual(problems, [], problems.join('\n'));
        } finally {
            await page.close();
        }
    });
}
