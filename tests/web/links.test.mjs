// Links to a moment, in every engine: the link of each voltage step, with
// the switches, opens the contact formed at that step with the labels and
// explanations it asks for, and the address the page then carries is a link
// to that same moment; a value the core does not take opens the start,
// cleanly. KOV_ENGINE chooses the browser engine (harness.mjs).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { lesson, open, settle, useSite } from './harness.mjs';

const site = useSite();

// What the page shows and carries: the voltage control, whether the labels
// and explanations are shown, and its address's query read back.
const shown = (page) => page.evaluate(() => {
    const { scrollBar } = document.getElementById('stage').kovState();
    const labels = document.querySelector('#Panel2 > canvas.band-labels');
    const query = new URLSearchParams(location.search);
    return {
        scrollBar,
        labels: Boolean(labels && !labels.hidden),
        explanations: !document.getElementById('captions').hidden,
        voltage: query.get('voltage'),
        switches: { labels: query.get('labels'), explain: query.get('explain') },
    };
});

async function opened(query) {
    const { page, problems, look } = await open(site.browser, site.origin,
                                                { width: 922, height: 586, query });
    await look?.();
    return { page, problems, done: () => (page.close && !page.heard ? page.close() : null) };
}

const volts = (position) => (position / 10).toFixed(1);

test('the link of every voltage step opens it, and the page then carries that link', async () => {
    for (let position = lesson.positions.min; position <= lesson.positions.max; position += 1) {
        // The switches in each of their four combinations along the steps.
        const labels = position % 2 === 0, explanations = Math.abs(position) % 4 < 2;
        const query = `?voltage=${volts(position)}${labels ? '&labels=1' : ''}` +
            `${explanations ? '&explain=1' : ''}`;
        const { page, problems, done } = await opened(query);
        try {
            const now = await shown(page);
            const where = `${query}: ${JSON.stringify(now)}`;
            assert.deepEqual(now.scrollBar, { position, enabled: true }, where);
            assert.equal(now.labels, labels, where);
            assert.equal(now.explanations, explanations, where);
            assert.equal(Number(now.voltage) * 10, position, where);
            assert.deepEqual(now.switches, { labels: labels ? '1' : null,
                                             explain: explanations ? '1' : null }, where);
            assert.deepEqual(problems, [], problems.join('\n'));
        } finally {
            await done();
        }
    }
});

const badValues = ['?voltage=7', '?voltage=abc', '?voltage=-1.55', `?voltage=-${'1'.repeat(5000)}`,
                   '?voltage=-1.5&labels=maybe'];

test('a value the core does not take opens the page as a plain address would', async () => {
    for (const query of badValues) {
        const { page, problems, done } = await opened(query);
        try {
            const now = await shown(page);
            const where = `${query.slice(0, 40)}: ${JSON.stringify(now)}`;
            if (query.includes('labels=maybe')) {
                // The voltage is taken; the switch it does not know is not.
                assert.deepEqual(now.scrollBar, { position: -15, enabled: true }, where);
                assert.equal(now.labels, false, where);
            } else {
                assert.deepEqual(now.scrollBar, { position: 0, enabled: false }, where);
                assert.equal(now.voltage, null, where);
            }
            assert.deepEqual(problems, [], problems.join('\n'));
        } finally {
            await done();
        }
    }
});

// The explanations' large letters, on each screen: the address opens them,
// and the menu's switch, pressed as a teacher presses it (the menu opened
// where it is not), takes them off the address and puts them back.
test('the link carries the explanations\' large letters on either screen', async () => {
    const letters = (page) => page.evaluate(() => {
        const explore = document.body.dataset.screen === 'explore';
        return {
            large: explore ? globalThis.kovExploreScreen.view().switches.largeCaptions
                : document.getElementById('stage').kovState().largeCaptions,
            query: new URLSearchParams(location.search).get('large'),
        };
    });
    const press = async (page) => {
        const closed = await page.$eval('#lesson-button', (b) => b.getAttribute('aria-expanded') !== 'true');
        for (const selector of [...(closed ? ['#lesson-button'] : []),
                                '#lesson-tools [data-tool="largeCaptions"]']) {
            const { x, y } = await page.$eval(selector, (el) => {
                const r = el.getBoundingClientRect();
                return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
            });
            await page.mouse.click(x, y);
            await settle(page);
        }
    };
    for (const query of ['?voltage=-1.5&explain=1&large=1', '?screen=explore&explain=1&large=1']) {
        const { page, problems, done } = await opened(query);
        try {
            if (query.includes('explore')) {
                await page.waitForFunction(() => document.body.dataset.screen === 'explore');
            }
            assert.deepEqual(await letters(page), { large: true, query: '1' }, query);
            for (const [large, where] of [[false, 'switched off'], [true, 'on again']]) {
                await press(page);
                // The Explore screen writes its address at most five times a second.
                await page.waitForFunction((on) => new URLSearchParams(location.search).has('large') === on,
                                           { timeout: 2000 }, large).catch(() => {});
                assert.deepEqual(await letters(page), { large, query: large ? '1' : null },
                                 `${query}, ${where}`);
            }
            assert.deepEqual(problems, [], problems.join('\n'));
        } finally {
            await done();
        }
    }
});
