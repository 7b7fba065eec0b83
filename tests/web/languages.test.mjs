// The page speaks the reader's language: the first of the browser's
// preferred languages it knows, Czech when it knows none; ?lang=<tag>
// overrides the browser. Every text, name and picture with words follows,
// every label fits its panel, and no file of another language is asked for.
// Chromium prefers the languages page by page; Firefox is started preferring
// them (its language settings), once per list. WebKit's MiniBrowser takes no
// preferred languages from its caller, so there only ?lang= chooses: the
// cases that leave the choice to the browser are skipped, and the lesson is
// played in each language by its ?lang=.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';

import { clickButton, engine, launch, lesson, open, settle, useSite } from './harness.mjs';
import { form } from './lessonstate.mjs';

// The lesson's texts in every language but Czech, whose texts lesson-pixels.json holds.
const lessonTexts = JSON.parse(fs.readFileSync(
    path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'shared', 'lesson-texts.json'),
    'utf8')).languages;

// Firefox is started for each case with the case's languages.
const site = useSite({ browser: engine !== 'firefox' });
// How many browsers the tests below run side by side, where they start
// browsers of their own.
const kLanes = 3;

// What each language shows at start: the title, the metal's label, the
// read-out, and the band diagram's name.
const texts = {
    cs: { title: 'Kov - P', metal: 'kov', readout: 'Vnější napětí:  0,0V', band: 'Pásový diagram' },
    en: { title: 'Metal - P', metal: 'metal', readout: 'Ext. voltage:  0.0V', band: 'Band diagram' },
    sk: { title: 'Kov - P', metal: 'kov', readout: 'Vonk. napätie:  0,0V', band: 'Pásový diagram' },
    de: { title: 'Metall - P', metal: 'Metall', readout: 'Ext. Spannung:  0,0V',
          band: 'Bänderdiagramm' },
    uk: { title: 'Метал - P', metal: 'метал', readout: 'Зовн. напруга:  0,0В',
          band: 'Зонна діаграма' },
    pl: { title: 'Metal - P', metal: 'metal', readout: 'Napięcie zewn.:  0,0V',
          band: 'Diagram pasmowy' },
};
const languages = Object.keys(texts);

const cases = [
    { browser: 'en-US,en', query: '', expect: 'en' },
    { browser: 'fr-FR,en-GB', query: '', expect: 'en' },
    { browser: 'fr-FR,it', query: '', expect: 'cs' },
    { browser: 'cs-CZ,en', query: '', expect: 'cs' },
    { browser: 'sk-SK,cs', query: '', expect: 'sk' },
    { browser: 'de-AT,de,en', query: '', expect: 'de' },
    { browser: 'ru-RU,uk', query: '', expect: 'uk' },
    { browser: 'pl-PL', query: '', expect: 'pl' },
    { browser: 'cs', query: '?lang=en', expect: 'en' },
    { browser: 'en-US', query: '?lang=cs', expect: 'cs' },
    { browser: 'cs', query: '?lang=uk', expect: 'uk' },
    { browser: 'en-US', query: '?lang=xx', expect: 'en' },
];

