import puppeteer from 'puppeteer-core';
import { serveSite } from '../../web/serve.mjs';
const [,, out, w, h, query = '', touch = '0', dpr = '1'] = process.argv;
const server = await serveSite(process.env.SITE_DIR, { cacheControl: 'no-store' });
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'], headless: true });
const page = await browser.newPage();
page.on('console', (m) => console.log('console', m.type(), m.text()));
page.on('pageerror', (e) => console.log('pageerror', e.message));
await page.setViewport({ width: +w, height: +h, deviceScaleFactor: +dpr, hasTouch: touch === '1', isMobile: touch === '1' });
await page.goto(`${server.origin}/${query}`, { waitUntil: 'load' });
await page.waitForSelector('#stage[data-ready="1"]', { timeout: 15000 });
await page.waitForFunction(() => globalThis.kovExploreScreen, { timeout: 15000 });
if (!query.includes('screen=explore')) await page.evaluate(() => globalThis.kovExploreScreen.open(true));
await page.evaluate(() => new Promise((r) => setTimeout(r, 300)));
if (process.env.START) { await page.click('#explore-start'); await page.evaluate(() => { while (globalThis.kovExploreScreen.tick()); }); }
await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
console.log(await page.evaluate(() => location.search));
await page.screenshot({ path: out });
await browser.close(); await server.close();
