// What a screen reader gets from the page, held to the core's own view of
// the simulation (made by a session of the page's module of its own) over a
// whole lesson: START, the formation, several voltages, current, STOP. At
// every step each shown part has the role and name the view gives it, each
// shown picture the view's description, the voltage control its value text,
// description and disabled state, the parts are read in the view's order,
// and the live region has said exactly the view's announcements since the
// step before (none at all for the first state). Each engine is asked in the
// way it answers:
//   - Chromium hands out its whole accessibility tree (CDP): roles, names,
//     descriptions, the disabled state and the order things are read in;
//   - WebKit answers WebDriver's computed role and accessible name of an
//     element;
//   - Firefox only answers which elements of its accessibility tree have a
//     given role and name (WebDriver BiDi's accessibility locator), so there
//     each element must be among those found, within the element itself, for
//     the role and name it should have.
// Where an engine gives no more, Firefox and WebKit are held to what the DOM
// hands their screen readers by ARIA's rules: a description is the text of
// the elements aria-describedby names, disabled is aria-disabled, and the
// reading order is the tree aria-owns builds from the DOM, with every element
// in it confirmed by the engine's own role and name.
import assert from 'node:assert/strict';
import { before, test } from 'node:test';

import { ROLE } from '../../web/core.js';
import { FORMATION, coreViews } from './coreview.mjs';
import { clickButton, engine, open, settle, useSite } from './harness.mjs';
import { form } from './lessonstate.mjs';

const site = useSite();
let page;
let problems;
let look;
// The core's fixed view, and its state views over the lesson below.
let fixed;
let states;

before(async () => {
    await site.ready();
    ({ page, problems, look } = await open(site.browser, site.origin,
                                           { width: 922, height: 586, query: '?scale=1' }));
    await listen();
    const events = steps.flatMap((step) => step.events);
    ({ fixed, states } = await coreViews(page, { language: 'cs', events }));
});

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
        // Asked within the element itself, which is among what it finds: asked
        // of the whole page, Firefox walks its whole tree for every element.
        const quoted = (text) => JSON.stringify(text);
        const query = `::-p-aria([name=${quoted(name)}][role=${quoted(role)}])`;
        const element = await page.$(`#${id}`);
        const within = element ? await element.$$(query) : [];
        const found = await Promise.all(within.map((el) => el.evaluate((e) => e.id)));
        if (found.includes(id)) {
            return null;
        }
        const named = await page.$$(query);
        const ids = await Promise.all(named.map((el) => el.evaluate((e) => e.id)));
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

// What readOut found, each element confirmed by the engine's own tree;
// Firefox is asked about them all at once, WebKit's driver one at a time.
async function confirmed(read) {
    if (engine !== 'chromium') {
        const parts = read.filter((r) => r.role);
        const wrong = [];
        if (engine === 'firefox') {
            wrong.push(...await Promise.all(
                parts.map(({ id, role, name }) => heardWrong(id, role, name))));
        } else {
            for (const { id, role, name } of parts) {
                wrong.push(await heardWrong(id, role, name));
            }
        }
        assert.deepEqual(wrong.filter(Boolean), []);
    }
    return read;
}

async function visible(id) {
    return page.$eval(`#${id}`, (el) => el.checkVisibility());
}

// What the engines call the core's roles (control/view.h); a read-out is
// read as its text.
const ROLES = { [ROLE.GROUP]: 'group', [ROLE.IMAGE]: 'image', [ROLE.BUTTON]: 'button',
                [ROLE.SLIDER]: 'slider' };

