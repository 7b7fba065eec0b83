// The page on the screens learners hold, by touch: phones and tablets in both
// orientations and a touch laptop, each at two device pixel ratios. Each
// gets the arrangement nearest its shape. Measured from the page itself:
// every control a finger uses has at least 48 × 48 CSS pixels that a finger
// hits, the read-out and the caption are at least 14 CSS pixels high, the
// band diagram, the read-out and the voltage control are in view together,
// nothing scrolls sideways, the texts stay inside the controls panel and
// pinch-zoom is left to the browser. A finger then takes the voltage to
// either end by dragging, and a tap on an arrow steps once. With the labels
// and the explanations on, the same holds on phones and tablets, and the
// explanations are readable, show all they say or show that there is more,
// close from where they are, and leave the band diagram, the read-out and
// the voltage control uncovered; the lesson menu shows all its tools.
// KOV_SCREENSHOTS=<folder> keeps a screenshot of each screen there.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, test } from 'node:test';

import { lesson, open, settle, useSite, voltageControl } from './harness.mjs';
import { form } from './lessonstate.mjs';

const TARGET = 48; // CSS pixels, each way
const TEXT = 14;   // CSS pixels

// Each with the arrangement its shape gets: the nearest in shape.
const sizes = [
    { name: 'small phone upright', width: 360, height: 740, mobile: true, arrangement: 'tall' },
    { name: 'phone upright', width: 390, height: 844, mobile: true, arrangement: 'tall' },
    { name: 'phone sideways', width: 844, height: 390, mobile: true, arrangement: 'wide' },
    { name: 'tablet upright', width: 768, height: 1024, mobile: true, arrangement: 'square' },
    { name: 'tablet sideways', width: 1024, height: 768, mobile: true, arrangement: 'broad' },
    { name: 'touch laptop', width: 1280, height: 800, mobile: false, arrangement: 'broad' },
];
const SWITCHES = '?voltage=-1.5&labels=1&explain=1';
const screens = [
    ...sizes.flatMap((size) => [2, 3].map((deviceScaleFactor) => ({ ...size, deviceScaleFactor }))),
    ...sizes.filter(({ mobile }) => mobile).map((size) =>
        ({ ...size, deviceScaleFactor: 3, query: SWITCHES })),
];

const site = useSite();
const figures = [];

after(() => {
    if (figures.length > 0) {
        console.log(['screen | arrangement | START | voltage control | arrows | read-out | caption',
                     ...figures].join('\n'));
    }
});

// Everything measured in the page: boxes, font sizes, which element a finger
// at each point of a target's middle 44 × 44 square would hit, the scroll
// extent and the viewport's settings.
async function measure(page) {
    return page.evaluate((TARGET) => {
        const box = (el) => {
            const r = el.getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom,
                     width: r.width, height: r.height };
        };
        const byId = (id) => document.getElementById(id);
        const bar = byId('ScrollBar1');
        const targets = {
            START: byId('Button1'),
            'voltage control': bar,
            'left arrow': bar.querySelector('.arrow-left'),
            'right arrow': bar.querySelector('.arrow-right'),
            'lesson menu': byId('lesson-button'),
        };
        const close = byId('captions-close');
        if (close && !close.hidden) {
            targets['closing the explanations'] = close;
        }
        // A finger hits a control when the element under it is the control or
        // one of its parts.
        const missed = {};
        for (const [name, el] of Object.entries(targets)) {
            const b = box(el);
            const cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
            const half = TARGET / 2 - 0.5;
            missed[name] = [];
            for (const dx of [-half, 0, half]) {
                for (const dy of [-half, 0, half]) {
                    const hit = document.elementFromPoint(cx + dx, cy + dy);
                    if (!hit || !(hit === el || el.contains(hit))) {
                        missed[name].push(`(${Math.round(cx + dx)}, ${Math.round(cy + dy)}): ` +
                                          `${hit?.id || hit?.className || hit?.tagName}`);
                    }
                }
            }
        }
        const fontSize = (id) => parseFloat(getComputedStyle(byId(id)).fontSize);
        return {
            arrangement: byId('stage').dataset.arrangement,
            boxes: Object.fromEntries(Object.entries(targets).map(([n, el]) => [n, box(el)])),
            missed,
            inView: Object.fromEntries(['Panel2', 'Label1', 'ScrollBar1']
                .map((id) => [id, box(byId(id))])),
            labels: Object.fromEntries(['Label1', 'Label4', 'Label5', 'Button1']
                .map((id) => [id, box(byId(id))])),
            panel: box(byId('Panel1')),
            readout: fontSize('Label1'),
            caption: fontSize('Button1'),
            // The read-out is under a finger put on its middle, not covered.
            readoutShown: (() => {
                const b = box(byId('Label1'));
                return document.elementFromPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2) ===
                    byId('Label1');
            })(),
            explanations: (() => {
                const el = byId('captions');
                if (!el || el.hidden) {
                    return null;
                }
                const legend = el.querySelector('.legend-room');
                return { box: box(el), text: fontSize('captions'), all: el.scrollHeight <= el.clientHeight + 1,
                         saysMore: el.classList.contains('more'),
                         legend: legend && !legend.hidden
                             ? { rows: legend.children.length, text: parseFloat(getComputedStyle(legend).fontSize) }
                             : null };
            })(),
            scrollWidth: document.scrollingElement.scrollWidth,
            innerWidth, innerHeight,
            viewport: document.querySelector('meta[name="viewport"]').content,
        };
    }, TARGET);
}