// What one case's page shows, opened in a browser that prefers the case's languages.
async function checkCase(browser, { browser: languages, query, expect }) {
    const { page, problems, look } = await open(browser, site.origin, {
        width: 922, height: 586, query: `?scale=1${query.replace('?', '&')}`, languages,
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
        // The graph has words in it and comes in the page's language (Czech's
        // file has no tag); the circuit has none and is the same file in every
        // language.
        assert.match(found.graph, expect === 'cs' ? /separated@\dx\.[0-9a-f]{8}\.png$/
                                                  : new RegExp(`-${expect}@\\dx\\.[0-9a-f]{8}\\.png$`));
        assert.ok(found.graphLoaded, `${found.graph} did not load`);
        assert.match(found.circuit, /\/circuit@\dx\.[0-9a-f]{8}\.png$/);
        await look?.();
        assert.deepEqual(problems, [], problems.join('\n'));
    } finally {
        await page.close();
    }
}

// The cases by the browser's languages: Firefox is started once per list,
// and its start is most of a case's time, so the lists take a few lanes
// side by side there, each list in a Firefox of its own.
test('the language the browser and the address ask for', { concurrency: true }, async (t) => {
    const lists = [...new Set(cases.map((c) => c.browser))];
    const lanes = engine === 'firefox' ? kLanes : 1;
    await Promise.all(Array.from({ length: lanes }, async (_, lane) => {
        for (const languages of lists.filter((_, i) => i % lanes === lane)) {
            const own = engine === 'firefox' ? await launch({ languages }) : site.launched;
            try {
                for (const c of cases.filter((c) => c.browser === languages)) {
                    const byAddress = new RegExp(`lang=${c.expect}$`).test(c.query);
                    const skip = engine === 'webkit' && !byAddress &&
                        'WebKit\'s MiniBrowser cannot be given preferred languages';
                    await t.test(`browser ${languages}${c.query ? `, ${c.query}` : ''}: ${c.expect}`,
                                 { skip }, () => checkCase(own.browser, c));
                }
            } finally {
                if (own !== site.launched) {
                    await own.close();
                }
            }
        }
    }));
});

// The labels whose text leaves its panel's bevel: none, whatever the language.
async function labelsOutside(page) {
    return page.evaluate(() => {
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
}

// Brings the voltage control to a position with the keyboard, from the end
// nearer to it.
async function moveTo(page, position) {
    const { min, max } = lesson.positions;
    await page.focus('#ScrollBar1');
    const fromLow = position - min <= max - position;
    await page.keyboard.press(fromLow ? 'Home' : 'End');
    const steps = fromLow ? position - min : max - position;
    for (let i = 0; i < steps; i += 1) {
        await page.keyboard.press(fromLow ? 'ArrowRight' : 'ArrowLeft');
    }
}

// The lesson of lesson-pixels.json once in each language, its texts checked
// at every state: the read-out, the button's caption, the voltage the
// control tells a screen reader, the lines under a saved picture of the
// whole simulation and of the band diagram, and every label inside its panel (the
// lesson passes the widest read-out, -2.0 V). The texts follow from the state
// alone, so the voltage control is brought to each state's position with the
// keyboard here; the lesson test plays every kind of input.
async function playLessonIn(browser, language) {
    const { page, problems, look } = await open(browser, site.origin, {
        width: lesson.window.width, height: lesson.window.height,
        ...(engine === 'chromium' ? { query: '?scale=1', languages: language }
            : { query: `?scale=1&lang=${language}` }),
    });
    try {
        for (const state of lesson.states) {
            for (const step of state.steps) {
                if (step.click) {
                    await clickButton(page);
                } else if (step.wait) {
                    await form(page);
                } else if (step.key === 'Tab') {
                    await page.keyboard.press('Tab');
                }
            }
            if (state.steps.some((step) => (step.key && step.key !== 'Tab') || step.mouse ||
                                           step.drag)) {
                await moveTo(page, state.position);
            }
            await settle(page);
            const found = await page.evaluate(() => ({
                readout: document.getElementById('Label1').textContent,
                button: document.getElementById('Button1').textContent.trim(),
                voltage: document.getElementById('ScrollBar1').getAttribute('aria-valuetext'),
            }));
            const want = language === 'cs' ? state : lessonTexts[language][state.name];
            assert.ok(want, `lesson-texts.json has no '${state.name}' in ${language}`);
            assert.deepEqual(found,
                             { readout: want.readout, button: want.button, voltage: want.voltage },
                             `${language}, state '${state.name}'`);
            assert.deepEqual(await labelsOutside(page), [], `${language}, state '${state.name}'`);
            // The lines under a saved picture, as the desktop's say them.
            for (const [subject, bandDiagram] of [['simulation', false], ['bandDiagram', true]]) {
                const { texts } = await page.evaluate(
                    (band) => document.getElementById('stage').kovPicture(band), bandDiagram);
                assert.deepEqual(texts, [want.pictureLines[subject]],
                                 `${language}, state '${state.name}': the ${subject}'s picture`);
            }
        }
        await look?.();
        assert.deepEqual(problems, [], problems.join('\n'));
    } finally {
        await page.close();
    }
}

// A lesson's time goes mostly in waiting for the contact to form, so the
// languages play in a few lanes side by side, each lane in a browser of its
// own: a page in a background tab would not be drawn.

test('the lesson in every language', { concurrency: true, timeout: 80000 }, async (t) => {
    const lanes = Array.from({ length: kLanes },
                             (_, lane) => languages.filter((_, i) => i % kLanes === lane));
    await Promise.all(lanes.map(async (lane) => {
        const own = await launch();
        try {
            for (const language of lane) {
                await t.test(`${language}: the lesson's texts, every label inside its panel`,
                             () => playLessonIn(own.browser, language));
            }
        } finally {
            await own.close();
        }
    }));
});
