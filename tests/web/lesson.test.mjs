// The lesson of tests/shared/lesson-pixels.json played on the web page with
// real input, at natural size (?scale=1, page pixel = the desktop's client
// pixel): at each state the page must show the pixels the desktop shows, the
// same read-out and the same voltage control. The whole lesson runs without a
// console error, a failed request or a request to another origin. In another
// language (KOV_TEST_LANGUAGE=en) the same pixels are checked, the texts not.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
    clickButton, launch, lesson, open, screenshot, serve, settle, siteDir, testLanguage,
    waitForFormation,
} from './harness.mjs';

let server;
let chrome;
let page;
let problems;

before(async () => {
    server = await serve(siteDir());
    chrome = await launch();
    ({ page, problems } = await open(chrome.browser, server.origin, {
        width: lesson.window.width, height: lesson.window.height, query: '?scale=1',
    }));
});

after(async () => {
    await chrome?.close();
    await server?.close();
});

// The point of a part of the voltage control, in page pixels. The trough
// parts are the middle of the free track between an arrow and the thumb.
async function pointOf(part) {
    const boxes = await page.$eval('#ScrollBar1', (bar) => {
        const box = (el) => {
            const r = el?.getBoundingClientRect();
            return r && { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
        };
        const part = (selector) => box(bar.querySelector(selector));
        return { bar: box(bar), left: part('.arrow-left'), right: part('.arrow-right'),
                 thumb: part('.thumb') };
    });
    for (const key of ['left', 'right', 'thumb']) {
        const selector = key === 'thumb' ? '.thumb' : `.arrow-${key}`;
        assert.ok(boxes[key], `the voltage control has no ${selector}`);
    }
    const y = (boxes.bar.top + boxes.bar.bottom) / 2;
    const middle = (from, to) => {
        assert.ok(to - from >= 1, `no trough to click between x ${from} and ${to}`);
        return { x: (from + to) / 2, y };
    };
    const centre = (b) => ({ x: (b.left + b.right) / 2, y: (b.top + b.bottom) / 2 });
    switch (part) {
    case 'arrow-left': return centre(boxes.left);
    case 'arrow-right': return centre(boxes.right);
    case 'thumb': return centre(boxes.thumb);
    case 'trough-left': return middle(boxes.left.right, boxes.thumb.left);
    case 'trough-right': return middle(boxes.thumb.right, boxes.right.left);
    default: throw new Error(`unknown part of the voltage control: ${part}`);
    }
}

async function focusedId() {
    return page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
}

async function perform(step) {
    const times = step.times ?? 1;
    if (step.click) {
        assert.equal(step.click, 'Button1', `cannot click ${step.click}`);
        await clickButton(page);
    } else if (step.wait) {
        assert.equal(step.wait, 'formation', `cannot wait for ${step.wait}`);
        await waitForFormation(page);
    } else if (step.key) {
        for (let i = 0; i < times; i += 1) {
            // Tab moves the focus; every other key is meant for the voltage control.
            if (step.key !== 'Tab') {
                const focused = await focusedId();
                assert.equal(focused, 'ScrollBar1',
                             `key ${step.key} would go to ${focused}, not the voltage control`);
            }
            await page.keyboard.press(step.key);
        }
    } else if (step.mouse) {
        for (let i = 0; i < times; i += 1) {
            const { x, y } = await pointOf(step.mouse);
            await page.mouse.click(x, y);
        }
    } else if (step.drag) {
        assert.equal(step.drag, 'thumb', `cannot drag ${step.drag}`);
        const from = await pointOf('thumb');
        const to = await pointOf(step.to);
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
        await page.mouse.move(to.x, to.y);
        await page.mouse.up();
    } else {
        throw new Error(`unknown step ${JSON.stringify(step)}`);
    }
}

async function controls() {
    return page.evaluate(() => {
        const bar = document.getElementById('ScrollBar1');
        const attr = (name) => bar.getAttribute(name);
        return {
            readout: document.getElementById('Label1').textContent,
            button: document.getElementById('Button1').textContent.trim(),
            role: attr('role'),
            valuetext: attr('aria-valuetext'),
            disabled: attr('aria-disabled') === 'true',
            tabindex: attr('tabindex'),
            now: Number(attr('aria-valuenow')),
            min: Number(attr('aria-valuemin')),
            max: Number(attr('aria-valuemax')),
        };
    });
}

// Once a step could not be taken, the states after it are not reached.
let stoppedAt = null;

for (const state of lesson.states) {
    test(state.name, { timeout: 30000 }, async (t) => {
        if (stoppedAt) {
            t.skip(`the lesson stopped at '${stoppedAt}'`);
            return;
        }
        try {
            for (const step of state.steps) {
                await perform(step);
            }
        } catch (error) {
            stoppedAt = state.name;
            throw new Error(`reaching '${state.name}': ${error.message}`);
        }
        await settle(page);
        const image = await screenshot(page);
        const found = await controls();

        assert.equal(image.width, lesson.window.width);
        assert.equal(image.height, lesson.window.height);
        const wrong = state.samples
            .map((s) => ({ ...s, found: image.hex(s.x, s.y) }))
            .filter((s) => s.found !== s.colour)
            .map((s) => `sample '${s.name}' at (${s.x}, ${s.y}): ` +
                        `expected ${s.colour}, found ${s.found}`);
        assert.deepEqual(wrong, [], `state '${state.name}':\n  ${wrong.join('\n  ')}`);

        if (testLanguage === 'cs') {
            assert.equal(found.readout, state.readout, 'the read-out (#Label1)');
            assert.equal(found.button, state.button, 'the caption of #Button1');
            assert.equal(found.valuetext, state.voltage, 'the slider\'s aria-valuetext');
        }
        assert.equal(found.role, 'slider');
        assert.equal(found.disabled, !state.sliderEnabled, 'the slider\'s aria-disabled');
        assert.equal(found.tabindex, state.sliderEnabled ? '0' : '-1', 'the slider\'s tabindex');
        // aria-valuenow may count volts or tenths: its place in the range is what must agree.
        const share = (found.now - found.min) / (found.max - found.min);
        const { min, max } = lesson.positions;
        const expected = (state.position - min) / (max - min);
        assert.ok(Math.abs(share - expected) < 1e-9,
                  `aria-valuenow ${found.now} in ${found.min} … ${found.max} ` +
                  `is not position ${state.position}`);
    });
}

test('nothing went wrong during the lesson', () => {
    assert.deepEqual(problems, [], problems.join('\n'));
    assert.deepEqual(server.log.errors, [], `the server answered ${server.log.errors.join(', ')}`);
    assert.ok(server.log.requests > 0);
});
