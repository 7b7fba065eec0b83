// With the explanations on, nothing the lesson does moves the stage or the
// voltage control: each caption's place keeps the room of the longest caption
// it can hold in the page's language at the window's width. Stepped over
// the whole range of the voltage, both ways, from the keyboard, at a
// laptop's and a narrow window's width, in every language the page speaks,
// whose captions wrap differently; in large letters too. On a projector they
// grow with the simulation.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { coreViews } from './coreview.mjs';
import { launch, open, serve, settle, siteDir } from './harness.mjs';

let server;
let started;

before(async () => {
    server = await serve(siteDir());
    started = await launch();
});

after(async () => {
    await started?.close();
    await server?.close();
});

// Where the stage, the voltage control and the captions' box lie, and
// whether the box's height still holds every place's caption shown.
const places = (page) => page.evaluate(() => {
    const box = (id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [r.left, r.top, r.width, r.height].map((v) => Math.round(v * 100) / 100).join(', ');
    };
    const overflowing = [...document.querySelectorAll('#captions .caption-place')]
        .filter((place) => place.lastElementChild.scrollHeight > place.clientHeight + 0.5).length;
    return { stage: box('stage'), voltage: box('ScrollBar1'), captions: box('captions'),
             position: document.getElementById('stage').kovState().scrollBar.position, overflowing };
});

// Every language the page speaks, as the build recorded them.
const { languages } = JSON.parse(fs.readFileSync(path.join(siteDir(), 'index.html'), 'utf8').match(
    /<script type="application\/json" id="kov-start">(.*?)<\/script>/s)[1]);

const windows = [
    { width: 1280, height: 800 },
    { width: 800, height: 900 },
];

for (const language of languages) {
    for (const { width, height } of windows) {
        test(`${language} at ${width} x ${height}: the stage and the voltage control stay put`,
             { timeout: 60000 }, async () => {
            const { page, problems, look } = await open(started.browser, server.origin, {
                width, height, query: `?lang=${language}&voltage=-2&explain=1`,
            });
            await settle(page);
            const first = await places(page);
            assert.equal(first.position, -20);
            assert.equal(first.overflowing, 0, 'a caption overflows its place');
            const seen = new Set();
            await page.focus('#ScrollBar1');
            for (const key of [...Array(24).fill('ArrowRight'), ...Array(24).fill('ArrowLeft')]) {
                await page.keyboard.press(key);
                await settle(page);
                const now = await places(page);
                seen.add(now.position);
                const { position, ...where } = now;
                const { position: _, ...was } = first;
                assert.deepEqual(where, was, `at position ${position}`);
            }
            assert.equal(seen.size, 25, 'every voltage was shown');
            await look?.();
            assert.deepEqual(problems, [], problems.join('\n'));
            await page.close();
        });
    }
}

