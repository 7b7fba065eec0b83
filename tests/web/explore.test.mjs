// The Explore screen in every engine: a table of settings made through the
// real controls (clicks and keys) in Czech and English, the four cases of
// n or p with the metal's work function above or below the semiconductor's,
// at a reverse, no and a forward voltage; at each, what the page says (the
// verdict, the read-outs, the controls' value texts, the pictures' names and
// descriptions) is what the core says, and the pictures' pixels are the
// colours the core's drawing lists leave where the core says its parts lie
// (E_C and E_V at a depth, the depletion layer's edge, the operating point on
// both plots). The screen switch, and the lesson left as it was.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { clickButton, useSite, waitForFormation } from './harness.mjs';
import {
    choose, click, coreTexts, form, inkToward, openExplore, openPage, pictureBoxes, rowAcross,
    sampled, screenShown, screenshot, setSteps, settle, shownTexts, strokeNear, subscriptsOf, view,
} from './exploreharness.mjs';

const site = useSite();

// The settings, each reached from the one before through the controls.
// Voltages as the control's grid steps of 0.02 V.
const CASES = [
    { name: 'aluminium on p-type silicon', metal: 'Al', semiconductor: 'Si', type: 'p', doping: 20 },
    { name: 'platinum on p-type silicon', metal: 'Pt', semiconductor: 'Si', type: 'p', doping: 28 },
    { name: 'gold on n-type silicon', metal: 'Au', semiconductor: 'Si', type: 'n', doping: 20 },
    { name: 'aluminium on n-type germanium', metal: 'Al', semiconductor: 'Ge', type: 'n', doping: 35 },
];
const VOLTAGES = [{ name: 'reverse −1.5 V', step: -75 }, { name: '0 V', step: 0 },
                  { name: 'forward +0.3 V', step: 15 }];

async function holdsTexts(page, where) {
    const v = await view(page);
    assert.deepEqual(await shownTexts(page), coreTexts(v), where);
    assert.deepEqual(subscriptsOf(v.verdictRuns), ['M', 'S'], `${where}: φ_M and φ_S in the verdict`);
}

// The pictures' pixels where the core says its parts lie.
async function holdsPixels(page, where) {
    const ratio = await page.evaluate(() => devicePixelRatio);
    const boxes = new Map((await pictureBoxes(page)).map((box) => [box.part, box]));
    const bands = boxes.get('bands'), curve = boxes.get('characteristic');
    assert.ok(bands && curve, `${where}: the band diagram and the characteristic are shown`);
    const { span } = await page.evaluate(() => globalThis.kovExploreScreen.points(0));
    const points = await page.evaluate((d) => globalThis.kovExploreScreen.points(d), span * 0.8);
    const shot = await screenshot(page);
    for (const [edge, point] of [['E_C', points.conductionAtDepth], ['E_V', points.valenceAtDepth]]) {
        const near = strokeNear(bands.list, point);
        assert.ok(near.distance < 1, `${where}: ${edge} at ${point} lies on no line of the band diagram`);
        const ink = inkToward(shot, bands, point, near.colour, ratio);
        assert.ok(ink > 0.45, `${where}: ${edge} at ${point} shows ${ink.toFixed(2)} of ${near.colour}`);
    }
    // The shaded layer's edge: its colour just inside, the bulk's just beyond.
    const w = points.depletionEdgeX;
    const background = [255, 255, 255];
    const y = rowAcross(bands.list, w, background);
    if (y !== null) {
        for (const x of [w - 3, w + 3]) {
            const got = sampled(shot, bands, [x, y], ratio);
            assert.ok(got && got.distance <= 24,
                      `${where}: at (${x}, ${y}) of the band diagram ${JSON.stringify(got)}`);
        }
    } else {
        assert.equal((await view(page)).readOuts.find((r) => r.id === 'width').value, '—',
                     `${where}: a shaded layer ends at x ${w}`);
    }
    for (const [plot, point] of [['linear', points.operatingPointLinear], ['log', points.operatingPointLog]]) {
        if (point[0] < 0 || point[1] < 0 || point[0] > curve.list.width || point[1] > curve.list.height) {
            continue; // off the plot (no current on the log plot)
        }
        const got = sampled(shot, curve, point, ratio);
        const near = strokeNear(curve.list, point);
        const ok = got ? got.distance <= 24 : inkToward(shot, curve, point, near.colour, ratio) > 0.45;
        assert.ok(ok, `${where}: the operating point on the ${plot} plot at ${point}: ${JSON.stringify(got)}`);
    }
}

