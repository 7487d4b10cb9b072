// The page's fullscreen and its missing QUIT: the menu offers no QUIT (the
// page cannot close itself) but a FULLSCREEN switch; F11 and the switch toggle
// document.fullscreenElement, the choice is stored as the page really is, and
// after a reload it comes back at the player's first click.
// Called by browser-test.mjs once its own pages are closed; a page of its own.
import { until } from './until.mjs';

async function gameState(page) {
  return page.evaluate(() =>
    typeof Module !== 'undefined' && Module.calledRun ? JSON.parse(UTF8ToString(Module._zk_web_state())) : null);
}
async function gameRect(page, name) {
  return page.evaluate((n) => {
    if (typeof Module === 'undefined' || !Module.calledRun) return null;
    return JSON.parse(UTF8ToString(ccall('zk_web_rect', 'number', ['string'], [n])));
  }, name);
}
const isFull = (page) => page.evaluate(() => document.fullscreenElement !== null);
const middle = (r) => ({ x: r.x + r.width / 2, y: r.y + r.height / 2 });

export async function fullscreenChecks({ browser, url, width, height, check, sleep }) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const logs = [];
  page.on('console', (m) => {
    logs.push(m.text());
    if (m.type() === 'error' || /Zembrak stopped/.test(m.text())) errors.push(m.text());
  });
  try {
    const toMenu = async () => {
      await until(async () => (await gameState(page))?.time > 0.2, 15000, sleep);
      const advert = await until(() => gameRect(page, 'AdCloseButton'), 15000, sleep);
      if (advert) {
        await sleep(300);
        await page.mouse.click(middle(advert).x, middle(advert).y);
      }
      return until(async () => {
        const s = await gameState(page);
        return s && s.screens.includes('mainMenuCanvas') && !s.screens.includes('loadingGUI') ? s : null;
      }, 15000, sleep);
    };
    await page.goto(url, { waitUntil: 'load' });
    const menu = await toMenu();
    if (!check(menu !== null, 'fullscreen: the menu comes up')) return;
    check(menu.prefs.PREFS_FULLSCREEN === undefined || menu.prefs.PREFS_FULLSCREEN === 0,
      'fullscreen: the page starts in a window', JSON.stringify(menu.prefs.PREFS_FULLSCREEN));
    // The menu shows no QUIT, and the question it opens is not there to open.
    const quit = [];
    for (const name of ['MenuQuitButton', 'QuitDialog', 'QuitButton']) {
      if (await page.evaluate((n) => UTF8ToString(ccall('zk_web_rect', 'number', ['string'], [n])) !== 'null', name)) {
        quit.push(name);
      }
    }
    check(quit.length === 0, 'the page offers no QUIT', quit.join(','));
    const button = await gameRect(page, 'MenuFullscreenButton');
    check(button !== null, 'the menu offers FULLSCREEN in the page');

    await page.keyboard.press('F11');
    const on = await until(() => isFull(page), 3000, sleep);
    check(on, 'F11 makes the page fullscreen (document.fullscreenElement)');
    const stored = await until(async () => (await gameState(page))?.prefs.PREFS_FULLSCREEN === 1, 2000, sleep);
    check(stored, 'fullscreen is stored');
    await page.keyboard.press('F11');
    const off = await until(async () => !(await isFull(page)), 3000, sleep);
    check(off, 'F11 again leaves fullscreen');
    const cleared = await until(async () => (await gameState(page))?.prefs.PREFS_FULLSCREEN === 0, 2000, sleep);
    check(cleared, 'leaving fullscreen is stored');

    if (button) {
      await page.mouse.click(middle(button).x, middle(button).y);
      check(await until(() => isFull(page), 3000, sleep), 'the FULLSCREEN button makes the page fullscreen');
      // Kept through the reload: the page starts in a window and goes fullscreen at the first click.
      await until(async () => (await gameState(page))?.prefs.PREFS_FULLSCREEN === 1, 2000, sleep);
      await sleep(1500);  // the store is written back within a second
      await page.reload({ waitUntil: 'load' });
      const again = await toMenu();  // the click that closes the advert is the first gesture
      check(again !== null && again.prefs.PREFS_FULLSCREEN === 1, 'a reload keeps the fullscreen choice',
        JSON.stringify(again?.prefs.PREFS_FULLSCREEN));
      check(await until(() => isFull(page), 3000, sleep), 'after a reload the first click brings fullscreen back');
    }
    // Asked without a gesture (an F11 made up by a script) the browser refuses:
    // logged, and the setting says what the page shows. The driver's own calls
    // count as gestures, so the key comes from a timer once their activation
    // has run out, and nothing is asked of the page meanwhile.
    if (await isFull(page)) await page.evaluate(() => document.exitFullscreen());
    await until(async () => (await gameState(page))?.prefs.PREFS_FULLSCREEN === 0, 2000, sleep);
    await page.evaluate(() => setTimeout(() => {
      const init = { key: 'F11', code: 'F11', keyCode: 122, which: 122, bubbles: true };
      window.dispatchEvent(new KeyboardEvent('keydown', init));
      window.dispatchEvent(new KeyboardEvent('keyup', init));
    }, 6500));
    await sleep(7500);
    const refusal = logs.find((l) => /refused/.test(l));
    check(refusal !== undefined && !(await isFull(page)), 'fullscreen asked without a gesture is refused and logged',
      refusal ?? logs.filter((l) => /Page:|fullscreen/i.test(l)).slice(-4).join(' | '));
    check((await gameState(page))?.prefs.PREFS_FULLSCREEN === 0, 'a refusal stores no fullscreen');
    check(errors.length === 0, 'fullscreen: no errors on the page', errors.slice(0, 3).join(' | '));
  } finally {
    await page.close();
  }
}