// The lesson: what a person does on the page at each step, and the events
// the core's own session takes for it.
const keys = (key, positions) => ({ key, events: positions.map((p) => ['set_scroll_position', p]) });
const steps = [
    { name: 'start', events: [] },
    // START's state lasts only until Timer2's first tick: the formation goes
    // on at once, and the contact formed is the state held.
    { name: 'START and the formation', click: true, form: true, events: FORMATION },
    { name: '-0.1 V', ...keys(['ArrowLeft'], [-1]) },
    { name: '-2.0 V', ...keys(['Home'], [-20]) },
    { name: '-1.5 V', ...keys(Array(5).fill('ArrowRight'), [-19, -18, -17, -16, -15]) },
    { name: '+0.4 V, current', ...keys(['End'], [4]) },
    { name: '+0.3 V, current', ...keys(['ArrowLeft'], [3]) },
    { name: 'STOP pressed', click: true, events: [['button1_click']] },
];

// Each batch of changes to the live region is one announcement, recorded as
// it comes, even when several come in one task.
async function listen() {
    await page.evaluate(() => {
        window.kovTestAnnounced = [];
        new MutationObserver((records) => {
            for (const record of records) {
                for (const node of record.addedNodes) {
                    window.kovTestAnnounced.push(node.textContent);
                }
            }
        }).observe(document.getElementById('announcer'), { childList: true });
    });
}

const announced = () => page.evaluate(() => window.kovTestAnnounced.splice(0));

// What a screen reader is told at one state of the core's view.
async function checkHeard(state) {
    const { controls } = fixed;
    const name = (i) => (controls[i].role === ROLE.BUTTON ? state.button1 : controls[i].accessibleName);
    // The parts in the view's reading order, each with the role and name the
    // view gives it, the controls group's parts in its own order in its place
    // (the group itself, the same at every step, is held to the view below).
    const parts = state.readingOrder.flatMap((i) =>
        (controls[i].role === ROLE.GROUP ? fixed.controlsOrder : [i]));
    // After the simulation, the button of the lesson menu, its tools closed,
    // and the switch to the Explore screen beside it, named by that screen.
    const explore = await page.evaluate(() => globalThis.kovExploreScreen.fixed().name);
    const expected = parts.filter((i) => controls[i].role !== ROLE.READ_OUT)
        .map((i) => ({ role: ROLES[controls[i].role], name: name(i) }))
        .concat([{ role: 'button', name: fixed.lessonTools.menuName }, { role: 'button', name: explore }]);
    const read = (await confirmed(await readOut()))
        .filter((r) => ['image', 'slider', 'button'].includes(r.role))
        .map(({ role, name: said }) => ({ role, name: said }));
    assert.deepEqual(read, expected, 'the parts as they are read');
    for (const [i, control] of controls.entries()) {
        const told = [ROLE.IMAGE, ROLE.READ_OUT, ROLE.SLIDER, ROLE.BUTTON].includes(control.role);
        if (!told || !(await visible(control.name))) {
            continue;
        }
        if (control.role === ROLE.READ_OUT) {
            assert.equal(await page.$eval(`#${control.name}`, (el) => el.textContent),
                         state.label1, `the read-out #${control.name}`);
            continue;
        }
        const said = await described(control.name);
        // The voltage control says why it cannot be used yet while it cannot.
        const hint = control.role === ROLE.SLIDER && state.voltageHint ? ` ${state.voltageHint}` : '';
        const description = control.role === ROLE.IMAGE ? state.descriptions[i]
            : control.accessibleDescription + hint;
        assert.equal(said.description, description, `the description of #${control.name}`);
        if (control.role === ROLE.SLIDER) {
            const { position, enabled } = state.scrollBar;
            assert.equal(said.disabled, !enabled, 'the voltage control\'s disabled state');
            assert.equal(await valueText(), fixed.voltageTexts[position - fixed.scrollMin]);
            assert.equal(await page.$eval(`#${control.name}`, (el) => el.tabIndex),
                         enabled ? 0 : -1);
        }
    }
}

test('the page is in the language and has the title of the core\'s view', async () => {
    assert.equal(await page.evaluate(() => document.documentElement.lang), fixed.language);
    assert.equal(await page.evaluate(() => document.title), fixed.window.caption);
    assert.notEqual(fixed.window.caption, '');
    assert.equal(await page.$eval('#announcer', (el) => el.getAttribute('aria-live')), 'polite');
    assert.equal(await page.$eval('#announcer', (el) => el.textContent), '',
                 'the first state was announced');
});

