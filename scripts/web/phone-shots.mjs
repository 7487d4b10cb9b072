// The README's browser pictures: the page in headless Chromium as a phone
// sees it (844x390 CSS pixels at 2x, touch), the menu held sideways, then a
// match after the phone is turned upright. Run by scripts/web-test --phone-shots DIR.
// Usage: node phone-shots.mjs PAGE_DIR OUT_DIR
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const [pageDir, outDir] = process.argv.slice(2);
if (!pageDir || !outDir) {
  console.error('usage: node phone-shots.mjs PAGE_DIR OUT_DIR');
  process.exit(64);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const server = await serve(pageDir, 0);
const browser = await puppeteer.launch({
  executablePath: process.env.ZEMBRAK_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
try {
  const page = await browser.newPage();
  const phone = { deviceScaleFactor: 2, hasTouch: true, isMobile: true };
  await page.setViewport({ width: 844, height: 390, isLandscape: true, ...phone });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  const rect = (n) => page.evaluate((name) =>
    typeof Module !== 'undefined' && Module.calledRun
      ? JSON.parse(UTF8ToString(ccall('zk_web_rect', 'number', ['string'], [name]))) : null, n);
  const tapWhenShown = async (name, ms) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
      const r = await rect(name);
      if (r) {
        await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
        return true;
      }
    }
    throw new Error(`${name} never showed`);
  };
  await tapWhenShown('AdCloseButton', 15000);
  await tapWhenShown('AcceptTermsButton', 8000);
  await sleep(800);
  await page.screenshot({ path: join(outDir, 'web-phone-menu.png') });
  await tapWhenShown('PlayButton', 2000);
  await page.setViewport({ width: 390, height: 844, isLandscape: false, ...phone });
  await sleep(2500);
  await page.screenshot({ path: join(outDir, 'web-phone-match.png') });
} finally {
  await browser.close();
  server.close();
}
