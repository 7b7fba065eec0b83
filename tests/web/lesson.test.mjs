// The lesson of tests/shared/lesson-pixels.json played on the web page with
// real input, at natural size (?scale=1, page pixel = the desktop's client
// pixel): at each state the page must show the pixels the desktop shows, the
// same read-out and the same voltage control. The whole lesson runs without a
// console error, a failed request or a request to another origin. In another
// language (KOV_TEST_LANGUAGE=en) the same pixels are checked, the texts not.
// With KOV_SINGLE_FILE=<kov-p.html> the lesson is played on the page as one
// file opened from disk, which must load nothing but itself. KOV_ENGINE
// chooses the browser engine (harness.mjs).
import assert from 'node:assert/strict';
import { before, test } from 'node:test';

import {
    clickButton, lesson, open, pointOf as pointOnPage, screenshot, settle, testLanguage, useSite,
} from './harness.mjs';
import { checkState, form } from './lessonstate.mjs';

const site = useSite({ file: process.env.KOV_SINGLE_FILE });
let page;
let problems;
let look;

before(async () => {
    await site.ready();
    ({ page, problems, look } = await open(site.browser, site.origin, {
        width: lesson.window.width, height: lesson.window.height, query: '?scale=1',
    }));
});

const pointOf = (part) => pointOnPage(page, part);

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
        await form(page);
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
        assert.equal(image.width, lesson.window.width);
        assert.equal(image.height, lesson.window.height);
        await checkState(page, state, image);
        // The line a saved picture carries under it says the moment as the
        // desktop's does (the table's words are Czech).
        if (testLanguage === 'cs') {
            for (const [subject, bandDiagram] of [['simulation', false], ['bandDiagram', true]]) {
                const { texts } = await page.evaluate(
                    (band) => document.getElementById('stage').kovPicture(band), bandDiagram);
                assert.equal(texts.at(-1), state.pictureLines[subject], `the ${subject}'s picture's line`);
            }
        }
    });
}

test('the page speaks the language the browser asks for', async () => {
    assert.equal(await page.evaluate(() => document.documentElement.lang), testLanguage);
});

test('nothing went wrong during the lesson', async () => {
    await look?.();
    assert.deepEqual(problems, [], problems.join('\n'));
    if (site.server) {
        assert.deepEqual(site.server.log.errors, [],
                         `the server answered ${site.server.log.errors.join(', ')}`);
        assert.ok(site.server.log.requests > 0);
    }
});
