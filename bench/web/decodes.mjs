// What Chromium keeps decoded of the page's pictures as the window is
// resized, by hand and never from the test suite: the contact formed, the
// current flowing at +0.4 V, the window taken through the soak's sizes (with
// their device pixel ratios unless KOV_FIXED_RATIO is set), and every ten
// resizes the renderer's store of decoded pictures read from Chromium's own
// memory dump: how many pictures it holds decoded and their MiB, beside the
// PSS of the browser's whole process tree. A store that keeps growing while
// the window only goes round the same sizes holds copies of pictures it
// already had; the sizes of the copies held (the `--sizes` list) tell which
// picture files they are (width × height × 4, in whole pages of 4 KiB).
//
//   node bench/web/decodes.mjs [site folder] [resizes] [--sizes]
//       (default build-bench/web/site, 60 resizes, one every 1.5 s)
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const args = process.argv.slice(2).filter((a) => !a.startsWith('--'));
process.env.SITE_DIR = path.resolve(args[0] ?? path.join(repo, 'build-bench', 'web', 'site'));
const resizes = Number(args[1] ?? 60);
const showSizes = process.argv.includes('--sizes');
process.env.KOV_ENGINE = 'chromium';

const { clickButton, launch, serve, siteDir, waitForFormation } =
    await import(path.join(repo, 'tests', 'web', 'harness.mjs'));
const { memoryOf, processTree } = await import(path.join(here, 'processes.mjs'));
// The soak's sizes, in the same order.
const { SIZES } = await import(path.join(here, 'windowsizes.mjs'));

const RESIZE_EVERY = 1500;
const MiB = 1024 * 1024;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const treePss = (root) => processTree(root).reduce((total, pid) => total + memoryOf(pid).pss, 0);

// The decoded pictures in every renderer's store, from one detailed memory
// dump: { count, bytes, sizes: bytes -> how many }.
async function decoded(session) {
    const events = [];
    const collect = (e) => events.push(...e.value);
    session.on('Tracing.dataCollected', collect);
    const complete = new Promise((resolve) => session.once('Tracing.tracingComplete', resolve));
    await session.send('Tracing.start', {
        traceConfig: { includedCategories: ['disabled-by-default-memory-infra'], memoryDumpConfig: { triggers: [] } },
        transferMode: 'ReportEvents',
    });
    await session.send('Tracing.requestMemoryDump', { deterministic: true, levelOfDetail: 'detailed' });
    await session.send('Tracing.end');
    await complete;
    session.off('Tracing.dataCollected', collect);
    const found = { count: 0, bytes: 0, sizes: new Map() };
    for (const event of events) {
        for (const [name, dump] of Object.entries(event.args?.dumps?.allocators ?? {})) {
            if (/^cc\/image_memory\/.*\/image_\d+/.test(name)) {
                const bytes = parseInt(dump.attrs?.size?.value ?? '0', 16);
                found.count += 1;
                found.bytes += bytes;
                found.sizes.set(bytes, (found.sizes.get(bytes) ?? 0) + 1);
            }
        }
    }
    return found;
}

const server = await serve(siteDir());
const started = await launch();
let status = 0;
try {
    const page = await started.browser.newPage();
    await page.setViewport({ width: 922, height: 586 });
    await page.goto(`${server.origin}/`);
    await page.waitForFunction(() => document.getElementById('stage')?.dataset.ready === '1', { timeout: 15000 });
    await clickButton(page);
    await waitForFormation(page);
    await page.focus('#ScrollBar1');
    await page.keyboard.press('End');
    const session = await started.browser.target().createCDPSession();
    const report = async (done) => {
        const { count, bytes, sizes } = await decoded(session);
        console.log(`${String(done).padStart(4)} resizes | ${String(count).padStart(4)} decoded pictures, ` +
                    `${(bytes / MiB).toFixed(1).padStart(6)} MiB | tree PSS ${(treePss(started.pid) / MiB).toFixed(1)} MiB`);
        if (showSizes) {
            const held = [...sizes].sort((a, b) => b[1] - a[1]).map(([size, n]) => `${n} × ${size}`);
            console.log(`              copies of one size: ${held.join(', ')}`);
        }
    };
    console.log(`chromium: the page at +0.4 V, ${resizes} resizes, one every ${RESIZE_EVERY} ms, ` +
                (process.env.KOV_FIXED_RATIO ? 'the device pixel ratio fixed at 2' : 'with the sizes\' ratios'));
    await report(0);
    for (let i = 1; i <= resizes; i += 1) {
        const { width, height, ratio } = SIZES[i % SIZES.length];
        await page.setViewport({ width, height, deviceScaleFactor: process.env.KOV_FIXED_RATIO ? 2 : ratio });
        await sleep(RESIZE_EVERY);
        if (i % 10 === 0 || i === resizes) {
            await report(i);
        }
    }
} catch (error) {
    console.error(error.stack);
    status = 1;
} finally {
    await started.close();
    await server.close();
}
process.exit(status);
