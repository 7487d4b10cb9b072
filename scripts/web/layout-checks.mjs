// The layout on a phone, read from the game's own layout (zk_web_layout: every
// tap target and text in CSS pixels, and what the layout audit finds), not by
// eye: at 844x390 at 3x held sideways, every screen's tap targets at least 44
// CSS pixels on their short side, texts at least 12, no control over another,
// under something that takes its presses or cut by the screen's edge; at
// 390x844 upright, the notice to turn the phone.
// Called by browser-test.mjs: layoutChecks({ browser, url, check, figures }).

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const phone = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The screens, each opened from the one before by a tap on a named control, and the way back.
const tour = [
  { name: 'menu' },
  { name: 'characters', open: 'SkinsButton', back: 'CharactersBackButton' },
  { name: 'masks', open: 'MasksButton', back: 'MasksBackButton' },
  { name: 'colours', open: 'ColoursButton', back: 'ColoursBackButton' },
  { name: 'shop', open: 'ShopButton', back: 'ShopBackButton' },
  { name: 'settings: sounds', open: 'SettingsButton' },
  { name: 'settings: controls', open: 'ControlsTab' },
  { name: 'settings: more', open: 'MoreTab', back: 'SettingsCloseButton' },
  { name: 'wheel', open: 'WheelButton', back: 'CloseWheelButton' },
  { name: 'daily', open: 'DailyButton', back: 'CloseDailyButton' },
  { name: 'achievements', open: 'AchievementsButton', back: 'AchievementsBackButton' },
  { name: 'leaderboard', open: 'LeaderboardButton', back: 'LeaderboardBackButton' },
  { name: 'a match', open: 'PlayButton', back: 'inGameJoystickHomeButton', wait: 4000 },
  { name: 'a duel', open: 'DuelButton', wait: 7000 },
];

async function game(page, fn, arg) {
  return page.evaluate((f, a) => {
    if (typeof Module === 'undefined' || !Module.calledRun) return null;
    const text = a === undefined ? UTF8ToString(Module[f]()) : UTF8ToString(ccall(f.slice(1), 'number', ['string'], [a]));
    return JSON.parse(text);
  }, fn, arg);
}

// A finger's tap on the named control once it shows; false when it never does.
async function tap(page, name, ms) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) {
    const r = await game(page, '_zk_web_rect', name);
    if (r && r.width > 0) {
      await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
      return true;
    }
  }
  return false;
}

async function openPhone(browser, url, width, height) {
  // A profile of its own: the main test's tab holds this profile's game.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width, height, isLandscape: width > height, ...phone });
  await page.goto(url, { waitUntil: 'load' });
  return { context, page };
}

export { tour, tap, game };

export async function layoutChecks({ browser, url, check, figures }) {
  // Held sideways: every screen.
  {
    const { context, page } = await openPhone(browser, url, 844, 390);
    try {
      check(await tap(page, 'AdCloseButton', 20000), 'phone 844x390: the opening advert closes with a tap');
      await tap(page, 'AcceptTermsButton', 8000);
      await sleep(800);
      const smallest = {};
      for (const screen of tour) {
        if (screen.open && !check(await tap(page, screen.open, 5000), `phone 844x390: ${screen.open} opens ${screen.name}`)) continue;
        await sleep(screen.wait || 1200);
        // The way back shows once the screen is up.
        if (screen.back && !check(await game(page, '_zk_web_rect', screen.back), `phone 844x390 ${screen.name} is up`)) continue;
        const layout = await game(page, '_zk_web_layout');
        if (!check(layout && layout.compact, `phone 844x390 ${screen.name}: the compact layout`,
          `${layout?.screens?.join(' ')}; ${layout?.pixelRatio}x`)) continue;
        const least = layout.targets.reduce((m, t) => Math.min(m, t.rect.width, t.rect.height), Infinity);
        const tiniest = layout.texts.reduce((m, t) => Math.min(m, t.px), Infinity);
        smallest[screen.name] = Math.round(least);
        check(least >= 43.5, `phone 844x390 ${screen.name}: every tap target at least 44 CSS px`,
          `${layout.targets.length} targets, smallest ${least.toFixed(1)}`);
        check(tiniest >= 11.5, `phone 844x390 ${screen.name}: every text at least 12 CSS px`, `${tiniest.toFixed(1)}`);
        const issues = layout.issues.map((i) => `${i.kind} ${i.name}${i.other ? ` / ${i.other}` : ''}`);
        check(issues.length === 0, `phone 844x390 ${screen.name}: no control over another, covered or cut`,
          issues.slice(0, 4).join('; '));
        if (screen.back) {
          await tap(page, screen.back, 3000);
          await sleep(800);
          check(!(await game(page, '_zk_web_rect', screen.back)), `phone 844x390 ${screen.name}: ${screen.back} closes it`);
        }
      }
      figures.phoneSmallestTargetCss = smallest;
    } finally {
      await context.close();
    }
  }
  // Upright: the notice, over the whole page.
  {
    const { context, page } = await openPhone(browser, url, 390, 844);
    try {
      await sleep(1500);
      const notice = await page.evaluate(() => {
        const n = document.getElementById('turn');
        if (!n) return null;
        const r = n.getBoundingClientRect();
        return { shown: getComputedStyle(n).display !== 'none', width: r.width, height: r.height, text: n.textContent };
      });
      check(notice && notice.shown && notice.width >= 390 && notice.height >= 844 && /Turn your phone/.test(notice.text),
        'phone 390x844 upright: a full-screen notice to turn the phone', JSON.stringify(notice));
      // Turned, the notice goes and the game shows.
      await page.setViewport({ width: 844, height: 390, isLandscape: true, ...phone });
      await sleep(500);
      const gone = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display === 'none');
      check(gone, 'turned sideways, the notice goes');
    } finally {
      await context.close();
    }
  }
}