// Inside the controls group, as on the desktop: the button, the read-out,
// the voltage control, and not the "-" and "+" beside it.
test('the controls are read button, read-out, voltage control', async () => {
    const group = fixed.controls.find((c) => c.role === ROLE.GROUP);
    await assertHeard(group.name, 'group', group.accessibleName);
    const read = (await confirmed(await readOut(group.name))).map((r) => r.name ?? r.text);
    const unique = read.filter((said, i) => read.indexOf(said) === i);
    const [button, readout, slider] = fixed.controlsOrder.map((i) => fixed.controls[i]);
    assert.deepEqual(unique, [button.text, readout.text, slider.accessibleName]);
});

let stoppedAt = null;
let at = 0; // the core's state the page shows
// A step reads the whole tree again, state by state: some 2 s a step in
// Firefox alone, more with the rest of the suite beside it. The limit only
// stops a step that hangs.
for (const step of steps) {
    test(`a lesson: ${step.name}`, { timeout: 60000 }, async (t) => {
        if (stoppedAt) {
            t.skip(`the lesson stopped at '${stoppedAt}'`);
            return;
        }
        stoppedAt = step.name;
        if (step.click) {
            await clickButton(page);
        }
        if (step.form) {
            await form(page);
        }
        for (const key of step.key ?? []) {
            await page.focus('#ScrollBar1');
            await page.keyboard.press(key);
        }
        await settle(page);
        const during = states.slice(at + 1, at + 1 + step.events.length);
        at += step.events.length;
        const state = states[at];
        await checkHeard(state);
        const news = during.filter((s) => s.announce.length > 0).map((s) => s.announcement);
        assert.deepEqual(await announced(), news, 'what the live region said');
        stoppedAt = null;
    });
}

// The lesson menu: its button says whether it is open, and each tool is a
// button named as the core names it; a switch says whether it is on.
test('the lesson menu: every tool a named button with its state', async () => {
    const tools = fixed.lessonTools;
    const expanded = async () => (engine === 'chromium'
        ? Boolean((await axNode('lesson-button')).expanded)
        : (await page.$eval('#lesson-button', (el) => el.getAttribute('aria-expanded'))) === 'true');
    await assertHeard('lesson-button', 'button', tools.menuName);
    assert.equal(await expanded(), false);
    await page.evaluate(() => document.getElementById('lesson-button').click());
    await settle(page);
    assert.equal(await expanded(), true);
    const read = await confirmed(await readOut('lesson-tools'));
    const shownTools = await page.$eval('#lesson-tools', (el) =>
        [...el.querySelectorAll('button')].filter((b) => !b.hidden).map((b) => b.dataset.tool));
    const expected = [];
    for (const tool of tools.tools.filter((t) => shownTools.includes(t.id))) {
        if (tool.group && !expected.some((r) => r.role === 'group')) {
            expected.push({ role: 'group', name: tools.speedName });
        }
        expected.push({ role: 'button', name: tool.name });
    }
    assert.deepEqual(read.filter((r) => r.role).map(({ role, name }) => ({ role, name })), expected);
    for (const [id, on] of [['pause', false], ['speed1', true], ['labels', false]]) {
        const pressed = engine === 'chromium'
            ? (await page.accessibility.snapshot({
                root: await page.$(`[data-tool="${id}"]`), interestingOnly: false })).pressed
            : await page.$eval(`[data-tool="${id}"]`, (el) => el.getAttribute('aria-pressed') === 'true');
        assert.equal(Boolean(pressed), on, `${id} is ${on ? 'on' : 'off'}`);
    }
    await page.evaluate(() => document.getElementById('lesson-button').click());
    await settle(page);
    assert.equal(await expanded(), false);
});

test('nothing went wrong', async () => {
    await look?.();
    assert.deepEqual(problems, [], problems.join('\n'));
    assert.deepEqual(site.server.log.errors, [], site.server.log.errors.join(', '));
});
