// The page stays sharp wherever it is shown: at twice the device pixels and
// scaled to fit a large and a small window, a sprite's rim goes from the
// panel's white to the sprite's colour with at most one device pixel of
// mixed colour between, and the stage fits the window without distortion.
// Where the scale is at least 1, the band diagram's canvas is held to the
// same rule (a canvas stretched from fewer pixels blurs its lines).
// Chromium and Firefox take the device pixel ratio page by page; WebKit
// takes it from the desktop's scale when it starts, so it gets a browser of
// its own for twice the device pixels.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';

import {
    clickButton, engine, launch, lesson, open, screenshot, settle, useSite,
} from './harness.mjs';
import { form } from './lessonstate.mjs';

const WHITE = [255, 255, 255];
const BLACK = [0, 0, 0];
const ORANGE = [0xfd, 0x87, 0x1c]; // the electron's disc
const GREEN = [0xc0, 0xdc, 0xc0];  // the depletion area

const near = (ref) => (c) => c.every((v, i) => Math.abs(v - ref[i]) <= 8);
const anyOf = (...tests) => (c) => tests.some((t) => t(c));

const site = useSite({ browser: false });
const browsers = new Map(); // device pixel ratio -> the browser pages are opened in

after(async () => {
    for (const browser of browsers.values()) {
        await browser.close();
    }
});

async function browserFor(deviceScaleFactor) {
    const key = engine === 'webkit' ? deviceScaleFactor : 1;
    if (!browsers.has(key)) {
        browsers.set(key, await launch({ deviceScaleFactor: key }));
    }
    return browsers.get(key).browser;
}

// Walks a row of device pixels from `from` to `to` and counts the pixels that
// are neither background nor target between the last background pixel and the
// first target pixel; null if no target pixel is reached.
function mixedPixels(image, y, from, to, isBackground, isTarget) {
    const dir = Math.sign(to - from);
    let mixed = null;
    for (let x = from; x !== to + dir; x += dir) {
        const c = image.rgb(x, y);
        if (isTarget(c)) {
            return mixed ?? 0;
        }
        mixed = isBackground(c) ? 0 : (mixed ?? 0) + 1;
    }
    return null;
}

// The logical point (x, y) of the window inside an element's box, in device pixels.
function devicePoint(view, box, x, y) {
    return {
        x: Math.floor((box.left + x * view.s) * view.dpr),
        y: Math.floor((box.top + y * view.s) * view.dpr),
    };
}

const views = [
    { name: 'natural size at 2 device pixels per pixel', width: 922, height: 586,
      deviceScaleFactor: 2, query: '?scale=1', canvas: true },
    { name: 'fitted to a 1400 x 900 window', width: 1400, height: 900, canvas: true },
    { name: 'fitted to a 500 x 400 window', width: 500, height: 400, canvas: false },
    // A 4K projector shows the simulation nearly four times as large: the
    // carriers come drawn for it.
    { name: 'fitted to a 3840 x 2160 projector', width: 3840, height: 2160, canvas: true,
      carriersAt: 4 },
];

for (const view of views) {
    test(view.name, { timeout: 40000 }, async () => {
        const { page, problems, look } = await open(await browserFor(view.deviceScaleFactor ?? 1),
                                                    site.origin, view);
        await clickButton(page);
        await form(page);
        await settle(page);

        const boxes = await page.evaluate(() => {
            const box = (id) => {
                const r = document.getElementById(id).getBoundingClientRect();
                return { left: r.left, top: r.top, width: r.width, height: r.height };
            };
            return { stage: box('stage'), electron: box('Image5'),
                     ratio: Number(document.getElementById('Image5').currentSrc.match(/@(\d)x\./)[1]) };
        });
        const { stage, electron } = boxes;
        if (view.carriersAt) {
            assert.equal(boxes.ratio, view.carriersAt, 'the electron is not drawn for the projector');
        }
        const natural = lesson.window;
        const s = stage.width / natural.width;

        // The stage keeps its proportions and lies inside the window.
        assert.ok(Math.abs(stage.height / natural.height - s) < 0.005,
                  `stage ${stage.width} x ${stage.height} is not ` +
                  `${natural.width} x ${natural.height} scaled`);
        assert.ok(stage.left >= -0.5 && stage.top >= -0.5 &&
                  stage.left + stage.width <= view.width + 0.5 &&
                  stage.top + stage.height <= view.height + 0.5,
                  `stage ${JSON.stringify(stage)} leaves the window`);
        if (view.query === '?scale=1') {
            assert.deepEqual(stage,
                             { left: 0, top: 0, width: natural.width, height: natural.height });
        } else {
            const fit = Math.min(view.width / natural.width, view.height / natural.height);
            assert.ok(s >= 0.9 * fit && s <= fit + 1e-6,
                      `scale ${s.toFixed(3)} does not fit the window (best ${fit.toFixed(3)})`);
        }

        const image = await screenshot(page);
        const dpr = view.deviceScaleFactor ?? 1;
        assert.equal(image.width, Math.round(view.width * dpr));
        const at = { s, dpr };

        // The electron's rim along its sprite's row 5: the rim starts at
        // column 0 and ends at column 11 of the 17-pixel sprite.
        const sprite = anyOf(near(BLACK), near(ORANGE));
        const row = devicePoint(at, electron, 0, 5.5).y;
        const left = devicePoint(at, electron, -3, 0).x;
        const inside = devicePoint(at, electron, 6, 0).x;
        const right = devicePoint(at, electron, 15, 0).x;
        const fromLeft = mixedPixels(image, row, left, inside, near(WHITE), sprite);
        const fromRight = mixedPixels(image, row, right, inside, near(WHITE), sprite);
        assert.ok(fromLeft !== null && fromRight !== null,
                  `no pixel of the electron's colours on device row ${row}, ` +
                  `x ${left} … ${right}: ` +
                  'its picture is blurred or not where #Image5 is');
        assert.ok(fromLeft <= 1 && fromRight <= 1,
                  `the electron's rim is blurred over ${fromLeft} (left) and ` +
                  `${fromRight} (right) device pixels`);

        if (view.canvas) {
            // The junction line covers columns 461 and 462 of the window (the
            // canvas's 415 and 416), white on its left, green on its right.
            const line = devicePoint(at, stage, 0, 48.5).y;
            const x = (wx) => devicePoint(at, stage, wx, 0).x;
            const fromWhite = mixedPixels(image, line, x(455), x(463), near(WHITE), near(BLACK));
            const fromGreen = mixedPixels(image, line, x(468), x(461), near(GREEN), near(BLACK));
            assert.ok(fromWhite !== null && fromGreen !== null,
                      `no black junction line on device row ${line}: blurred or misplaced`);
            assert.ok(fromWhite <= 1 && fromGreen <= 1,
                      `the junction line's edges are blurred over ${fromWhite} and ` +
                      `${fromGreen} device pixels`);
            let black = 0;
            for (let px = x(455); px <= x(468); px += 1) {
                black += near(BLACK)(image.rgb(px, line)) ? 1 : 0;
            }
            assert.ok(Math.abs(black - 2 * s * dpr) <= 1,
                      `the junction line is ${black} device pixels wide, not ${2 * s * dpr}`);
        }

        await look?.();
        assert.deepEqual(problems, [], problems.join('\n'));
        await page.close();
    });
}

