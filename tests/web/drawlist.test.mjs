// The page's replayer of the core's pictures (web/drawlist.js) in the engine
// under test: the sample picture the desktop's replayer is held to as well
// (tests/paint/drawlistsample.h), as the core writes it, replayed on a canvas
// at each device scale and read back at the pixels its commands fix; and the
// core's text measures against the canvas's own, in the carried faces under
// the page's names (tests/web/drawlist.html). KOV_ENGINE chooses the engine
// (harness.mjs); DRAWLIST_SAMPLE names the program that writes the sample.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { engine, launch, serve, watch } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, '..', '..');

let sample;
let server;
let browser;
let page;
let problems = [];

before(async () => {
    const program = process.env.DRAWLIST_SAMPLE;
    if (!program || !fs.existsSync(program)) {
        throw new Error(`DRAWLIST_SAMPLE names no program (${program}): it is the build's ` +
                        'kov-drawlist-sample');
    }
    sample = JSON.parse(execFileSync(program, { encoding: 'utf8' }));
    server = await serve(source);
    browser = await launch();
    const address = `${server.origin}/tests/web/drawlist.html`;
    if (browser.browser.webkit) {
        page = browser.browser.webkit.page;
        await page.goto(address);
    } else {
        page = await browser.browser.newPage();
        problems = watch(page, server.origin);
        await page.goto(address, { waitUntil: 'load' });
    }
    await page.waitForFunction(() => document.body?.dataset.ready === '1', { timeout: 15000 });
});

after(async () => {
    await browser?.close();
    await server?.close();
});

// What is wrong with the sample replayed at `scale`, read from the canvas.
function replayed(scale) {
    return page.evaluate(async (list, scale, probes, regions) => {
        await window.kov.whenFontsReady(list);
        const canvas = document.createElement('canvas');
        canvas.width = Math.ceil(list.width * scale);
        canvas.height = Math.ceil(list.height * scale);
        const ctx = canvas.getContext('2d', { willReadFrequently: true });
        window.kov.replayDrawList(ctx, list, { scale });
        const { data, width } = ctx.getImageData(0, 0, canvas.width, canvas.height);
        const pixel = (x, y) => Array.from(data.subarray((y * width + x) * 4, (y * width + x) * 4 + 4));
        const near = (c, rgb, tolerance) => c[3] === 255 &&
            [rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255].every((v, i) => Math.abs(c[i] - v) <= tolerance);
        const wrong = [];
        for (const p of probes) {
            const c = pixel(p.x, p.y);
            if (!near(c, p.rgb, p.tolerance)) {
                wrong.push(`${p.what} at (${p.x}, ${p.y}): rgba ${c}, not #` +
                           p.rgb.toString(16).padStart(6, '0'));
            }
        }
        for (const { rect: [left, top, w, h], ink, what } of regions) {
            let inked = 0;
            for (let y = top; y < top + h; y += 1) {
                for (let x = left; x < left + w; x += 1) {
                    inked += near(pixel(x, y), 0xffffff, 8) ? 0 : 1;
                }
            }
            if ((inked > 0) !== ink) {
                wrong.push(`${what}: ${inked} pixels inked`);
            }
        }
        return wrong;
    }, sample.list, scale, sample.probes.filter((p) => p.scale === scale),
    sample.regions.filter((r) => r.scale === scale));
}

test(`the sample picture at each device scale in ${engine}`, async () => {
    for (const scale of sample.scales) {
        assert.deepEqual(await replayed(scale), [], `${scale} device pixels per pixel`);
    }
    assert.deepEqual(problems, []);
});

// A picture is drawn again only where a face had yet to come: its faces are
// asked for while one is missing, and once all are in, a text of the
// characters found asks nothing more.
test(`a picture's faces are asked for until they are in in ${engine}`, async () => {
    const asked = await page.evaluate(async (list) => {
        let arrived = false;
        const calls = { check: 0, load: 0 };
        const fonts = {
            check: () => { calls.check += 1; return arrived; },
            load: async () => { calls.load += 1; arrived = true; return []; },
        };
        const came = [];
        for (let i = 0; i < 3; i += 1) {
            came.push(await window.kov.whenFontsReady(list, fonts));
        }
        return { came, ...calls };
    }, sample.list);
    const fonts = new Set(sample.list.commands.flatMap((c) => (c.kind === 'text' ? c.placed : []))
        .map((run) => JSON.stringify(run.font)));
    assert.deepEqual(asked.came, [true, false, false], 'missing, then in, then known');
    assert.equal(asked.load, fonts.size, 'each font asked for once');
    assert.equal(asked.check, 2 * fonts.size, 'checked while missing and once they came, then known');
});

// Each piece of a text as the replayer sets it (measureRun) against the
// core's measure of it; the whole text too, as set and as the canvas measures
// it at the font's own size (WebKit on Linux rounds that glyph by glyph to
// whole pixels, and kerns no space with the letter after it), and the
// canvas's ascent and descent at that size, for the record.
test(`the canvas sets text as the core measures it in ${engine}`, async (t) => {
    const measured = await page.evaluate(async (measures) => {
        const ctx = document.createElement('canvas').getContext('2d');
        ctx.fontKerning = 'normal';
        await Promise.all(measures.map((m) => document.fonts.load(window.kov.drawListFont(m.font), m.text)));
        return measures.map((m) => {
            ctx.font = window.kov.drawListFont(m.font);
            const metrics = ctx.measureText(m.text);
            return { pieces: m.pieces.map((p) => window.kov.measureRun(ctx, p.text, m.font)),
                     set: window.kov.measureRun(ctx, m.text, m.font), width: metrics.width,
                     ascent: metrics.fontBoundingBoxAscent, descent: metrics.fontBoundingBoxDescent };
        });
    }, sample.measures);
    const worst = { piece: 0, set: 0, width: 0, line: 0 };
    const wrong = [];
    sample.measures.forEach((m, i) => {
        const { pieces, set, width, ascent, descent } = measured[i];
        m.pieces.forEach((piece, p) => {
            const off = Math.abs(pieces[p] - piece.advance);
            worst.piece = Math.max(worst.piece, off);
            if (off > 0.05) {
                wrong.push(`"${piece.text}" of "${m.text}" at ${m.font.pixelHeight} px: set ` +
                           `${pieces[p]} wide, the core ${piece.advance}`);
            }
        });
        worst.set = Math.max(worst.set, Math.abs(set - m.advance));
        worst.width = Math.max(worst.width, Math.abs(width - m.advance));
        worst.line = Math.max(worst.line, Math.abs(ascent - m.ascent), Math.abs(descent - m.descent));
    });
    t.diagnostic(`${engine}: pieces as set within ${worst.piece.toFixed(4)} px of the core's; ` +
                 `whole texts as set within ${worst.set.toFixed(4)} px, measured at the font's ` +
                 `size within ${worst.width.toFixed(4)} px; ascent and descent within ` +
                 `${worst.line.toFixed(4)} px`);
    assert.deepEqual(wrong, []);
});
