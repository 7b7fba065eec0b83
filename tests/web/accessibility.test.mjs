// What a screen reader gets from the page, as Chromium's accessibility tree
// exposes it: the language, the title, every picture as an image with the
// core's Czech name and description, the voltage control as a slider that
// reads like the read-out, and one announcement per changed description.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { clickButton, launch, open, serve, settle, siteDir, waitForFormation } from './harness.mjs';

let server;
let chrome;
let page;
let problems;

before(async () => {
    server = await serve(siteDir());
    chrome = await launch();
    ({ page, problems } = await open(chrome.browser, server.origin,
                                     { width: 922, height: 586, query: '?scale=1' }));
});

after(async () => {
    await chrome?.close();
    await server?.close();
});

// What the core says of each control after a list of events, from a
// simulation of its own: the window's caption and, per control, its layout
// name, accessible name and description.
async function core(events) {
    return page.evaluate(async (events) => {
        // The page's own module and WebAssembly, under the names the build gave them.
        const early = (selector) => document.querySelector(selector).href;
        const { default: createKov } = await import(early('link[rel="modulepreload"]'));
        const M = await createKov({ locateFile: () => early('link[rel="preload"][as="fetch"]') });
        const sim = M._kov_create();
        for (const [name, ...args] of events) {
            M[`_kov_${name}`](sim, ...args);
        }
        const text = (ptr) => M.UTF8ToString(ptr);
        return {
            caption: text(M._kov_window_caption()),
            controls: Array.from({ length: M._kov_control_count() }, (_, i) => ({
                id: text(M._kov_layout_name(i)),
                name: text(M._kov_accessible_name(i)),
                description: text(M._kov_description(sim, i)),
            })),
        };
    }, events);
}

const FORMED = [['button1_click'], ...Array(11).fill(['timer2_timer'])];

async function axNode(id) {
    const element = await page.$(`#${id}`);
    return element && page.accessibility.snapshot({ root: element, interestingOnly: false });
}

// Chromium's accessibility tree leaves a slider's value text out (its
// valuetext comes back empty), so the attribute it would read is checked.
async function valueText() {
    return page.$eval('#ScrollBar1', (el) => el.getAttribute('aria-valuetext'));
}

async function visible(id) {
    return page.$eval(`#${id}`, (el) => el.checkVisibility());
}

// Every shown picture is an image named and described as the core says.
async function checkPictures(expected) {
    const described = expected.controls.filter((c) => c.description !== '');
    assert.ok(described.length >= 4, 'the core describes the pictures');
    let checked = 0;
    for (const control of described) {
        if (!(await visible(control.id))) {
            continue;
        }
        const node = await axNode(control.id);
        assert.ok(node, `#${control.id} is not in the accessibility tree`);
        assert.equal(node.role, 'image', `#${control.id} is not an image`);
        assert.equal(node.name, control.name, `the name of #${control.id}`);
        assert.equal(node.description, control.description, `the description of #${control.id}`);
        checked += 1;
    }
    assert.ok(checked >= 4, `only ${checked} described pictures are shown`);
}

test('the page is Czech and titled like the window', async () => {
    const expected = await core([]);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'cs');
    assert.equal(await page.title(), expected.caption);
    assert.notEqual(expected.caption, '');
});

test('pictures are images with the core\'s names and descriptions', async () => {
    await checkPictures(await core([]));
});

// As on the desktop, a listener meets the band diagram first and the
// concentration graph last, whatever order the page stacks them in.
test('the parts are read in the desktop\'s order', async () => {
    const snapshot = await page.accessibility.snapshot({ interestingOnly: true });
    const order = [];
    const walk = (node) => {
        if (node.role === 'image' || node.role === 'slider' || node.role === 'button') {
            order.push(node.name);
        }
        (node.children ?? []).forEach(walk);
    };
    walk(snapshot);
    assert.deepEqual(order, ['Pásový diagram', 'START', 'Vnější napětí', 'Obvod',
                             'Voltampérová charakteristika', 'Koncentrace nositelů náboje']);
});

// Inside the controls group, as on the desktop: the button, the read-out,
// the voltage control, and not the "-" and "+" beside it.
test('the controls are read button, read-out, voltage control', async () => {
    const group = await axNode('Panel1');
    const read = [];
    const walk = (node) => {
        if (node !== group && node.name && node.role !== 'generic') {
            read.push(node.name);
        }
        if (node.role !== 'button') {
            (node.children ?? []).forEach(walk);
        }
    };
    walk(group);
    const unique = read.filter((name, i) => read.indexOf(name) === i);
    assert.deepEqual(unique, ['START', 'Vnější napětí:  0,0V', 'Vnější napětí']);
});

test('the voltage control is a slider, disabled until formed', { timeout: 20000 }, async () => {
    let slider = await axNode('ScrollBar1');
    assert.equal(slider.role, 'slider');
    assert.equal(slider.name, (await core([])).controls.find((c) => c.id === 'ScrollBar1').name);
    assert.equal(await valueText(), '0,0 V');
    assert.equal(slider.disabled, true);
    assert.equal(await page.$eval('#ScrollBar1', (el) => el.tabIndex), -1);

    await clickButton(page);
    await waitForFormation(page);
    await settle(page);
    slider = await axNode('ScrollBar1');
    assert.ok(!slider.disabled, 'the slider is still disabled after the formation');
    assert.equal(await page.$eval('#ScrollBar1', (el) => el.tabIndex), 0);
    await checkPictures(await core(FORMED));
});

test('a changed description is announced once', { timeout: 20000 }, async () => {
    assert.equal(await page.$eval('#announcer', (el) => el.getAttribute('aria-live')), 'polite');
    await page.evaluate(() => {
        // Each batch of changes to the live region is one announcement.
        window.announced = [];
        const region = document.getElementById('announcer');
        new MutationObserver(() => {
            const said = region.textContent.trim();
            if (said !== '' && said !== window.announced.at(-1)) {
                window.announced.push(said);
            }
        }).observe(region, { childList: true, characterData: true, subtree: true });
    });
    await page.focus('#ScrollBar1');
    await page.keyboard.press('ArrowLeft');
    await new Promise((resolve) => setTimeout(resolve, 1500));

    const before = await core(FORMED);
    const now = await core([...FORMED, ['set_scroll_position', -1]]);
    const announced = await page.evaluate(() => window.announced);
    assert.equal(await valueText(), '-0,1 V');

    const changed = now.controls.filter((c, i) =>
        c.description !== '' && c.description !== before.controls[i].description);
    assert.ok(changed.some((c) => c.id === 'Panel2'), 'the band diagram\'s description changes');
    for (const control of changed) {
        const times = announced.filter((said) => said.includes(control.description)).length;
        assert.equal(times, 1, `the new description of #${control.id} was announced ` +
                               `${times} times:\n${announced.join('\n')}`);
    }
    await checkPictures(now);
});

test('nothing went wrong', () => {
    assert.deepEqual(problems, [], problems.join('\n'));
    assert.deepEqual(server.log.errors, [], server.log.errors.join(', '));
});
