import { launchBrowser } from './browsers.mjs';
import { serveSite } from '../../web/serve.mjs';
const [,, engine, out, w, h, query = ''] = process.argv;
const server = await serveSite(process.env.SITE_DIR, { cacheControl: 'no-store' });
const { browser, close } = await launchBrowser(engine, { languages: 'en', deviceScaleFactor: 1 });
let page;
if (engine === 'webkit') { page = browser.page ?? browser; } else { page = await browser.newPage(); }
if (engine !== 'webkit') await page.setViewport({ width: +w, height: +h });
else await page.setViewport({ width: +w, height: +h });
await page.goto(`${server.origin}/${query}`);
await page.waitForFunction(() => document.getElementById('stage')?.dataset.ready === '1' && globalThis.kovExploreScreen, { timeout: 20000 });
if (!query.includes('screen=explore')) await page.evaluate(() => globalThis.kovExploreScreen.open(true));
await page.evaluate(() => new Promise((r) => setTimeout(r, 500)));
const fs = await import('node:fs');
fs.writeFileSync(out, Buffer.from(await page.screenshot({ type: 'png' })));
await close(); await server.close();
