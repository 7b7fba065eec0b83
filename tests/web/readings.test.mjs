// What the page decides before its module is there, held to the module: its
// reading of an address and of the browser's languages (view.js, over the
// rules the build recorded into the page) gives what the core's own reader
// gives, its arrangement for a screen is the one the core chooses, and the
// kinds and roles the views name are the ones the page knows. Node and the
// built site (SITE_DIR), no browser.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { before, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { KIND, ROLE, moduleCore } from '../../web/core.js';
import {
    PICTURE_RATIOS, chooseArrangement, languageOf, pageChoice, pictureRatio, readAddress, siteName,
} from '../../web/view.js';
import { siteDir } from './harness.mjs';

const site = siteDir();
const record = JSON.parse(fs.readFileSync(path.join(site, 'index.html'), 'utf8').match(
    /<script type="application\/json" id="kov-start">(.*?)<\/script>/s)[1]);
let M, core;

before(async () => {
    const { default: createKov } = await import(pathToFileURL(path.join(site, siteName(record.names, 'kov.js'))));
    M = await createKov({ wasmBinary: fs.readFileSync(path.join(site, siteName(record.names, 'kov.wasm'))) });
    core = moduleCore(M);
});

// The parts of the core's reading that the page reads itself.
function coreReading(query) {
    const { language, naturalSize } = core.readMoment(query);
    return { language, naturalSize };
}

// Values for a key: every word of the core's switches in several cases, a
// language's tags in several spellings, and what comes near either.
const upper = (text) => text.toUpperCase();
const mixed = (text) => [...text].map((c, i) => (i % 2 ? c.toUpperCase() : c)).join('');
const words = [...record.rules.on, ...record.rules.off];
const values = [
    ...words.flatMap((word) => [word, upper(word), mixed(word), `${word}x`, ` ${word}`, `+${word}`]),
    ...record.languages.flatMap((tag) => [tag, upper(tag), `${tag}-XX`, `${mixed(tag)}_YY.UTF-8`,
                                          `${tag}@euro`, `${tag}+gb`, `${tag}%2Dgb`, `x${tag}`]),
    '2', '01', 'maybe', 'nan', 'fr', 'ua', 'english', 'C', '%31', '%6Fn', '%4F%4E', '%zz', '%', '1%',
    '%E2%84%AA', 'u%E2%84%AA', 'u\u212a', '%C3%A9', '=1', '1=1', 'en=', '-', '_', '@en',
];
const keys = ['lang', 'scale', 'labels', 'explain', 'voltage', 'Lang', 'SCALE', 'scal', 'utm_source',
              '%6Cang', '%73cale', 'lang%3D'];

test('the page reads every address as the core does', () => {
    const queries = ['', '?', '?&&', '?lang', '?scale', '?lang=', '?scale=', '?=en', '?lang&scale',
                     '?voltage=-1.5&lang=de&scale=1', 'lang=en&scale=1'];
    for (const key of keys) {
        for (const value of values) {
            queries.push(`?${key}=${value}`);
        }
    }
    // A key given twice or more: the last value taken counts, in both.
    for (const key of ['lang', 'scale']) {
        for (const first of values) {
            for (const last of values) {
                queries.push(`?${key}=${first}&${key}=${last}`);
            }
        }
        queries.push(`?${key}=en&&${key}=de&${key}=xx&${key}&labels=1`,
                     `?${key}=1&${key}=0&${key}=yes&${key}=maybe`);
    }
    const differing = [];
    for (const query of queries) {
        const page = readAddress(record, query), module = coreReading(query);
        if (JSON.stringify(page) !== JSON.stringify(module)) {
            differing.push(`${query}: page ${JSON.stringify(page)}, core ${JSON.stringify(module)}`);
        }
    }
    assert.deepEqual(differing.slice(0, 20), [], `${differing.length} of ${queries.length} addresses`);
});