// On a projector the explanations grow with the simulation, as the
// desktop's full screen draws them: their text is the natural 14 pixels
// times the stage's scale, right below a stage as wide as they are.
test('on a projector the explanations grow with the simulation', { timeout: 60000 }, async () => {
    const heights = [];
    for (const [width, height] of [[1920, 1080], [3840, 2160]]) {
        // Switched on as a teacher would, once the pictures are in.
        const { page, problems, look } = await open(started.browser, server.origin, {
            width, height, query: '?lang=en&voltage=-1.5',
        });
        await page.waitForFunction(() => Array.from(document.images).every((img) =>
            img.offsetParent === null || (img.complete && img.naturalWidth > 0)));
        await page.keyboard.press('e');
        await page.waitForFunction(() => !document.getElementById('captions').hidden);
        await settle(page);
        const m = await page.evaluate(() => {
            const stage = document.getElementById('stage');
            const plain = (el) => {
                const { left, top, width, bottom } = el.getBoundingClientRect();
                return { left, top, width, bottom };
            };
            const box = plain(stage);
            const captions = document.getElementById('captions');
            const name = captions.querySelector('.caption-place > p:not(.caption-room) b');
            return { scale: box.width / stage.kovFixed().window.width, stage: box,
                     captions: plain(captions),
                     text: parseFloat(getComputedStyle(captions).fontSize),
                     line: name.getBoundingClientRect().height };
        });
        assert.ok(m.scale > 1, `the stage is shown at ${m.scale}`);
        assert.ok(Math.abs(m.text - 14 * m.scale) < 0.05,
                  `${width} x ${height}: the explanations' text is ${m.text} px at a scale of ${m.scale}`);
        assert.ok(Math.abs(m.captions.width - m.stage.width) < 1 && Math.abs(m.captions.top - m.stage.bottom) <= 1,
                  `${width} x ${height}: the explanations do not lie right under the stage, as wide: ${JSON.stringify(m)}`);
        heights.push(m.line);
        await look?.();
        assert.deepEqual(problems, [], problems.join('\n'));
        await page.close();
    }
    assert.ok(heights[1] > 1.8 * heights[0], `a line ${heights[0]} px high at 1920 x 1080, ${heights[1]} px at 3840 x 2160`);
});

// The explanations' large letters, switched on from the lesson menu: the
// text grows as the core says, still under the stage, and stays put over
// the voltage's range, in every language.
for (const language of languages) {
    for (const { width, height } of windows) {
        test(`${language} at ${width} x ${height}: the large letters grow the explanations and keep their room`,
             { timeout: 60000 }, async () => {
            const { page, problems, look } = await open(started.browser, server.origin, {
                width, height, query: `?lang=${language}&voltage=-2&explain=1`,
            });
            await settle(page);
            // The text's size, and the stage's scale that it grows with above 1.
            const text = () => page.evaluate(() => {
                const captions = document.getElementById('captions');
                const stage = document.getElementById('stage');
                const box = stage.getBoundingClientRect();
                return { size: parseFloat(getComputedStyle(captions).fontSize),
                         scale: box.width / stage.kovFixed().window.width,
                         top: captions.getBoundingClientRect().top, bottom: box.bottom };
            });
            const normal = await text();
            // Pressed with the mouse where each button is, as a teacher would.
            const press = async (selector) => {
                const { x, y } = await page.evaluate((which) => {
                    const r = document.querySelector(which).getBoundingClientRect();
                    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
                }, selector);
                await page.mouse.click(x, y);
                await settle(page);
            };
            await press('#lesson-button');
            await press('#lesson-tools [data-tool="largeCaptions"]');
            const large = await text();
            const { fixed: { captionHeights } } = await coreViews(page, { language });
            // At the core's size, or at the stage's where they grow with it; the
            // larger letters take more room, so the stage may be shown smaller.
            for (const [shown, height] of [[normal, captionHeights[0]], [large, captionHeights[1]]]) {
                assert.ok([height, height * shown.scale].some((size) => Math.abs(shown.size - size) < 0.05),
                          `${shown.size} px at a scale of ${shown.scale}, for ${height} px`);
            }
            assert.ok(large.size > normal.size, `${normal.size} px, then ${large.size} px`);
            assert.ok(large.top >= large.bottom - 1, 'the explanations cover the stage');
            const first = await places(page);
            assert.equal(first.overflowing, 0, 'a caption overflows its place');
            await page.focus('#ScrollBar1');
            for (let step = 0; step < 24; step += 1) {
                await page.keyboard.press('ArrowRight');
                await settle(page);
                const { position, ...where } = await places(page);
                const { position: _, ...was } = first;
                assert.deepEqual(where, was, `at position ${position}`);
            }
            await look?.();
            assert.deepEqual(problems, [], problems.join('\n'));
            await page.close();
        });
    }
}

test('the server answered every request', () => {
    assert.deepEqual(server.log.errors, [], server.log.errors.join(', '));
});
