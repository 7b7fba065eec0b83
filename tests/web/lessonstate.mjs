// What a state of the shared lesson must show on the page, checked the same
// way wherever it is played: the table's pixel samples, the read-out, the
// caption and the voltage control as a screen reader gets it. `at` gives the
// device pixels that show a pixel of the desktop's window: at natural size
// the same pixel; made larger, one or two each way, and the sample holds
// when one of them has its colour (a line drawn on a scaled canvas lies
// around its centre line, so its edge pixels are shared with the neighbours).
// A test not about time has the contact form at once (form).
import assert from 'node:assert/strict';

import { lesson, testLanguage } from './harness.mjs';

async function controls(page) {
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

export async function checkState(page, state, image, at = (x, y) => [{ x, y }]) {
    const wrong = state.samples
        .map((s) => {
            const points = at(s.x, s.y);
            const found = points.map((p) => image.hex(p.x, p.y));
            return { ...s, points, found };
        })
        .filter((s) => !s.found.includes(s.colour))
        .map((s) => `sample '${s.name}' at (${s.x}, ${s.y}): expected ${s.colour}, found ` +
                    s.points.map((p, i) => `${s.found[i]} at (${p.x}, ${p.y})`).join(', '));
    assert.deepEqual(wrong, [], `state '${state.name}':\n  ${wrong.join('\n  ')}`);

    const found = await controls(page);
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
}

// The contact formed after START, its Timer2 ticked through the page's own
// hook instead of waited for: the page runs the very handler its timer
// would, and mirrors each state. The page's clock may tick too meanwhile;
// the formation ends the same either way.
export async function form(page) {
    const formed = await page.evaluate(() => {
        const stage = document.getElementById('stage');
        for (let tick = 0; tick < 100 && !stage.kovState().scrollBar.enabled; tick += 1) {
            if (!stage.kovTick(2)) {
                break;
            }
        }
        return stage.kovState().scrollBar.enabled;
    });
    assert.ok(formed, 'Timer2 stopped before the contact formed, or never ran: was START pressed?');
}
