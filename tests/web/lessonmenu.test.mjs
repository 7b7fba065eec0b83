// The lesson menu on the page, as a teacher uses it: every tool named, a
// target of 44 × 44 CSS pixels with its key and state; the pace held,
// stepped forward and back to the core's own states; the band diagram's
// labels drawn where the core places them and nowhere else; the
// explanations saying what a screen reader hears; the saved picture at twice
// the pixels, showing the shared lesson table's colours; the classroom
// screen filled at one scale. KOV_ENGINE chooses the engine (harness.mjs).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { pinned } from './browsers.mjs';
import { engine, lesson, screenshot, settle, useSite, watch } from './harness.mjs';
import { checkState } from './lessonstate.mjs';
import { FORMATION, coreViews } from './coreview.mjs';

const NATURAL = { width: 922, height: 586 };

const site = useSite();

// The page opened at `query`, in Czech unless the query asks for a language.
async function openAt(query, viewport = NATURAL) {
    const page = await site.browser.newPage();
    const problems = watch(page, site.origin);
    await page.setViewport(viewport);
    const asked = /[?&]lang=/.test(query) ? query : `${query}${query ? '&' : '?'}lang=cs`;
    await page.goto(`${site.origin}/${asked}`, { waitUntil: 'load' });
    await page.waitForSelector('#stage[data-ready="1"]', { timeout: 15000 });
    await page.waitForSelector('#lesson-button');
    return { page, problems };
}

const stateOf = (page) => page.evaluate(() => document.getElementById('stage').kovState());

async function press(page, key) {
    await page.keyboard.press(key);
    await settle(page);
}

// The menu's tools as the page has them: name, key, state and size.
const toolsOf = (page) => page.evaluate(() => [...document.querySelectorAll('#lesson button')]
    .map((b) => {
        const box = b.getBoundingClientRect();
        return {
            id: b.dataset.tool ?? 'menu',
            name: b.dataset.tool ? b.querySelector('span').textContent : b.getAttribute('aria-label'),
            pressed: b.getAttribute('aria-pressed'),
            keys: b.getAttribute('aria-keyshortcuts'),
            disabled: b.disabled,
            shown: !b.closest('[hidden]'),
            width: box.width,
            height: box.height,
        };
    }));

test('the menu names every tool as the core lists it, each a 44 px target with its state',
     async () => {
    const { page, problems } = await openAt('?voltage=0.3');
    try {
        const { fixed } = await coreViews(page);
        const core = fixed.lessonTools;
        const closed = await toolsOf(page);
        assert.equal(closed[0].id, 'menu', 'the button comes first');
        assert.equal(closed[0].name, core.menuName);
        assert.equal(await page.$eval('#lesson-button', (b) => b.getAttribute('aria-expanded')),
                     'false');
        assert.ok(closed.slice(1).every((t) => !t.shown), 'the tools wait behind the button');

        await page.click('#lesson-button');
        assert.equal(await page.$eval('#lesson-button', (b) => b.getAttribute('aria-expanded')),
                     'true');
        const open = (await toolsOf(page)).filter((t) => t.id !== 'menu');
        assert.deepEqual(open.map((t) => [t.id, t.name]),
                         core.tools.filter((t) => t.shells !== 'desktop').map((t) => [t.id, t.name]));
        for (const tool of open.filter((t) => t.shown)) {
            assert.ok(tool.width >= 44 && tool.height >= 44,
                      `${tool.id}: ${tool.width} × ${tool.height} CSS px`);
        }
        const byId = Object.fromEntries(open.map((t) => [t.id, t]));
        for (const id of ['pause', 'labels', 'explanations', 'speed2', 'speed4']) {
            assert.equal(byId[id].pressed, 'false', `${id} starts off`);
        }
        assert.equal(byId.speed1.pressed, 'true', 'full speed is on');
        assert.equal(await page.$eval('#lesson-tools [role=group]', (g) => g.getAttribute('aria-label')),
                     core.speedName);
        assert.ok(byId.pause.keys && byId.forward.keys && byId.back.keys, 'the pace has keys');

        // Escape closes the menu and gives the focus back to its button.
        await page.focus('#lesson-tools button');
        await press(page, 'Escape');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'lesson-button');
        assert.equal(await page.$eval('#lesson-tools', (el) => el.hidden), true);
        assert.deepEqual(problems, [], problems.join('\n'));
    } finally {
        await page.close();
    }
});

