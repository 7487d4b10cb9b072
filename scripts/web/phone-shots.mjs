// The README's phone pictures: the page in headless Chromium as a phone sees
// it (844x390 CSS pixels at 2x, touch), every screen of the layout checks'
// tour held sideways, then the notice a phone held upright gets.
// Run by scripts/web-test --phone-shots DIR.
// Usage: node phone-shots.mjs PAGE_DIR OUT_DIR
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';
import { tour, tap } from './layout-checks.mjs';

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
const file = (name) => join(outDir, `phone-${name.replace(/[^a-z]+/g, '-').replace(/-$/, '')}.png`);
try {
  const page = await browser.newPage();
  const phone = { deviceScaleFactor: 2, hasTouch: true, isMobile: true };
  await page.setViewport({ width: 844, height: 390, isLandscape: true, ...phone });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  if (!(await tap(page, 'AdCloseButton', 15000))) throw new Error('the opening advert never showed');
  await tap(page, 'AcceptTermsButton', 8000);
  await sleep(800);
  // REPLAYS too, once the match just left is kept (a moment after it ended), so that a row shows.
  const at = tour.findIndex((s) => s.name === 'a match') + 1;
  const replays = { name: 'replays', open: 'ReplaysButton', back: 'ReplaysBack', before: 3000 };
  for (const screen of [...tour.slice(0, at), replays, ...tour.slice(at)]) {
    if (screen.before) await sleep(screen.before);
    if (screen.open && !(await tap(page, screen.open, 5000))) throw new Error(`${screen.open} never showed`);
    await sleep(screen.wait || 1200);
    await page.screenshot({ path: file(screen.name) });
    if (screen.back) {
      await tap(page, screen.back, 3000);
      await sleep(800);
    }
  }
  await page.setViewport({ width: 390, height: 844, isLandscape: false, ...phone });
  await sleep(1000);
  await page.screenshot({ path: file('upright') });
} finally {
  await browser.close();
  server.close();
}