// At a reverse voltage the reversed battery lies over the circuit's battery
// and hides it whole, at every picture ratio the page takes and at scales
// where the two pictures' edges round differently: beside its plates, off
// its leads' rows, its frame shows only white, none of the battery's plus
// beneath.
const reversedBattery = [
    { name: 'ratio 1 at 800 x 500', width: 800, height: 500, deviceScaleFactor: 1 },
    { name: 'ratio 2 at 1100 x 700', width: 1100, height: 700, deviceScaleFactor: 1 },
    { name: 'ratio 2 at 900 x 600, twice the device pixels', width: 900, height: 600,
      deviceScaleFactor: 2 },
    { name: 'ratio 3 at 1000 x 640, twice the device pixels', width: 1000, height: 640,
      deviceScaleFactor: 2 },
];

for (const view of reversedBattery) {
    test(`the reversed battery hides the battery: ${view.name}`, { timeout: 40000 }, async () => {
        const { page, problems, look } = await open(await browserFor(view.deviceScaleFactor),
                                                    site.origin, { ...view, query: '?voltage=-1.5' });
        // Until its own picture is in, the frame shows what lies below it.
        await page.waitForFunction(() => {
            const img = document.getElementById('Image69');
            return img.complete && img.naturalWidth > 0;
        });
        await settle(page);
        const { box, s, src } = await page.evaluate(() => {
            const img = document.getElementById('Image69');
            const r = img.getBoundingClientRect();
            const circuit = document.getElementById('Image56').getBoundingClientRect();
            return { box: { left: r.left, top: r.top, width: r.width, height: r.height },
                     s: circuit.width / 201, src: img.currentSrc };
        });
        assert.ok(box.width > 0, 'the reversed battery is not shown at -1.5 V');
        const image = await screenshot(page);
        const at = { s, dpr: view.deviceScaleFactor };
        const white = near(WHITE);
        const stray = [];
        // Columns 27 … 40 of its 41, right of its short plate (which ends at
        // 24) by more than a device pixel's rounding; rows clear of the leads.
        for (const [fromRow, toRow] of [[2, 29], [35, 56]]) {
            const top = devicePoint(at, box, 0, fromRow).y, bottom = devicePoint(at, box, 0, toRow).y;
            const left = devicePoint(at, box, 27, 0).x;
            const right = Math.floor((box.left + box.width) * at.dpr) - 1;
            for (let y = top; y < bottom; y += 1) {
                for (let x = left; x < right; x += 1) {
                    if (!white(image.rgb(x, y))) {
                        stray.push(`(${x}, ${y}) ${image.hex(x, y)}`);
                    }
                }
            }
        }
        assert.deepEqual(stray.slice(0, 8), [],
                         `${stray.length} device pixels beside the reversed battery (${src}) are not white`);
        const plate = devicePoint(at, box, 15.5, 20.5);
        assert.ok(near(BLACK)(image.rgb(plate.x, plate.y)), 'the reversed battery\'s long plate is not drawn');
        await look?.();
        assert.deepEqual(problems, [], problems.join('\n'));
        await page.close();
    });
}

test('the server answered every request', () => {
    assert.deepEqual(site.server.log.errors, [], site.server.log.errors.join(', '));
});
