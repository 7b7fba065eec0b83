// The Explore screen on every size of screen: phones and tablets where
// Chromium emulates them (touch, a phone's browser), narrow mouse windows,
// a laptop and a projector in every engine. On each, the arrangement the
// core chooses for it; the band diagram, the voltage control and the
// read-outs in view together without scrolling (and on a tablet or with a
// mouse every control too, none scrolled away inside its part); no control
// or read-out over another or cut by its part's edge; the screen's text at
// least 14 CSS pixels high, and on a projector as large as the lesson's
// explanations there; every finger's target at least 48 × 48 CSS pixels on
// a touch screen; the pictures drawn at the device's pixels. On a touch
// screen a tap on the voltage's + step moves it one step.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { coreViews } from './coreview.mjs';
import { engine, useSite } from './harness.mjs';
import { form, openExplore, openPage, view } from './exploreharness.mjs';

const site = useSite();

// WebKit keeps the device pixel ratio it was started with (1); only
// Chromium emulates touch.
const SCREENS = [
    // Held upright, the screen scrolls as a whole, none of its parts within it.
    { name: 'phone held upright', width: 360, height: 740, deviceScaleFactor: 3, touch: true, lang: 'de',
      unscrolled: true },
    { name: 'larger phone held upright', width: 390, height: 844, deviceScaleFactor: 3, touch: true, lang: 'uk',
      unscrolled: true },
    { name: 'phone held sideways', width: 844, height: 390, deviceScaleFactor: 2, touch: true, lang: 'en' },
    { name: 'tablet held sideways', width: 1024, height: 768, deviceScaleFactor: 2, touch: true, lang: 'de', whole: true },
    { name: 'tablet held upright', width: 768, height: 1024, deviceScaleFactor: 2, touch: true, lang: 'uk', whole: true },
    { name: 'mouse window', width: 800, height: 600, lang: 'de', whole: true },
    { name: 'mouse window', width: 1024, height: 700, lang: 'cs', whole: true },
    { name: 'laptop', width: 1280, height: 800, lang: 'de', whole: true },
    { name: 'projector', width: 1920, height: 1080, lang: 'cs', whole: true, projector: true },
    { name: 'projector at twice the pixels', width: 1920, height: 1080, deviceScaleFactor: 2, lang: 'de',
      whole: true, projector: true },
    { name: 'projector of 3840 × 2160 pixels', width: 3840, height: 2160, lang: 'de', whole: true, projector: true },
    // The explanations below the pictures leave the arrangement less room.
    { name: 'laptop, explanations on', width: 1280, height: 800, lang: 'de', whole: true, explain: true },
    { name: 'projector, explanations on', width: 1920, height: 1080, lang: 'en', whole: true, projector: true,
      explain: true },
];

