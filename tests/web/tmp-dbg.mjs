import puppeteer from 'puppeteer-core';
import { serveSite } from '../../web/serve.mjs';
const server = await serveSite(process.env.SITE_DIR, { cacheControl: 'no-store' });
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'], headless: true });
const page = await browser.newPage();
await page.setViewport({ width: 360, height: 740, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
await page.goto(`${server.origin}/?lang=en`, { waitUntil: 'load' });
await page.waitForFunction(() => globalThis.kovExploreScreen, { timeout: 15000 });
await page.evaluate(() => globalThis.kovExploreScreen.open(true));
console.log(await page.evaluate(() => JSON.stringify({ iw: innerWidth, ih: innerHeight, dpr: devicePixelRatio,
  el: document.getElementById('explore').style.cssText, sheet: document.querySelector('.explore-sheet').style.cssText,
  bands: document.getElementById('explore-bands').style.cssText, arr: globalThis.kovExploreScreen.view().arrangement,
  lists: globalThis.kovExploreScreen.view().pictures.map((p) => [p.part, p.list.width, p.list.height]),
  canvas: document.querySelector('#explore-bands canvas').style.cssText })));
await browser.close(); await server.close();