for (const language of ['cs', 'en']) {
    test(`the table of settings, through the controls, in ${language}`, async () => {
        const { page, problems, look } = await openPage(site, { query: `?lang=${language}` });
        await openExplore(page);
        for (const c of CASES) {
            await choose(page, 'metal', c.metal);
            await choose(page, 'semiconductor', c.semiconductor);
            await choose(page, 'type', c.type);
            await setSteps(page, 'doping', c.doping);
            // Apart, before START: the verdict and the energies before contact.
            await holdsTexts(page, `${c.name}, apart`);
            if (!(await view(page)).formed) {
                await form(page);
            }
            for (const [i, u] of VOLTAGES.entries()) {
                // The first by keys, the others by the step buttons and keys.
                await setSteps(page, 'voltage', u.step, { buttons: i === 2 });
                const where = `${c.name}, ${u.name}, ${language}`;
                await holdsTexts(page, where);
                await holdsPixels(page, where);
            }
            await setSteps(page, 'voltage', 0);
        }
        await look?.();
        assert.deepEqual(problems, [], problems.join('\n'));
        await page.close?.();
    });
}

test('the switch opens the Explore screen and goes back to the lesson as it was', async () => {
    const { page, problems, look } = await openPage(site, { width: 922, height: 586 });
    assert.equal(await screenShown(page), 'lesson', 'the lesson opens first');
    const target = await page.$eval('#screen-button', (b) => {
        const r = b.getBoundingClientRect();
        return { width: r.width, height: r.height, pressed: b.getAttribute('aria-pressed'),
                 name: b.getAttribute('aria-label') };
    });
    assert.ok(target.width >= 48 && target.height >= 48, JSON.stringify(target));
    assert.equal(target.pressed, 'false');
    assert.equal(target.name, await page.evaluate(() => globalThis.kovExploreScreen.fixed().name));
    // The lesson formed at −1.5 V, then the other screen, then back.
    await clickButton(page);
    await page.evaluate(() => { while (document.getElementById('stage').kovTick(2)) { /* formation */ } });
    await waitForFormation(page);
    const before = await page.evaluate(() => ({ search: location.search,
                                                 state: JSON.stringify(document.getElementById('stage').kovState().scrollBar) }));
    await openExplore(page);
    const explore = await page.evaluate(() => ({
        stage: document.getElementById('stage').getClientRects().length === 0,
        shown: !document.getElementById('explore').hidden,
        search: location.search, link: globalThis.kovExploreScreen.view().link,
        pressed: document.getElementById('screen-button').getAttribute('aria-pressed'),
    }));
    assert.deepEqual({ stage: explore.stage, shown: explore.shown, pressed: explore.pressed },
                     { stage: true, shown: true, pressed: 'true' });
    assert.ok(explore.search.startsWith(`?${explore.link}`), `${explore.search} is the view's link`);
    await click(page, '#screen-button');
    assert.equal(await screenShown(page), 'lesson');
    // The core's keys for the two screens, Alt and the screen's number.
    for (const [digit, shown] of [['2', 'explore'], ['2', 'explore'], ['1', 'lesson']]) {
        await page.keyboard.down('Alt');
        await page.keyboard.press(digit);
        await page.keyboard.up('Alt');
        assert.equal(await screenShown(page), shown, `Alt+${digit}`);
    }
    const after = await page.evaluate(() => ({ search: location.search,
                                                state: JSON.stringify(document.getElementById('stage').kovState().scrollBar) }));
    assert.deepEqual(after, before, 'the lesson is as it was, and so is its link');
    await look?.();
    assert.deepEqual(problems, [], problems.join('\n'));
    await page.close?.();
});

