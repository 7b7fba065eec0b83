// What a class sees of how the lesson runs, in every engine: before START,
// why the voltage control cannot be used yet, on the control and in what it
// says of itself; what START and STOP do, in what the button says of itself;
// and while paused, the core's mark on the band diagram, where the core puts
// it, which a saved picture leaves out.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { coreViews } from './coreview.mjs';
import { clickButton, launch, open, screenshot, serve, settle, siteDir } from './harness.mjs';
import { form } from './lessonstate.mjs';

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

const signs = (page) => page.evaluate(() => {
    const byId = (id) => document.getElementById(id);
    const plain = (el) => {
        const { left, top, width, height } = el.getBoundingClientRect();
        return { left, top, width, height };
    };
    const bar = byId('ScrollBar1');
    const stage = byId('stage');
    const mark = byId('paused-mark');
    const bubble = byId('voltage-hint');
    return {
        hint: stage.kovState().voltageHint ?? '',
        title: bar.title,
        described: byId(bar.getAttribute('aria-describedby')).textContent,
        button: byId(byId('Button1').getAttribute('aria-describedby') ?? '')?.textContent ?? '',
        bubble: bubble && !bubble.hidden ? bubble.textContent : '',
        bar: plain(bar),
        mark: mark && !mark.hidden ? { box: plain(mark), in: mark.parentElement.id, text: mark.textContent } : null,
        panel: plain(byId('Panel2')),
        scale: stage.getBoundingClientRect().width / stage.kovFixed().window.width,
    };
});

test('before START the voltage control says why it waits, and START and STOP say what they do',
     { timeout: 40000 }, async () => {
    const { page, problems, look } = await open(started.browser, server.origin,
                                                { width: 1280, height: 800, query: '?lang=en' });
    const first = await signs(page);
    assert.ok(first.hint.length > 10, 'no hint before START');
    assert.equal(first.title, first.hint);
    assert.ok(first.described.endsWith(first.hint) && first.described.length > first.hint.length,
              `the control says "${first.described}"`);
    assert.match(first.button, /STOP/, 'the button does not say what STOP does');
    await page.mouse.click(first.bar.left + first.bar.width / 2, first.bar.top + first.bar.height / 2);
    await settle(page);
    assert.equal((await signs(page)).bubble, first.hint, 'a press on the control shows no hint');

    await clickButton(page);
    await form(page);
    await settle(page);
    const formed = await signs(page);
    assert.equal(formed.hint, '');
    assert.equal(formed.title, '');
    assert.ok(!formed.described.includes(first.hint), 'the hint stays once the control can be used');
    assert.equal(formed.bubble, '', 'the hint stays shown');
    await look?.();
    assert.deepEqual(problems, [], problems.join('\n'));
    await page.close();
});

test('while paused the band diagram shows the mark, and a saved picture does not', { timeout: 40000 },
     async () => {
    const { page, problems, look } = await open(started.browser, server.origin,
                                                { width: 1280, height: 800, query: '?lang=de&voltage=-1.5' });
    const picture = () => page.evaluate(async () =>
        (await document.getElementById('stage').kovPicture(false)).url);
    const running = await picture();
    assert.equal((await signs(page)).mark, null, 'a mark while running');
    const { fixed: { pausedMark } } = await coreViews(page, { language: 'de' });
    await page.keyboard.press('p');
    await settle(page);
    const m = { ...await signs(page), fixed: pausedMark };
    assert.ok(m.mark, 'no mark while paused');
    assert.equal(m.mark.in, 'Panel2');
    assert.equal(m.mark.text, m.fixed.text);
    const want = { left: m.panel.left + m.fixed.rect.left * m.scale, top: m.panel.top + m.fixed.rect.top * m.scale,
                   width: m.fixed.rect.width * m.scale, height: m.fixed.rect.height * m.scale };
    for (const side of ['left', 'top', 'width', 'height']) {
        assert.ok(Math.abs(m.mark.box[side] - want[side]) <= 1,
                  `the mark's ${side} is ${m.mark.box[side]}, not ${want[side]}`);
    }
    const image = await screenshot(page);
    const inside = image.hex(Math.round(m.mark.box.left + 3), Math.round(m.mark.box.top + 3));
    assert.equal(inside, `#${m.fixed.background.toString(16).padStart(6, '0')}`);
    assert.equal(await picture(), running, 'the saved picture changed while paused');
    await page.keyboard.press('p');
    await settle(page);
    assert.equal((await signs(page)).mark, null, 'the mark stays after the lesson runs on');
    await look?.();
    assert.deepEqual(problems, [], problems.join('\n'));
    await page.close();
});

test('the server answered every request', () => {
    assert.deepEqual(server.log.errors, [], server.log.errors.join(', '));
});