// The frames, texts, scroll bar and timers of a state: what the learner sees.
const seen = ({ frames, label1, button1, scrollBar }) => ({ frames, label1, button1, scrollBar });

test('held at START, n steps forward and m back show the core\'s state after n − m ticks',
     async () => {
    const { page, problems } = await openAt('');
    try {
        await press(page, 'p');
        await page.click('#Button1');
        await settle(page);
        const held = await stateOf(page);
        assert.equal(held.paused, true);
        assert.ok(held.timers.every((timer) => !timer.enabled), 'paused, no timer runs');
        const { states } = await coreViews(page, { events: FORMATION });
        for (const [forward, back] of [[3, 0], [5, 2], [11, 4], [11, 11]]) {
            for (let i = 0; i < forward; i += 1) {
                await press(page, '.');
            }
            for (let i = 0; i < back; i += 1) {
                await press(page, ',');
            }
            const now = await stateOf(page);
            assert.deepEqual(seen(now), seen(states[1 + forward - back]),
                             `${forward} forward, ${back} back`);
            // Back where the steps started: none left to undo.
            for (let i = 0; i < forward - back; i += 1) {
                await press(page, ',');
            }
            assert.deepEqual(seen(await stateOf(page)), seen(states[1]));
        }
        await new Promise((resolve) => setTimeout(resolve, 700));
        assert.deepEqual(seen(await stateOf(page)), seen(states[1]), 'nothing moved while held');
        await press(page, 'p');
        assert.equal((await stateOf(page)).timers[1].enabled, true, 'resumed, the formation goes on');
        assert.deepEqual(problems, [], problems.join('\n'));
    } finally {
        await page.close();
    }
});

test('a slower speed makes the current\'s interval longer; the menu shows which is on',
     async () => {
    const { page } = await openAt('?voltage=0.4');
    try {
        const full = await stateOf(page);
        for (const [key, slowdown] of [['2', 2], ['4', 4], ['1', 1]]) {
            await press(page, key);
            const now = await stateOf(page);
            assert.equal(now.slowdown, slowdown);
            assert.equal(now.timers[0].interval, full.timers[0].interval * slowdown);
            const pressed = (await toolsOf(page)).filter((t) => t.id.startsWith('speed'))
                .map((t) => t.pressed);
            assert.deepEqual(pressed, [1, 2, 4].map((s) => String(s === slowdown)));
        }
    } finally {
        await page.close();
    }
});

// The device pixels where the labels change the screen, against the core's
// boxes (in the band diagram's panel, at natural size one CSS pixel each).
async function checkLabels(page, where) {
    const on = await screenshot(page);
    await press(page, 'l');
    const off = await screenshot(page);
    await press(page, 'l');
    const state = await stateOf(page);
    const { fixed, panel } = await page.evaluate(() => {
        const box = document.getElementById('Panel2').getBoundingClientRect();
        return { fixed: document.getElementById('stage').kovFixed(), panel: { x: box.left, y: box.top } };
    });
    const { labels, legends, marks } = state.bandOverlay;
    const boxes = [...labels.map((label) => label.box), ...legends.map((legend) => legend.box), ...marks];
    assert.ok(fixed, 'the page has its fixed view');
    const inside = (x, y) => boxes.some((b) => x >= panel.x + b.left - 1 && x <= panel.x + b.left + b.width
        && y >= panel.y + b.top - 1 && y <= panel.y + b.top + b.height);
    const stray = [];
    const inBox = boxes.map(() => 0);
    for (let y = 0; y < on.height; y += 1) {
        for (let x = 0; x < on.width; x += 1) {
            if (on.same(off, x, y)) {
                continue;
            }
            if (!inside(x, y)) {
                stray.push(`(${x}, ${y})`);
            }
            boxes.forEach((b, n) => {
                if (x >= panel.x + b.left && x < panel.x + b.left + b.width
                    && y >= panel.y + b.top && y < panel.y + b.top + b.height) {
                    inBox[n] += 1;
                }
            });
        }
    }
    assert.deepEqual(stray.slice(0, 10), [], `${where}: the labels changed pixels outside their boxes`);
    // A mark may be a single pixel of a guide's dots or an arrow's tip.
    inBox.forEach((count, n) => assert.ok(count >= Math.min(4, boxes[n].width * boxes[n].height),
                                          `${where}: box ${n} shows its label`));
}

