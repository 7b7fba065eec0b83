// The Explore screen on phones and a tablet, where Chromium emulates them
// (touch, a phone's browser): on each, the arrangement the core chooses for
// its shape, the band diagram, the voltage control and the read-outs in view
// together without scrolling, every finger's target at least 48 × 48 CSS
// pixels, and the voltage set by a tap on its + step.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { engine, useSite } from './harness.mjs';
import { form, openExplore, openPage, view } from './exploreharness.mjs';

const site = useSite();

const SCREENS = [
    { name: 'phone held upright', width: 360, height: 740, deviceScaleFactor: 3 },
    { name: 'phone held sideways', width: 844, height: 390, deviceScaleFactor: 2 },
    { name: 'tablet held sideways', width: 1024, height: 768, deviceScaleFactor: 2 },
    { name: 'tablet held upright', width: 768, height: 1024, deviceScaleFactor: 2 },
];

// The boxes, in CSS pixels of the viewport, of what must be in view and of
// every target a finger works.
const measured = (page) => page.evaluate(() => {
    const box = (el) => {
        const r = el.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const targets = [...document.querySelectorAll(
        '#explore button, #explore select, #explore input[type="range"], ' +
        '#explore [role="radiogroup"] label, #lesson-button, #screen-button')]
        .filter((el) => el.getClientRects().length > 0)
        .map((el) => ({ what: el.id || el.className || el.textContent, ...box(el) }));
    return {
        viewport: { width: innerWidth, height: innerHeight },
        arrangement: document.getElementById('explore').dataset.arrangement,
        bands: box(document.querySelector('#explore-bands canvas')),
        voltage: box(document.querySelector('[data-control="voltage"]')),
        readOuts: box(document.querySelector('#explore-readOuts dl')),
        verdict: box(document.querySelector('.explore-verdict')),
        targets,
    };
});

const inView = (b, { width, height }) =>
    b.width > 0 && b.left >= 0 && b.top >= 0 && b.right <= width + 0.5 && b.bottom <= height + 0.5;

for (const screen of SCREENS) {
    test(`${screen.name}, ${screen.width} × ${screen.height}`, { skip: engine !== 'chromium' }, async () => {
        const { page, problems } = await openPage(site, { ...screen, touch: true, mobile: true, query: '?lang=en' });
        await openExplore(page);
        await form(page);
        const m = await measured(page);
        const fixed = await page.evaluate(() => globalThis.kovExploreScreen.fixed());
        const chosen = fixed.arrangements[(await view(page)).arrangement];
        assert.equal(m.arrangement, chosen.name, 'the page shows the arrangement the core records for');
        assert.ok(chosen.forTouch, `${chosen.name} is for touch`);
        for (const part of ['bands', 'voltage', 'readOuts', 'verdict']) {
            assert.ok(inView(m[part], m.viewport), `${part} in view: ${JSON.stringify(m[part])}`);
        }
        const small = m.targets.filter((t) => t.width < 48 - 0.01 || t.height < 48 - 0.01);
        assert.deepEqual(small, [], 'targets smaller than 48 × 48 CSS pixels');
        // A tap on the voltage's + step moves it one step.
        const before = (await view(page)).settings.voltageStep;
        const plus = await page.$eval('[data-control="voltage"] button[data-step="1"]', (b) => {
            const r = b.getBoundingClientRect();
            return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        });
        await page.touchscreen.tap(plus.x, plus.y);
        assert.equal((await view(page)).settings.voltageStep, before + 1);
        assert.deepEqual(problems, [], problems.join('\n'));
        await page.close();
    });
}
