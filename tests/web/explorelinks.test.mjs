// Links to the Explore screen, in every engine: a link carrying each value
// of each setting opens the screen with it (formed at the voltage where it
// gives one, apart where not), and the address the page then carries is the
// same link; a value the core does not take is refused in one line of the
// console, the page opening cleanly with that setting at its default (a
// screen it does not know: the lesson).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { engine, useSite } from './harness.mjs';
import { openPage, screenShown, view } from './exploreharness.mjs';

const site = useSite();

// The doping of a grid index as a link writes it: 10^(14 + i/10) cm⁻³ with
// three significant digits and no trailing zeros ("1e16", "1.26e16", "2e14").
function dopingText(index) {
    const [mantissa, exponent] = (10 ** (14 + index / 10)).toExponential(2).split('e');
    return `${Number(mantissa)}e${Number(exponent)}`;
}

// The voltage of a grid step of 0.02 V: its hundredths when not zero, else
// one decimal ("-1.5", "-1.52", "0.06", "0.0").
function voltageText(step) {
    const volts = (step * 2) / 100;
    return step % 5 === 0 ? volts.toFixed(1) : volts.toFixed(2);
}

const DEFAULT = { metal: 'Al', semiconductor: 'Si', type: 'p', dopingIndex: 20, voltageStep: 0 };
const METALS = ['Ag', 'Al', 'Ti', 'Cr', 'W', 'Cu', 'Au', 'Ni', 'Pt'];
const SEMICONDUCTORS = ['Si', 'Ge', 'GaAs'];
const DOPINGS = [0, 1, 3, 13, 20, 25, 29, 33, 40];
const VOLTAGES = [-100, -75, -51, -1, 0, 1, 3, 15, 30, null];

// Every metal, semiconductor, type, a spread of dopings and voltages, each
// with the other settings varied along.
const LINKS = METALS.map((metal, i) => ({
    ...DEFAULT, metal, semiconductor: SEMICONDUCTORS[i % 3], type: i % 2 ? 'n' : 'p',
    dopingIndex: DOPINGS[i], voltageStep: VOLTAGES[i],
})).concat([{ ...DEFAULT, voltageStep: VOLTAGES[9] }]);

const queryOf = (s) => `screen=explore&metal=${s.metal}&semiconductor=${s.semiconductor}` +
    `&type=${s.type}&doping=${dopingText(s.dopingIndex)}` +
    (s.voltageStep === null ? '' : `&voltage=${voltageText(s.voltageStep)}`);

// The console's warnings, counted from the page's first script where the
// engine lets a script run before the page's (WebDriver, for WebKit, does not).
function countWarnings() {
    window.kovWarnings = [];
    const warn = console.warn.bind(console);
    console.warn = (...parts) => {
        window.kovWarnings.push(parts.join(' '));
        warn(...parts);
    };
}

// Opened at `query`, with the console's warnings counted where they can be.
async function opened(query, { countingWarnings = false } = {}) {
    const counted = countingWarnings && engine !== 'webkit';
    const { page, problems, look } = await openPage(site, {
        query, width: 1024, height: 700, beforeScripts: counted ? countWarnings : null,
    });
    const warnings = counted ? await page.evaluate(() => window.kovWarnings) : null;
    return { page, problems, look, warnings };
}

test('a link of each setting opens it, and the page then carries that link', async () => {
    for (const settings of LINKS) {
        const query = `?${queryOf(settings)}&lang=en`;
        const { page, problems, look } = await opened(query);
        try {
            assert.equal(await screenShown(page), 'explore', query);
            const v = await view(page);
            const { voltageStep, ...rest } = settings;
            assert.deepEqual(v.settings, { ...rest, voltageStep: voltageStep ?? 0 }, query);
            assert.equal(v.formed, voltageStep !== null, `${query}: formed`);
            assert.equal(await page.evaluate(() => location.search), query);
            await look?.();
            assert.deepEqual(problems, [], problems.join('\n'));
        } finally {
            await page.close?.();
        }
    }
});

// Each refused value with the settings it leaves: the others as the link
// gives them, the refused one at its default.
const BAD = [
    { query: '?screen=explore&metal=Xx&type=n', screen: 'explore', settings: { ...DEFAULT, type: 'n' } },
    { query: '?screen=explore&semiconductor=Si2', screen: 'explore', settings: DEFAULT },
    { query: '?screen=explore&type=q&metal=Au', screen: 'explore', settings: { ...DEFAULT, metal: 'Au' } },
    { query: '?screen=explore&doping=7e16', screen: 'explore', settings: DEFAULT },
    { query: '?screen=explore&doping=1e19', screen: 'explore', settings: DEFAULT },
    { query: '?screen=explore&voltage=-1.51', screen: 'explore', settings: DEFAULT, formed: false },
    { query: '?screen=explore&voltage=0.62', screen: 'explore', settings: DEFAULT, formed: false },
    { query: '?screen=elsewhere&metal=Au', screen: 'lesson' },
];

test('a value the core does not take is refused in one line, the rest opening cleanly', async () => {
    for (const bad of BAD) {
        const { page, problems, look, warnings } = await opened(bad.query, { countingWarnings: true });
        try {
            assert.equal(await screenShown(page), bad.screen, bad.query);
            if (bad.screen === 'explore') {
                const v = await view(page);
                assert.deepEqual(v.settings, bad.settings, bad.query);
                assert.equal(v.formed, bad.formed ?? false, bad.query);
                // WebKit's address asks for the tests' language as well.
                const search = await page.evaluate(() => location.search.replace(/&lang=[a-z]+$/, ''));
                assert.equal(search, `?${v.link}`, `${bad.query}: the address is the screen's link`);
            }
            if (warnings) {
                assert.equal(warnings.length, 1, `${bad.query}: ${JSON.stringify(warnings)}`);
            }
            await look?.();
            assert.deepEqual(problems, [], problems.join('\n'));
        } finally {
            await page.close?.();
        }
    }
});