test('the lesson menu\'s tools act on the Explore screen while it is shown', async () => {
    const { page, problems, look } = await openPage(site);
    await openExplore(page);
    const lessonBefore = await page.evaluate(() => document.getElementById('stage').kovState().labels);
    await click(page, '#lesson-button');
    await click(page, '#lesson-labels');
    await click(page, '#lesson-explanations');
    await settle(page);
    const now = await page.evaluate(() => ({
        switches: globalThis.kovExploreScreen.view().switches,
        captions: Array.from(document.querySelectorAll('#explore-captions p'), (p) => p.textContent),
        lowered: Array.from(document.querySelectorAll('#explore-captions p sub'), (sub) => sub.textContent),
        lesson: document.getElementById('stage').kovState().labels,
        pressed: document.getElementById('lesson-labels').getAttribute('aria-pressed'),
    }));
    const v = await view(page);
    assert.equal(now.switches.labels, true);
    assert.equal(now.switches.explanations, true);
    assert.equal(now.pressed, 'true', 'the menu shows the screen\'s switch');
    assert.equal(now.lesson, lessonBefore, 'the lesson\'s labels are left as they were');
    assert.deepEqual(now.captions, v.captions.map(({ name, text }) => `${name}: ${text}`));
    // Their symbols set as the core marks them: φ_M and φ_S before contact.
    assert.deepEqual(now.lowered, v.captions.flatMap(({ runs }) => subscriptsOf(runs)));
    assert.ok(now.lowered.includes('M') && now.lowered.includes('S'), now.lowered.join(' '));
    // The explanations' large letters, in the lesson's two heights.
    const letters = () => page.evaluate(() => ({
        size: getComputedStyle(document.getElementById('explore-captions')).fontSize,
        large: globalThis.kovExploreScreen.view().switches.largeCaptions,
    }));
    const normal = await letters();
    await click(page, '#lesson-largeCaptions');
    const large = await letters();
    assert.deepEqual([normal.large, large.large], [false, true]);
    assert.ok(parseFloat(large.size) > parseFloat(normal.size), `${normal.size} → ${large.size}`);
    // The band diagram's saved picture, of the contact formed: the core's
    // list at twice its size, E_C where the core says, in its line's colour.
    await click(page, '#lesson-button'); // the menu closed again, off the controls
    await form(page);
    const saved = await page.evaluate(async () => {
        const screen = globalThis.kovExploreScreen;
        const canvas = await screen.picture(true);
        const list = screen.view().pictures.find((p) => p.part === 'bands').list;
        return { width: canvas.width, height: canvas.height, list: { width: list.width, height: list.height },
                 rgb: (([x, y]) => Array.from(canvas.getContext('2d').getImageData(x * 2 - 2, y * 2 - 2, 5, 5).data))(
                     screen.points(screen.points(0).span * 0.8).conductionAtDepth) };
    });
    assert.deepEqual([saved.width, saved.height], [saved.list.width * 2, saved.list.height * 2]);
    const darkest = Math.min(...saved.rgb.filter((_, i) => i % 4 !== 3));
    assert.ok(darkest < 128, `the saved band diagram shows E_C where the core puts it (darkest ${darkest})`);
    // The pace: held from the menu's key.
    await page.keyboard.press('p');
    await settle(page);
    assert.equal((await view(page)).pace.paused, true, 'P holds the screen');
    await look?.();
    assert.deepEqual(problems, [], problems.join('\n'));
    await page.close?.();
});