const within = (inner, outer, slack = 0.5) =>
    inner.left >= outer.left - slack && inner.top >= outer.top - slack &&
    inner.right <= outer.right + slack && inner.bottom <= outer.bottom + slack;

async function position(page) {
    return Number(await page.$eval('#ScrollBar1', (bar) => bar.getAttribute('aria-valuenow')));
}

const centre = (b) => ({ x: (b.left + b.right) / 2, y: (b.top + b.bottom) / 2 });

for (const screen of screens) {
    const title = `${screen.name}, ${screen.width} x ${screen.height} at ${screen.deviceScaleFactor}x` +
        (screen.query ? ', labels and explanations on' : '');
    test(title, { timeout: 30000 }, async () => {
        const { page, problems } = await open(site.browser, site.origin,
                                              { ...screen, touch: true });
        // Measured once the contact has formed and the voltage control is in
        // use (a link opens it formed).
        if (!screen.query) {
            const start = await (await page.$('#Button1')).boundingBox();
            await page.touchscreen.tap(start.x + start.width / 2, start.y + start.height / 2);
            await form(page);
        }
        await settle(page);
        const m = await measure(page);
        const size = (b) => `${Math.round(b.width)} × ${Math.round(b.height)}`;
        figures.push([title, m.arrangement, size(m.boxes.START), size(m.boxes['voltage control']),
                      size(m.boxes['left arrow']), `${m.readout.toFixed(1)} px`,
                      `${m.caption.toFixed(1)} px`].join(' | '));

        assert.equal(m.arrangement, screen.arrangement);
        for (const [name, b] of Object.entries(m.boxes)) {
            assert.ok(b.width >= TARGET && b.height >= TARGET,
                      `${name} is ${size(b)} CSS pixels, less than ${TARGET} × ${TARGET}`);
            assert.deepEqual(m.missed[name], [], `a finger on ${name} hits something else`);
        }
        assert.ok(m.readout >= TEXT, `the read-out is ${m.readout} CSS pixels high`);
        assert.ok(m.readoutShown, 'something covers the read-out');
        if (screen.query) {
            const e = m.explanations;
            assert.ok(e, 'the explanations are not shown');
            assert.ok(e.text >= TEXT, `the explanations' text is ${e.text} CSS pixels high`);
            assert.ok(e.all || e.saysMore, 'the explanations are cut off with no sign of more');
            assert.ok(within(e.box, { left: 0, top: 0, right: m.innerWidth, bottom: m.innerHeight }),
                      `the explanations leave the screen: ${JSON.stringify(e.box)}`);
            assert.ok(m.missed['closing the explanations'], 'no button closes the explanations');
            // Where the band diagram is shown too small for its legends'
            // words, they are set with the explanations, as readable.
            if (screen.arrangement !== 'broad') {
                assert.ok(e.legend && e.legend.rows > 3, 'the legends are not beside the explanations');
                assert.ok(e.legend.text >= TEXT, `the legends' text is ${e.legend.text} CSS pixels high`);
            } else {
                assert.equal(e.legend, null, 'the legends left a band diagram large enough for them');
            }
            for (const id of ['Panel2', 'Label1', 'ScrollBar1']) {
                const b = m.inView[id];
                assert.ok(b.bottom <= e.box.top + 0.5 || b.right <= e.box.left + 0.5 ||
                          b.top >= e.box.bottom - 0.5 || b.left >= e.box.right - 0.5,
                          `the explanations cover #${id}`);
            }
        }
        assert.ok(m.caption >= TEXT, `the caption is ${m.caption} CSS pixels high`);
        const screenBox = { left: 0, top: 0, right: m.innerWidth, bottom: m.innerHeight };
        for (const [id, b] of Object.entries(m.inView)) {
            assert.ok(within(b, screenBox), `#${id} is not wholly in view: ${JSON.stringify(b)}`);
        }
        assert.ok(m.scrollWidth <= m.innerWidth,
                  `the page scrolls sideways: ${m.scrollWidth} > ${m.innerWidth}`);
        assert.doesNotMatch(m.viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/,
                            'the viewport forbids pinch-zoom');
        for (const [id, b] of Object.entries(m.labels)) {
            assert.ok(within(b, m.panel), `#${id} leaves the controls panel`);
        }
        const fits = Object.entries(m.labels);
        for (let i = 0; i < fits.length; i += 1) {
            for (let j = i + 1; j < fits.length; j += 1) {
                const [a, b] = [fits[i][1], fits[j][1]];
                assert.ok(a.right <= b.left || b.right <= a.left || a.bottom <= b.top ||
                          b.bottom <= a.top, `#${fits[i][0]} overlaps #${fits[j][0]}`);
            }
        }

        // A finger takes the voltage to either end and an arrow steps once.
        const { min, max } = lesson.positions;
        const dragTo = async (x) => {
            const parts = await voltageControl(page);
            const from = centre(parts.thumb);
            await page.touchscreen.touchStart(from.x, from.y);
            await page.touchscreen.touchMove((from.x + x) / 2, from.y);
            await page.touchscreen.touchMove(x, from.y);
            await page.touchscreen.touchEnd();
            await settle(page);
        };
        await dragTo(0);
        assert.equal(await position(page), min, 'a finger dragged to the left end');
        await page.touchscreen.tap(...Object.values(centre(m.boxes['right arrow'])));
        await settle(page);
        assert.equal(await position(page), min + 1, 'one tap on the right arrow');
        await dragTo(m.innerWidth - 1);
        assert.equal(await position(page), max, 'a finger dragged to the right end');

        if (screen.query) {
            // The lesson menu, opened, shows every tool whole on the screen,
            // not in a small box to scroll; its last tool closes the
            // explanations again from the menu as the cross does from them.
            const menu = await (await page.$('#lesson-button')).boundingBox();
            await page.touchscreen.tap(menu.x + menu.width / 2, menu.y + menu.height / 2);
            await settle(page);
            const tools = await page.evaluate(() => {
                const panel = document.getElementById('lesson-tools');
                return { scrolls: panel.scrollHeight > panel.clientHeight + 1 ||
                                  panel.scrollWidth > panel.clientWidth + 1,
                         cut: [...panel.querySelectorAll('button')].filter((b) => !b.hidden)
                             .map((b) => [b.dataset.tool, b.getBoundingClientRect()])
                             .filter(([, r]) => r.top < 0 || r.left < 0 || r.bottom > innerHeight ||
                                     r.right > innerWidth || r.height < 48 || r.width < 48)
                             .map(([tool]) => tool) };
            });
            assert.equal(tools.scrolls, false, 'the lesson menu scrolls in its box');
            assert.deepEqual(tools.cut, [], 'tools cut off or smaller than a finger');
            await page.touchscreen.tap(menu.x + menu.width / 2, menu.y + menu.height / 2);
            const cross = await (await page.$('#captions-close')).boundingBox();
            await page.touchscreen.tap(cross.x + cross.width / 2, cross.y + cross.height / 2);
            await settle(page);
            assert.equal(await page.evaluate(() => document.getElementById('stage').kovState().explanations),
                         false, 'the cross closes the explanations');
            // The legends, where they are set in the room, stay while the labels are on.
            assert.ok(await page.$eval('#captions', (el) => el.hidden || el.lastElementChild.hidden),
                      'the explanations stay shown');
        }

        if (process.env.KOV_SCREENSHOTS) {
            fs.mkdirSync(process.env.KOV_SCREENSHOTS, { recursive: true });
            await page.screenshot({ path: path.join(process.env.KOV_SCREENSHOTS,
                `${screen.width}x${screen.height}@${screen.deviceScaleFactor}.png`) });
        }
        assert.deepEqual(problems, [], problems.join('\n'));
        await page.close();
    });
}

// With a mouse, the window stays the window at any size.
test('a mouse keeps the window as it is', { timeout: 30000 }, async () => {
    for (const { width, height } of [{ width: 1280, height: 800 }, { width: 390, height: 844 }]) {
        const { page } = await open(site.browser, site.origin, { width, height });
        assert.equal((await measure(page)).arrangement, 'window', `${width} x ${height}`);
        await page.close();
    }
});
