// Lighthouse's audits that do not depend on timing (accessibility, best
// practices and SEO) on the served page, with its mobile preset (a phone's
// touch screen, so the page shows a phone's arrangement) and its desktop
// preset: every audit that applies passes. Lighthouse comes from the
// benchmark's lock file (`npm ci --prefix bench/web`, which the test command
// runs); its timings are left to the benchmark.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { useSite } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const fromBench = createRequire(path.join(here, '..', '..', 'bench', 'web', 'package.json'));
const load = async (name) => {
    try {
        return await import(pathToFileURL(fromBench.resolve(name)));
    } catch (error) {
        throw new Error(`${name} is missing: npm ci --prefix bench/web (${error.message})`);
    }
};
const { default: lighthouse, desktopConfig } = await load('lighthouse');
const chromeLauncher = await load('chrome-launcher');

const CATEGORIES = ['accessibility', 'best-practices', 'seo'];

const site = useSite({ browser: false });

for (const [preset, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
    test(`every accessibility, best-practice and SEO audit passes, ${preset}`,
         { timeout: 120000 }, async () => {
        const chrome = await chromeLauncher.launch({
            chromePath: process.env.CHROMIUM || '/usr/bin/chromium',
            chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu'],
        });
        let lhr;
        try {
            ({ lhr } = await lighthouse(`${site.origin}/`, {
                port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: CATEGORIES,
            }, config));
        } finally {
            await chrome.kill();
        }
        assert.equal(lhr.runtimeError, undefined, lhr.runtimeError?.message);
        const failing = CATEGORIES.flatMap((id) => lhr.categories[id].auditRefs)
            .map((ref) => lhr.audits[ref.id])
            .filter((audit) => audit.score !== null && audit.score < 1)
            .map((audit) => `${audit.id}: ${audit.title}` +
                 (audit.details?.items?.length ? ` (${audit.details.items.length} items)` : ''));
        assert.deepEqual(failing, [], `failing audits:\n  ${failing.join('\n  ')}`);
    });
}
