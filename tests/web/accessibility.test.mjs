// What a screen reader gets from the page: the language, the title, every
// picture as an image with the core's Czech name and description, the
// voltage control as a slider that reads like the read-out, and one
// announcement per changed description. Each engine is asked in the way it
// answers:
//   - Chromium hands out its whole accessibility tree (CDP): roles, names,
//     descriptions, the disabled state and the order things are read in;
//   - WebKit answers WebDriver's computed role and accessible name of an
//     element;
//   - Firefox only answers which elements of its accessibility tree have a
//     given role and name (WebDriver BiDi's accessibility locator), so there
//     each element must be among those found for the role and name it should
//     have.
// Where an engine gives no more, Firefox and WebKit are held to what the DOM
// hands their screen readers by ARIA's rules: a description is the text of
// the elements aria-describedby names, disabled is aria-disabled, and the
// reading order is the tree aria-owns builds from the DOM, with every element
// in it confirmed by the engine's own role and name.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
    clickButton, engine, launch, open, serve, settle, siteDir, waitForFormation,
} from './harness.mjs';

let server;
let chrome;
let page;
let problems;
let look;

before(async () => {
    server = await serve(siteDir());
    chrome = await launch();
    ({ page, problems, look } = await open(chrome.browser, server.origin,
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
        const names = JSON.parse(document.getElementById('kov-start').textContent).names;
        const url = (file) => new URL(names[file], location.href).href;
        const { default: createKov } = await import(url('kov.js'));
        const M = await createKov({ locateFile: () => url('kov.wasm') });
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

// The slider's value text as the attribute screen readers read: Chromium's
// accessibility tree leaves it out (its valuetext comes back empty).
async function valueText() {
    return page.$eval('#ScrollBar1', (el) => el.getAttribute('aria-valuetext'));
}

// Whether the engine's accessibility tree has the element #id with this
// role ('image', 'slider', 'button', 'group') and name; a message if not.
async function heardWrong(id, role, name) {
    let found;
    if (engine === 'chromium') {
        const node = await axNode(id);
        found = node && { role: node.role, name: node.name };
    } else if (engine === 'webkit') {
        found = await page.heard(`#${id}`);
    } else {
        const quoted = (text) => JSON.stringify(text);
        const named = await page.$$(`::-p-aria([name=${quoted(name)}][role=${quoted(role)}])`);
        const ids = await Promise.all(named.map((el) => el.evaluate((e) => e.id)));
        if (ids.includes(id)) {
            return null;
        }
        const ofRole = await page.$$(`::-p-aria([role=${quoted(role)}])`);
        const withRole = await Promise.all(ofRole.map((el) => el.evaluate((e) => e.id)));
        return `Firefox has no ${role} named '${name}' at #${id}: the ${role}s it has are ` +
               `${withRole.map((i) => `#${i}`).join(', ') || 'none'}, and '${name}' names ` +
               `${ids.map((i) => `#${i}`).join(', ') || 'nothing'}`;
    }
    if (found?.role === role && found?.name === name) {
        return null;
    }
    return `#${id} is ${JSON.stringify(found)} in ${engine}'s accessibility tree, ` +
           `not ${JSON.stringify({ role, name })}`;
}

async function assertHeard(id, role, name) {
    const wrong = await heardWrong(id, role, name);
    assert.equal(wrong, null, wrong);
}

// What a screen reader is told besides the name: the description and whether
// the element is disabled.
async function described(id) {
    if (engine === 'chromium') {
        const node = await axNode(id);
        return { description: node.description ?? '', disabled: Boolean(node.disabled) };
    }
    return page.$eval(`#${id}`, (el) => ({
        description: (el.getAttribute('aria-describedby') ?? '').split(/\s+/).filter(Boolean)
            .map((ref) => document.getElementById(ref)?.textContent.trim() ?? '').join(' '),
        disabled: el.getAttribute('aria-disabled') === 'true',
    }));
}

// What is read, in order, inside an element (the whole page without one):
// each image, slider, button and group with its role and name, and each text
// outside them. Chromium's tree gives it; elsewhere it is ARIA's tree built
// from the DOM: an element's children are its own children but those another
// element owns (aria-owns), then those it owns, in the order named; whatever
// is hidden (hidden, display: none, aria-hidden) is left out with all inside;
// an image, slider or button is read as one, whatever lies inside it.
async function readOut(id = null) {
    if (engine === 'chromium') {
        const root = id ? await axNode(id)
            : await page.accessibility.snapshot({ interestingOnly: true });
        const read = [];
        const walk = (node) => {
            if (['image', 'slider', 'button', 'group'].includes(node.role)) {
                read.push({ role: node.role, name: node.name });
            } else if (node.role === 'StaticText' && node.name) {
                read.push({ text: node.name });
            }
            if (!['image', 'slider', 'button'].includes(node.role)) {
                (node.children ?? []).forEach(walk);
            }
        };
        (root.children ?? []).forEach(walk);
        return read;
    }
    return page.evaluate((id) => {
        const owned = new Set();
        for (const owner of document.querySelectorAll('[aria-owns]')) {
            for (const ref of owner.getAttribute('aria-owns').split(/\s+/)) {
                owned.add(document.getElementById(ref));
            }
        }
        const children = (el) => [
            ...Array.from(el.childNodes).filter((child) => !owned.has(child)),
            ...(el.getAttribute('aria-owns') ?? '').split(/\s+/).filter(Boolean)
                .map((ref) => document.getElementById(ref)).filter(Boolean),
        ];
        const roles = { img: 'image', slider: 'slider', button: 'button', group: 'group' };
        const read = [];
        const walk = (node) => {
            if (node.nodeType === Node.TEXT_NODE) {
                const said = node.textContent.trim();
                if (said) {
                    read.push({ text: said });
                }
                return;
            }
            if (node.nodeType !== Node.ELEMENT_NODE || node.hidden ||
                node.getAttribute('aria-hidden') === 'true' ||
                getComputedStyle(node).display === 'none') {
                return;
            }
            const role =
                roles[node.getAttribute('role') ?? (node.tagName === 'BUTTON' ? 'button' : '')];
            if (role) {
                read.push({ id: node.id, role,
                            name: node.getAttribute('aria-label') ?? node.textContent.trim() });
            }
            if (!['image', 'slider', 'button'].includes(role)) {
                children(node).forEach(walk);
            }
        };
        children(id ? document.getElementById(id) : document.body).forEach(walk);
        return read;
    }, id);
}

// What readOut found, each element confirmed by the engine's own tree.
async function confirmed(read) {
    if (engine !== 'chromium') {
        const wrong = [];
        for (const { id, role, name } of read.filter((r) => r.role)) {
            wrong.push(await heardWrong(id, role, name));
        }
        assert.deepEqual(wrong.filter(Boolean), []);
    }
    return read;
}

async function visible(id) {
    return page.$eval(`#${id}`, (el) => el.checkVisibility());
}

// Every shown picture is an image named and described as the core says.
async function checkPictures(expected) {
    const pictures = expected.controls.filter((c) => c.description !== '');
    assert.ok(pictures.length >= 4, 'the core describes the pictures');
    let checked = 0;
    for (const control of pictures) {
        if (!(await visible(control.id))) {
            continue;
        }
        await assertHeard(control.id, 'image', control.name);
        assert.equal((await described(control.id)).description, control.description,
                     `the description of #${control.id}`);
        checked += 1;
    }
    assert.ok(checked >= 4, `only ${checked} described pictures are shown`);
}

test('the page is Czech and titled like the window', async () => {
    const expected = await core([]);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'cs');
    assert.equal(await page.evaluate(() => document.title), expected.caption);
    assert.notEqual(expected.caption, '');
});

test('pictures are images with the core\'s names and descriptions', async () => {
    await checkPictures(await core([]));
});

// As on the desktop, a listener meets the band diagram first and the
// concentration graph last, whatever order the page stacks them in.
test('the parts are read in the desktop\'s order', async () => {
    const read = await confirmed(await readOut());
    const order = read.filter((r) => ['image', 'slider', 'button'].includes(r.role))
        .map((r) => r.name);
    assert.deepEqual(order, ['Pásový diagram', 'START', 'Vnější napětí', 'Obvod',
                             'Voltampérová charakteristika', 'Koncentrace nositelů náboje']);
});

// Inside the controls group, as on the desktop: the button, the read-out,
// the voltage control, and not the "-" and "+" beside it.
test('the controls are read button, read-out, voltage control', async () => {
    const group = (await core([])).controls.find((c) => c.id === 'Panel1');
    await assertHeard('Panel1', 'group', group.name);
    const read = (await confirmed(await readOut('Panel1'))).map((r) => r.name ?? r.text);
    const unique = read.filter((name, i) => read.indexOf(name) === i);
    assert.deepEqual(unique, ['START', 'Vnější napětí:  0,0V', 'Vnější napětí']);
});

test('the voltage control is a slider, disabled until formed', { timeout: 20000 }, async () => {
    const name = (await core([])).controls.find((c) => c.id === 'ScrollBar1').name;
    await assertHeard('ScrollBar1', 'slider', name);
    assert.equal(await valueText(), '0,0 V');
    assert.equal((await described('ScrollBar1')).disabled, true);
    assert.equal(await page.$eval('#ScrollBar1', (el) => el.tabIndex), -1);

    await clickButton(page);
    await waitForFormation(page);
    await settle(page);
    await assertHeard('ScrollBar1', 'slider', name);
    assert.ok(!(await described('ScrollBar1')).disabled,
              'the slider is still disabled after the formation');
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

test('nothing went wrong', async () => {
    await look?.();
    assert.deepEqual(problems, [], problems.join('\n'));
    assert.deepEqual(server.log.errors, [], server.log.errors.join(', '));
});