// The boxes, in CSS pixels of the viewport, of what must be in view, of
// every control and read-out with the part it lies in, of every target a
// finger works, and the height of every text of the screen's own.
const measured = (page) => page.evaluate(() => {
    const box = (el) => {
        const r = el.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const shown = (el) => el.getClientRects().length > 0;
    const explore = document.getElementById('explore');
    const targets = [...document.querySelectorAll(
        '#explore button, #explore select, #explore input[type="range"], ' +
        '#explore [role="radiogroup"] label, #lesson-button, #screen-button')]
        .filter(shown)
        .map((el) => ({ what: el.id || el.className || el.textContent, ...box(el) }));
    // An element's box and that of whatever of its own spills out of it (a
    // value too long for its cell). A subscript's box is its face's whole
    // height, lowered: its letters lie within the line's, its box below it.
    const spread = (el) => {
        const boxes = [el, ...el.querySelectorAll('*')]
            .filter((e) => shown(e) && e.closest('sub, sup') === null).map(box);
        const b = { left: Math.min(...boxes.map((r) => r.left)), top: Math.min(...boxes.map((r) => r.top)),
                    right: Math.max(...boxes.map((r) => r.right)), bottom: Math.max(...boxes.map((r) => r.bottom)) };
        return { ...b, width: b.right - b.left, height: b.bottom - b.top };
    };
    const inPart = (selector, part) => [...document.querySelectorAll(selector)].filter(shown)
        .map((el) => ({ what: el.dataset.control ?? el.dataset.readOut ?? el.className, ...spread(el),
                        part: box(document.getElementById(part)) }));
    const texts = [...explore.querySelectorAll('label, span, output, button, select, dt, dd, p')]
        .filter((el) => shown(el) && el.closest('sub, sup') === null && el.closest('.visually-hidden') === null &&
            [...el.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim()))
        .map((el) => ({ what: el.textContent.trim().slice(0, 30), size: parseFloat(getComputedStyle(el).fontSize) }));
    const scrolled = ['explore-controls', 'explore-readOuts'].map((id) => {
        const el = document.getElementById(id);
        return { id, down: el.scrollHeight - el.clientHeight, across: el.scrollWidth - el.clientWidth };
    });
    const canvas = document.querySelector('#explore-bands canvas');
    return {
        viewport: { width: innerWidth, height: innerHeight },
        ratio: devicePixelRatio,
        arrangement: explore.dataset.arrangement,
        bands: box(canvas),
        bandsPixels: { width: canvas.width, height: canvas.height },
        voltage: box(document.querySelector('[data-control="voltage"]')),
        readOuts: box(document.querySelector('#explore-readOuts dl')),
        verdict: box(document.querySelector('.explore-verdict')),
        controls: inPart('#explore-controls > [data-control]', 'explore-controls'),
        readOutRows: inPart('#explore-readOuts [data-read-out], .explore-verdict', 'explore-readOuts'),
        scrolled,
        texts,
        targets,
    };
});

const inView = (b, { width, height }) =>
    b.width > 0 && b.left >= 0 && b.top >= 0 && b.right <= width + 0.5 && b.bottom <= height + 0.5;
const within = (b, part) => b.left >= part.left - 0.5 && b.top >= part.top - 0.5 &&
    b.right <= part.right + 0.5 && b.bottom <= part.bottom + 0.5;
const apart = (a, b) => a.right <= b.left + 0.5 || b.right <= a.left + 0.5 ||
    a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;

// The lesson's explanations on the same screen: their text at the lesson's
// natural size times the scale the lesson is fitted at (its window, less
// the menu's row below it, as the Explore screen leaves it).
async function lessonCaptionHeight(page, { width, height }) {
    const { fixed: { captionHeights, window } } = await coreViews(page);
    return captionHeights[0] * Math.min(width / window.width, (height - 60) / window.height);
}

for (const screen of SCREENS) {
    const skip = (screen.touch && engine !== 'chromium') ||
        (engine === 'webkit' && (screen.deviceScaleFactor ?? 1) !== 1);
    test(`${screen.name}, ${screen.width} × ${screen.height}, ${screen.lang}`, { skip }, async () => {
        const { page, problems, look } = await openPage(site, {
            ...screen, touch: Boolean(screen.touch), mobile: Boolean(screen.touch),
            query: `?lang=${screen.lang}${screen.explain ? '&screen=explore&explain=1' : ''}`,
        });
        await openExplore(page);
        await form(page);
        const m = await measured(page);
        const fixed = await page.evaluate(() => globalThis.kovExploreScreen.fixed());
        const chosen = fixed.arrangements[(await view(page)).arrangement];
        assert.equal(m.arrangement, chosen.name, 'the page shows the arrangement the core records for');
        assert.equal(chosen.forTouch, Boolean(screen.touch) && !screen.projector,
                     `${chosen.name} is for ${screen.touch ? 'touch' : 'a mouse'}`);
        assert.equal(chosen.name === 'projector', Boolean(screen.projector), `${chosen.name} on a projector`);
        if (!screen.touch) {
            assert.equal(chosen.name === 'compact', screen.width <= 1024 || Boolean(screen.explain && !screen.projector),
                         `${chosen.name} on a narrow window`);
        }
        for (const part of ['bands', 'voltage', 'readOuts', 'verdict']) {
            assert.ok(inView(m[part], m.viewport), `${part} in view: ${JSON.stringify(m[part])}`);
        }
        for (const { what, part, ...b } of [...m.controls, ...m.readOutRows]) {
            if (screen.whole) {
                assert.ok(inView(b, m.viewport) && within(b, part), `${what} whole in view: ${JSON.stringify(b)}`);
            }
        }
        for (const rows of [m.controls, m.readOutRows]) {
            rows.forEach((a, i) => rows.slice(i + 1).forEach((b) => {
                assert.ok(apart(a, b), `${a.what} overlaps ${b.what}: ${JSON.stringify([a, b])}`);
            }));
        }
        for (const { id, down, across } of m.scrolled) {
            assert.ok(across <= 1, `${id} wider than its part by ${across} px`);
            if (screen.whole || screen.unscrolled) {
                assert.ok(down <= 1, `${id} scrolls by ${down} px`);
            }
        }
        if (screen.explain) {
            assert.ok((await view(page)).captions.length > 0, 'the explanations are shown');
        }
        // As large as the lesson's explanations where they have the whole
        // window; never below the smallest.
        const smallest = screen.projector && !screen.explain ? await lessonCaptionHeight(page, m.viewport) : 14;
        const low = m.texts.filter(({ size }) => size < smallest - 0.01);
        assert.deepEqual(low, [], `texts lower than ${smallest.toFixed(1)} CSS pixels`);
        assert.deepEqual({ width: m.bandsPixels.width, height: m.bandsPixels.height },
                         { width: Math.round(m.bands.width * m.ratio), height: Math.round(m.bands.height * m.ratio) },
                         'the band diagram drawn at the device pixels it takes');
        if (screen.touch) {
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
        }
        await look?.();
        assert.deepEqual(problems, [], problems.join('\n'));
        await page.close?.();
    });
}