test('the labels lie in the core\'s boxes at every voltage and every tick of the formation',
     async () => {
    const { page, problems } = await openAt('?labels=1');
    try {
        await press(page, 'p');
        await page.click('#Button1');
        await settle(page);
        for (let tick = 0; tick <= 11; tick += 1) {
            await checkLabels(page, `formation tick ${tick}`);
            await press(page, '.');
        }
        assert.equal((await stateOf(page)).scrollBar.enabled, true, 'the contact has formed');
        await page.focus('#ScrollBar1');
        await press(page, 'Home');
        for (let position = lesson.positions.min; position <= lesson.positions.max; position += 1) {
            assert.equal((await stateOf(page)).scrollBar.position, position);
            await checkLabels(page, `position ${position}`);
            await page.focus('#ScrollBar1');
            await press(page, 'ArrowRight');
        }
        assert.deepEqual(problems, [], problems.join('\n'));
    } finally {
        await page.close();
    }
});

// A window too low for the tools in one column, as a phone held sideways:
// they take more columns, each whole on the screen, none in a box to scroll.
test('in a low window the lesson menu shows every tool in columns', async () => {
    const { page, problems } = await openAt('?voltage=-1.5', { width: 844, height: 390 });
    try {
        await page.click('#lesson-button');
        const tools = await page.evaluate(() => {
            const panel = document.getElementById('lesson-tools');
            const shown = [...panel.querySelectorAll('button')].filter((b) => !b.hidden);
            return {
                scrolls: panel.scrollHeight > panel.clientHeight + 1 || panel.scrollWidth > panel.clientWidth + 1,
                columns: new Set(shown.map((b) => Math.round(b.getBoundingClientRect().left))).size,
                cut: shown.map((b) => [b.dataset.tool, b.getBoundingClientRect()])
                    .filter(([, r]) => r.top < 0 || r.left < 0 || r.bottom > innerHeight || r.right > innerWidth)
                    .map(([tool]) => tool),
            };
        });
        assert.equal(tools.scrolls, false, 'the tools scroll in their box');
        assert.ok(tools.columns > 1, 'the tools stay in one column');
        assert.deepEqual(tools.cut, [], 'tools cut off at the screen\'s edge');
        assert.deepEqual(problems, [], problems.join('\n'));
    } finally {
        await page.close();
    }
});

test('each explanation is what a screen reader hears of its picture, in every language',
     async () => {
    for (const lang of ['cs', 'sk', 'en', 'de', 'uk', 'pl']) {
        const { page, problems } = await openAt(`?lang=${lang}&voltage=-1.5&explain=1`);
        try {
            const { captions, heard, stage } = await page.evaluate(() => {
                const stageBox = document.getElementById('stage').getBoundingClientRect();
                const box = document.getElementById('captions').getBoundingClientRect();
                const view = document.getElementById('stage').kovState();
                const fixed = document.getElementById('stage').kovFixed();
                return {
                    captions: [...document.querySelectorAll('#captions .caption-place > p:not(.caption-room)')]
                        .map((p) => p.textContent).filter(Boolean),
                    heard: view.readingOrder
                        .map((i) => [fixed.controls[i], document.getElementById(`${fixed.controls[i].name}-description`)])
                        .filter(([, holder]) => holder?.textContent)
                        .map(([row, holder]) => `${row.accessibleName}: ${holder.textContent}`),
                    stage: { bottom: stageBox.bottom, top: box.top },
                };
            });
            assert.ok(captions.length >= 4, `${lang}: the four pictures explained`);
            assert.deepEqual(captions, heard, lang);
            assert.ok(stage.bottom <= stage.top + 0.5, `${lang}: the captions lie under the simulation`);
            assert.deepEqual(problems, [], problems.join('\n'));
        } finally {
            await page.close();
        }
    }
});