test('the page takes a browser\'s language as the core takes a tag', () => {
    const tags = values.filter((value) => !value.includes('%') && !value.includes('&'));
    for (const tag of tags) {
        assert.equal(languageOf(record, tag), core.readMoment(`lang=${encodeURIComponent(tag)}`).language,
                     `"${tag}"`);
    }
    // The first the core speaks of the browser's list, else the core's fallback.
    const lists = [
        [[], 'cs'], [['C'], 'cs'], [['fr-FR', 'it'], 'cs'], [['fr-FR', 'en-US', 'cs'], 'en'],
        [['de-DE', 'en-GB'], 'de'], [['ru', 'uk-UA', 'cs'], 'uk'], [['hu', 'PL', 'de'], 'pl'],
    ];
    for (const [preferred, language] of lists) {
        assert.equal(pageChoice(record, '', preferred).language, language, preferred.join(', '));
    }
    // The address's language before the browser's; one it does not speak is passed over.
    assert.equal(pageChoice(record, '?lang=sk', ['de']).language, 'sk');
    assert.equal(pageChoice(record, '?lang=xx', ['de']).language, 'de');
    assert.equal(pageChoice(record, '?lang=sk&lang=xx', ['de']).language, 'sk');
});

test('the page arranges every screen as the core does', () => {
    const { choice } = record.views.cs.fixed;
    const sizes = [[0, 0], [0, 500], [500, 0], [-5, 100], [100, -5], [1, 1], [1, 10000], [10000, 1]];
    // Each bound of the choice for touch, and a pixel either side of it.
    for (const { below } of choice.touch.filter(({ below }) => below > 0)) {
        for (const height of [360, 768, 1000, 4321]) {
            const width = Math.round(below * height);
            sizes.push([width - 1, height], [width, height], [width + 1, height]);
        }
    }
    for (let width = 200; width <= 3000; width += 40) {
        for (const height of [320, 390, 600, 844, 1024, 1366]) {
            sizes.push([width, height]);
        }
    }
    const chosen = new Set();
    for (const [width, height] of sizes) {
        for (const touch of [false, true]) {
            const page = chooseArrangement(choice, width, height, { touch, natural: false });
            assert.equal(page, M._kov_choose_arrangement(width, height, touch ? 1 : 0),
                         `${width} x ${height}${touch ? ' by touch' : ''}`);
            chosen.add(page);
        }
        // At natural size the page shows the desktop's window, whatever the screen.
        assert.equal(chooseArrangement(choice, width, height, { touch: true, natural: true }),
                     M._kov_choose_arrangement(width, height, 0));
    }
    assert.equal(chosen.size, record.views.cs.fixed.arrangements.length, 'every arrangement is met');
});

test('the views name every kind and role of control the page knows, and no other', () => {
    for (const language of record.languages) {
        core.setLanguage(language);
        const { controls } = core.fixed();
        assert.deepEqual(new Set(controls.map((row) => row.kind)), new Set(Object.values(KIND)));
        assert.deepEqual(new Set(controls.map((row) => row.role)), new Set(Object.values(ROLE)));
        assert.deepEqual(record.views[language].fixed.controls.map(({ kind, role }) => [kind, role]),
                         controls.map(({ kind, role }) => [kind, role]));
    }
});

// A window not laid out yet (no size, or a zoom the browser has not settled)
// still takes a drawing the page has: no file is asked for at a ratio of 0,
// nor at one that is no number.
test('every scale takes a picture ratio the pictures are drawn for', () => {
    const cases = [
        [0, 1, 1], [0, 2, 1], [-1, 1, 1], [Number.MIN_VALUE, 1, 1], [0.4, 1, 1], [1, 1, 1],
        [1.0000000001, 1, 1], [1.2, 1, 2], [0.8, 2.5, 2], [1.4, 2, 3], [4, 2, 3],
        [NaN, 1, 1], [1, NaN, 1], [Infinity, 1, 3],
    ];
    for (const [scale, dpr, ratio] of cases) {
        assert.equal(pictureRatio(scale, dpr), ratio, `scale ${scale} at ${dpr} device pixels`);
        assert.ok(PICTURE_RATIOS.includes(pictureRatio(scale, dpr)));
    }
});