// A PNG data address as pixels.
async function decode(url) {
    const { PNG } = (await pinned('pngjs')).default;
    const png = PNG.sync.read(Buffer.from(url.split(',')[1], 'base64'));
    return {
        width: png.width,
        height: png.height,
        hex(x, y) {
            const at = (y * png.width + x) * 4;
            return '#' + [0, 1, 2].map((c) => png.data[at + c].toString(16).padStart(2, '0')).join('');
        },
    };
}

// With the explanations on, the page shows the simulation smaller to make
// room for them, and its pictures at a density of their own: the saved
// picture is drawn at its own scale all the same, the explanations below.
// Under each picture, the line of the moment: the voltage as the read-out
// says it, and, under the whole simulation's picture alone, where the
// circuit is in it, more (the source's poles); the band diagram's picture
// holds its own caption while the explanations are on, as the desktop's does.
const TABLE_STATES = [['?voltage=-1.5', '-1.5 V (keyboard)'], ['?voltage=-2', '-2.0 V (mouse)'],
                      ['?voltage=-1.5&explain=1', '-1.5 V (keyboard)']];

// Dark pixels of `image` from row `top` down: the ink of the texts there.
function inkBelow(image, top) {
    let ink = 0;
    for (let y = top; y < image.height; y += 1) {
        for (let x = 0; x < image.width; x += 1) {
            const [r, g, b] = [1, 3, 5].map((i) => parseInt(image.hex(x, y).slice(i, i + 2), 16));
            ink += (r + g + b) / 3 < 96 ? 1 : 0;
        }
    }
    return ink;
}

for (const [query, name] of TABLE_STATES) {
    test(`the saved picture at ${query} has twice the pixels and the table's colours`, async () => {
        const { page, problems } = await openAt(query);
        try {
            const state = lesson.states.find((s) => s.name === name);
            const whole = await page.evaluate(() => document.getElementById('stage').kovPicture(false));
            const volts = (Math.abs(state.position) / 10).toFixed(1);
            assert.equal(whole.name, `kov-p-simulation-minus-${volts}V-cs.png`);
            const image = await decode(whole.url);
            assert.equal(image.width, 2 * NATURAL.width);
            const explained = query.includes('explain');
            const { captions, voltage } = await page.evaluate(() => {
                const stage = document.getElementById('stage');
                const view = stage.kovState();
                return { captions: view.captions ?? [],
                         voltage: stage.kovFixed().voltageTexts[view.scrollBar.position - stage.kovFixed().scrollMin] };
            });
            const line = whole.texts.at(-1);
            const shown = captions.map(({ name, text }) => `${name}: ${text}`);
            assert.deepEqual(whole.texts, [...shown, line], 'every caption shown, then the line');
            assert.ok(line.includes(voltage), `"${line}" names ${voltage}`);
            assert.ok(inkBelow(image, 2 * NATURAL.height) > (explained ? 3000 : 200),
                      explained ? 'the explanations below the simulation' : 'the line under the picture');
            await checkState(page, state, image, (x, y) => [{ x: 2 * x, y: 2 * y }, { x: 2 * x + 1, y: 2 * y + 1 }]);

            const band = await page.evaluate(() => document.getElementById('stage').kovPicture(true));
            // The band diagram's panel in window pixels, as the view places it.
            const panel = await page.evaluate(() => {
                const fixed = document.getElementById('stage').kovFixed();
                const { left, top, width, height } = fixed.controls.find((c) => c.name === 'Panel2').rect;
                return { x: left, y: top, width, height };
            });
            assert.match(band.name, /^kov-p-band-diagram-minus-\d\.\dV-cs\.png$/);
            const bandImage = await decode(band.url);
            assert.equal(bandImage.width, 2 * panel.width);
            const bandLine = band.texts.at(-1);
            assert.ok(bandLine.includes(voltage) && line.startsWith(bandLine.slice(0, -1)) &&
                      line.length > bandLine.length, `"${bandLine}" against "${line}"`);
            assert.deepEqual(band.texts, [...shown.slice(0, 1), bandLine], 'its own caption, then the line');
            assert.ok(inkBelow(bandImage, 2 * panel.height) > (explained ? 1500 : 200));
            const inPanel = state.samples.filter((s) => s.x >= panel.x && s.y >= panel.y
                && s.x < panel.x + panel.width && s.y < panel.y + panel.height);
            assert.ok(inPanel.length > 3, 'samples in the band diagram');
            await checkState(page, { ...state, samples: inPanel }, bandImage, (x, y) =>
                [{ x: 2 * (x - panel.x), y: 2 * (y - panel.y) }, { x: 2 * (x - panel.x) + 1, y: 2 * (y - panel.y) + 1 }]);
            assert.deepEqual(problems, [], problems.join('\n'));
        } finally {
            await page.close();
        }
    });
}

test('Save picture in the menu downloads the named PNG', async (t) => {
    if (engine !== 'chromium') {
        t.skip(`${engine}'s downloads are not set from here`);
        return;
    }
    const { page } = await openAt('?voltage=-1.5&labels=1');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kov-download-'));
    try {
        const cdp = await page.createCDPSession();
        await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
        await page.click('#lesson-button');
        await page.click('#lesson-tools [data-tool="saveBandDiagram"]');
        const file = path.join(folder, 'kov-p-band-diagram-minus-1.5V-cs.png');
        for (let i = 0; i < 50 && !fs.existsSync(file); i += 1) {
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        const { PNG } = (await pinned('pngjs')).default;
        const png = PNG.sync.read(fs.readFileSync(file));
        const panel = await page.$eval('#Panel2', (el) => el.getBoundingClientRect().width);
        assert.equal(png.width, 2 * panel);
    } finally {
        await page.close();
        fs.rmSync(folder, { recursive: true, force: true });
    }
});

test('on a 1920 × 1080 screen the simulation fills it at one scale', async () => {
    const { page } = await openAt('?voltage=-1.5', { width: 1920, height: 1080 });
    try {
        const { box, natural } = await page.evaluate(() => {
            const stage = document.getElementById('stage');
            const b = stage.getBoundingClientRect();
            return { box: { x: b.left, y: b.top, width: b.width, height: b.height },
                     natural: stage.kovFixed().window };
        });
        const scale = box.width / natural.width;
        assert.ok(Math.abs(box.height / natural.height - scale) < 0.01, 'one scale both ways');
        assert.ok(box.width >= 1919 || box.height >= 1079, `fills the screen: ${JSON.stringify(box)}`);
        // The full-screen tool asks the browser for the whole screen.
        await page.click('#lesson-button');
        const canFull = await page.$eval('#lesson-tools [data-tool="fullScreen"]', (b) => !b.hidden);
        if (canFull) {
            await page.click('#lesson-tools [data-tool="fullScreen"]');
            // The browser sets the full-screen element before it tells the
            // page (fullscreenchange comes with the next frame), so the
            // tool's state is waited for, not read at once.
            await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 3000 });
            await page.waitForFunction(
                () => document.querySelector('[data-tool="fullScreen"]').getAttribute('aria-pressed') === 'true',
                { timeout: 3000 });
        }
    } finally {
        await page.close();
    }
});

test('under a high-contrast theme the simulation keeps its colours', async (t) => {
    if (engine !== 'chromium') {
        t.skip(`${engine} is not told of forced colours here`);
        return;
    }
    const { page } = await openAt('?voltage=-1.5');
    try {
        await page.emulateMediaFeatures([{ name: 'forced-colors', value: 'active' }]);
        await settle(page);
        const state = lesson.states.find((s) => s.name === '-1.5 V (keyboard)');
        await checkState(page, state, await screenshot(page));
        const edge = await page.$eval('#lesson-button', (b) => getComputedStyle(b).borderTopStyle);
        assert.equal(edge, 'solid', 'the menu button keeps its edge');
    } finally {
        await page.close();
    }
});
