// The browser test: serves the built page on 127.0.0.1, opens it in Debian's
// Chromium (headless, software WebGL) and plays it as a person would:
//   1. the loading screen, then the menu, are drawn (pixel checks on screenshots);
//   2. a name is typed, a mouse click on PLAY starts a match (read back
//      through the page's hook into the game's state, the script driver's dump);
//   3. a finger dragged on the joystick turns the snake, and keeps steering
//      while a second finger holds BOOST and lets go;
//   4. a reload keeps the coin balance and the stored name; a second tab opened
//      meanwhile was refused with a message and ran no game;
//   5. a tab that dies right after a daily claim, and one closed on the result
//      screen, find the claim and the result screen's coins on the next visit.
// Then it prints the figures: download sizes, time to the menu, frame times.
// Usage: node browser-test.mjs PAGE_DIR [--shot FILE] [--keep-profile DIR]
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';
import { serve } from './serve.mjs';
import { pwaChecks } from './pwa-checks.mjs';
import { fullscreenChecks } from './fullscreen.mjs';
import { layoutChecks } from './layout-checks.mjs';
import { replayChecks } from './replay-checks.mjs';

const args = process.argv.slice(2);
const pageDir = args[0];
const shotAt = args.indexOf('--shot') >= 0 ? args[args.indexOf('--shot') + 1] : null;
if (!pageDir) {
  console.error('usage: node browser-test.mjs PAGE_DIR [--shot FILE]');
  process.exit(64);
}
const chromium = process.env.ZEMBRAK_CHROMIUM || '/usr/bin/chromium';
const width = 1280;
const height = 720;
const typedName = 'Web Tester';

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
  if (ok) {
    passed++;
    console.log(`ok: ${what}${detail ? ` (${detail})` : ''}`);
  } else {
    failed++;
    console.log(`FAILED: ${what}${detail ? ` (${detail})` : ''}`);
  }
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The game's state, as the script driver's dump; null before the game runs.
async function state(page) {
  return page.evaluate(() =>
    typeof Module !== 'undefined' && Module.calledRun ? JSON.parse(UTF8ToString(Module._zk_web_state())) : null);
}
async function rect(page, name) {
  return page.evaluate((n) => {
    if (typeof Module === 'undefined' || !Module.calledRun) return null;
    const text = ccall('zk_web_rect', 'number', ['string'], [n]);
    return JSON.parse(UTF8ToString(text));
  }, name);
}
async function joystick(page) {
  return page.evaluate(() =>
    typeof Module !== 'undefined' && Module.calledRun ? JSON.parse(UTF8ToString(Module._zk_web_joystick())) : null);
}
// Polls until `test(state)` holds; the last state, or null on timeout.
async function waitFor(page, test, timeoutMs, what) {
  const end = Date.now() + timeoutMs;
  let s = null;
  while (Date.now() < end) {
    s = await state(page);
    if (s && test(s)) return s;
    await sleep(50);
  }
  console.log(`timed out after ${timeoutMs} ms waiting for ${what}; last state: ${JSON.stringify(s)?.slice(0, 400)}`);
  return null;
}
async function waitForRect(page, name, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const r = await rect(page, name);
    if (r && r.width > 0) return r;
    await sleep(50);
  }
  return null;
}
const center = (r) => ({ x: r.x + r.width / 2, y: r.y + r.height / 2 });

async function shot(page) {
  return PNG.sync.read(await page.screenshot({ type: 'png' }));
}
function pixel(png, x, y) {
  const i = (Math.round(y) * png.width + Math.round(x)) * 4;
  return [png.data[i], png.data[i + 1], png.data[i + 2]];
}
// Share of the area's pixels that pass `test`, sampled every 4 pixels.
function share(png, area, test) {
  let hit = 0;
  let all = 0;
  for (let y = Math.max(0, area.y); y < Math.min(png.height, area.y + area.height); y += 4) {
    for (let x = Math.max(0, area.x); x < Math.min(png.width, area.x + area.width); x += 4) {
      all++;
      if (test(pixel(png, x, y))) hit++;
    }
  }
  return all ? hit / all : 0;
}
function distinctColours(png) {
  const seen = new Set();
  for (let i = 0; i < png.data.length; i += 4 * 7) seen.add((png.data[i] << 16) | (png.data[i + 1] << 8) | png.data[i + 2]);
  return seen.size;
}
const luma = ([r, g, b]) => 0.299 * r + 0.587 * g + 0.114 * b;
const whole = { x: 0, y: 0, width, height };

// Yaw difference in degrees, in [0, 180].
const turn = (a, b) => Math.abs(((a - b + 540) % 360) - 180);

// Steers with a finger held on the joystick towards world point `to` from the head at `from`.
async function steer(finger, stick, from, to) {
  const dx = to[0] - from[0];
  const dz = to[2] - from[2];
  const length = Math.hypot(dx, dz) || 1;
  // The view looks straight down: world +x is the page's right, world +z its top.
  await finger.move(stick.x + (dx / length) * stick.radius * 0.9, stick.y - (dz / length) * stick.radius * 0.9);
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length - 1) * p))];
}

const server = await serve(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'zembrak-browser-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    `--window-size=${width},${height}`],
});
const figures = {};
try {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (process.env.ZEMBRAK_BROWSER_LOG) console.log(`page: ${m.text()}`);
    // The game's own log lines all come as plain console lines; errors of the page itself do not.
    if (m.type() === 'error' || /Zembrak stopped/.test(m.text())) errors.push(m.text());
  });

  // 1. Loading screen, then the menu.
  await page.goto(url, { waitUntil: 'load' });
  const loading = await waitFor(page, (s) => s.time > 0.5 && s.time < 3.0, 15000, 'the loading screen');
  if (check(loading !== null, 'the loading screen runs')) {
    const png = await shot(page);
    const colours = distinctColours(png);
    const bright = share(png, whole, (p) => luma(p) > 180);
    check(colours > 20 && bright > 0.002 && bright < 0.5, 'the loading screen is drawn',
      `${colours} colours, ${(bright * 100).toFixed(2)}% bright pixels`);
  }
  // The app-open advert comes over the end of the loading screen; the player closes it.
  const close = await waitForRect(page, 'AdCloseButton', 15000);
  let advertClosedAt = null;
  const sound = () => page.evaluate(() => {
    const sdl = typeof SDL2 !== 'undefined' ? SDL2 : Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
  });
  check((await sound()) === 'none', 'no sound before the first click', await sound());
  if (check(close !== null, 'the app-open advert shows its CLOSE button')) {
    await sleep(300);
    const c = center(close);
    await page.mouse.click(c.x, c.y);
    advertClosedAt = await page.evaluate(() => Math.round(performance.now()));
    await sleep(300);
    check((await sound()) === 'running', 'the first click starts the sound', await sound());
  }
  const menu = await waitFor(page, (s) => s.screens.includes('mainMenuCanvas') && !s.screens.includes('loadingGUI'),
    15000, 'the menu');
  check(menu !== null, 'the menu comes up', menu ? menu.screens.join(',') : '');
  // From the start of the page's navigation: the game started (data read in), the menu up.
  figures.startedMs = await page.evaluate(() => Math.round(Module.zkStartedAt));
  figures.menuMs = await page.evaluate(() => Math.round(performance.now()));
  figures.advertClosedMs = advertClosedAt;
  // 2a. A second tab on the same profile is told the game is open elsewhere,
  // and loads nothing that could write over this tab's saves.
  const second = await browser.newPage();
  second.on('pageerror', (e) => errors.push(`second tab: ${e.message}`));
  await second.goto(url, { waitUntil: 'load' });
  let refused = null;
  for (let i = 0; i < 100 && !refused; i++) {
    refused = await second.evaluate(() => (Module.zkElsewhere ? document.getElementById('status').textContent : null));
    if (!refused) await sleep(50);
  }
  check(refused !== null && /already open in another tab/.test(refused),
    'a second tab says the game is open in another tab', JSON.stringify(refused));
  const secondLoaded = await second.evaluate(() => ({
    script: document.querySelector('script[src="zembrak.js"]') !== null,
    run: !!Module.calledRun,
  }));
  check(!secondLoaded.script && !secondLoaded.run, 'the second tab runs no game', JSON.stringify(secondLoaded));
  // A tab in the background gets no animation frames: the first one plays on in front.
  await page.bringToFront();

  // The terms window comes over the menu until accepted.
  const accept = await waitForRect(page, 'AcceptTermsButton', 5000);
  if (accept) {
    const a = center(accept);
    await page.mouse.click(a.x, a.y);
    await sleep(200);
  }
  check(accept !== null && (await rect(page, 'AcceptTermsButton')) === null, 'ACCEPT closes the terms window');
  await sleep(300);
  const play = await rect(page, 'PlayButton');
  if (check(play !== null, 'the menu has a PLAY button')) {
    const png = await shot(page);
    if (shotAt) writeFileSync(shotAt, PNG.sync.write(png));
    const inner = { x: play.x + play.width * 0.15, y: play.y + play.height * 0.15, width: play.width * 0.7,
      height: play.height * 0.7 };
    const green = share(png, inner, ([r, g, b]) => g > r + 30 && g > b + 10);
    check(green > 0.4, 'the menu is drawn: PLAY is green where the game says it is', `${(green * 100).toFixed(0)}% green`);
    const title = await rect(page, 'Title');
    const white = title ? share(png, title, (p) => luma(p) > 200) : 0;
    check(white > 0.03, 'the menu is drawn: the title is there', `${(white * 100).toFixed(1)}% white`);
  }

  // 2. A name, then PLAY with the mouse.
  const field = await rect(page, 'nameField');
  if (check(field !== null, 'the menu has the name field')) {
    const f = center(field);
    await page.mouse.click(f.x, f.y);
    await sleep(100);
    await page.keyboard.type(typedName, { delay: 20 });
    await page.keyboard.press('Enter');
    await sleep(200);
  }
  if (play) {
    const p = center(play);
    await page.mouse.click(p.x, p.y);
  }
  const match = await waitFor(page, (s) => s.isPlayerActive === true && s.player && s.player.active && s.player.yaw !== null,
    10000, 'a match');
  check(match !== null, 'a click on PLAY starts a match');
  check(match !== null && match.prefs.PlayerName === typedName, 'the typed name is stored',
    match ? JSON.stringify(match.prefs.PlayerName) : '');

  // 3. A finger on the joystick turns the snake.
  let stick = null;
  for (let i = 0; i < 60 && !stick; i++) {
    stick = await joystick(page);
    if (!stick) await sleep(50);
  }
  if (check(stick !== null && match !== null, 'the joystick shows in the match')) {
    const before = (await state(page)).player.yaw;
    // Right (+x, yaw 90) unless already heading about there, then left.
    const goal = turn(before, 90) > 60 ? 90 : 270;
    const dx = (goal === 90 ? 1 : -1) * stick.radius * 0.9;
    // Each finger is a touch handle of its own: its moves and its lift carry its id alone.
    const drag = async (handle, fromX, toX) => {
      for (let i = 1; i <= 8; i++) {
        await handle.move(fromX + ((toX - fromX) * i) / 8, stick.y);
        await sleep(30);
      }
    };
    let thumb = await page.touchscreen.touchStart(stick.x, stick.y);
    await drag(thumb, stick.x, stick.x + dx);
    const turned = await waitFor(page, (s) => s.player && turn(s.player.yaw, goal) < 20, 5000, 'the snake to turn');
    check(turned !== null, `a drag on the joystick turns the snake (yaw ${before.toFixed(0)} towards ${goal})`,
      turned ? `yaw ${turned.player.yaw.toFixed(0)}` : '');
    // Letting go ends the first match's steering lesson; BOOST shows then.
    await thumb.end();
    const boost = await waitForRect(page, 'SpeedBtn', 3000);
    if (check(boost !== null, 'BOOST shows once the joystick is let go')) {
      // Two thumbs: one steers the other way while the other holds BOOST.
      const back = (goal + 180) % 360;
      thumb = await page.touchscreen.touchStart(stick.x, stick.y);
      const b = center(boost);
      const other = await page.touchscreen.touchStart(b.x, b.y);
      await drag(thumb, stick.x, stick.x - dx);
      const both = await waitFor(page, (t) => t.player && turn(t.player.yaw, back) < 20 && t.screens.includes('Speed'),
        5000, 'the snake to turn back while boosting');
      check(both !== null, 'one finger steers while another holds BOOST');
      // BOOST let go, the steering finger still down and moved on: it alone steers.
      await other.end();
      await drag(thumb, stick.x - dx, stick.x + dx);
      const after = await waitFor(page, (t) => t.player && turn(t.player.yaw, goal) < 20 && !t.screens.includes('Speed'),
        5000, 'the sprint to end and the snake to turn again');
      check(after !== null, 'letting go of BOOST ends the sprint and leaves the other finger steering');
    }
    await thumb.end();

    // Frame times during the match: the game's own cost per frame, and the page's frame interval.
    const intervals = await page.evaluate(() => new Promise((done) => {
      const times = [];
      const step = (t) => {
        times.push(t);
        if (times.length < 181) requestAnimationFrame(step);
        else done(times.slice(1).map((v, i) => v - times[i]));
      };
      requestAnimationFrame(step);
    }));
    const costs = await page.evaluate(() => JSON.parse(UTF8ToString(Module._zk_web_frame_costs())).slice(-180));
    figures.frameIntervalMs = { median: percentile(intervals, 0.5), p99: percentile(intervals, 0.99) };
    figures.frameCostMs = { median: percentile(costs, 0.5), p99: percentile(costs, 0.99) };
  }

  // Back to the menu: MENU shows 3 s into a match; leaving pays the pellets eaten as coins.
  const home = await waitForRect(page, 'inGameJoystickHomeButton', 5000);
  if (home) {
    const h = center(home);
    await page.mouse.click(h.x, h.y);
  }
  const left = await waitFor(page, (s) => s.isPlayerActive === false, 8000, 'the end of the match');
  check(left !== null, 'MENU leaves the match');

  // The second tab goes; this one's saves meanwhile are checked after the reload.
  await second.close();

  // 4. A reload keeps the coins and the name.
  await sleep(1500);  // the game's store is flushed within a second, then written back
  const kept = await state(page);
  const persisted = await page.evaluate(() => Module.zkPersisted || 0);
  check(persisted > 0, 'the saved data was written back to IndexedDB', `${persisted} write-backs`);
  await page.reload({ waitUntil: 'load' });
  const reloaded = await waitFor(page, (s) => s.time > 0.2, 15000, 'the game after the reload');
  if (check(reloaded !== null, 'the game starts again after a reload')) {
    check(reloaded.coins === kept.coins, 'a reload keeps the coin balance', `${kept.coins} before, ${reloaded.coins} after`);
    check(reloaded.prefs.PlayerName === typedName, 'a reload keeps the stored name', JSON.stringify(reloaded.prefs.PlayerName));
    check(reloaded.prefs.GDPR_Window === 1, 'a reload keeps the accepted terms');
    // Leaving the page is the desktop's quit: the reminder it schedules is kept too.
    const reminder = await page.evaluate(() => FS.analyzePath('/data/notifications.json').exists);
    check(reminder, 'leaving the page keeps the reminder set at quit (notifications.json)');
  }

  // 5. What the page shows as paid stays paid when the page goes without a word:
  // a tab closed on the result screen, and one that dies right after a daily
  // claim, find it on the next visit (paid once).
  const open = async (what) => {
    const next = await browser.newPage();
    await next.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true });
    next.on('pageerror', (e) => errors.push(`${what}: ${e.message}`));
    next.on('console', (m) => {
      if (m.type() === 'error' || /Zembrak stopped/.test(m.text())) errors.push(`${what}: ${m.text()}`);
    });
    await next.goto(url, { waitUntil: 'load' });
    return next;
  };
  const visit = async (what) => {
    const next = await open(what);
    return { page: next, started: await waitFor(next, (s) => s.time > 0.2, 15000, what) };
  };
  const toMenu = async (at) => {
    const advert = await waitForRect(at, 'AdCloseButton', 15000);
    if (advert) await at.mouse.click(center(advert).x, center(advert).y);
    return waitFor(at, (s) => s.screens.includes('mainMenuCanvas') && !s.screens.includes('loadingGUI'), 15000,
      'the menu');
  };
  // A renderer that crashes runs no pagehide: the tab is gone as a phone drops it.
  // The session is made beforehand, so the crash follows what it is meant to follow closely.
  const crash = async (at, cdp) => {
    const gone = new Promise((done) => { at.once('error', done); setTimeout(done, 3000); });
    cdp.send('Page.crash').catch(() => {});
    await gone;
    await at.close().catch(() => {});
  };
  const durableStart = Date.now();
  // A tab that waits while another plays takes over once that one is closed.
  const waiting = await open('the waiting tab');
  await sleep(500);
  check(await waiting.evaluate(() => !Module.calledRun && Module.zkElsewhere === true), 'another tab waits');
  await page.close();
  await waiting.bringToFront();
  let first = { page: waiting, started: await waitFor(waiting, (s) => s.time > 0.2, 15000, 'the waiting tab') };
  check(first.started !== null, 'the waiting tab plays once the other one is closed');
  let menuAgain = first.started && (await toMenu(first.page));
  const daily = menuAgain && (await waitForRect(first.page, 'DailyButton', 5000));
  if (check(daily, 'the menu has the daily rewards button')) {
    await first.page.mouse.click(center(daily).x, center(daily).y);
    const claim = await waitForRect(first.page, 'ClaimDayButton', 5000);
    const before = await state(first.page);
    const crasher = await first.page.createCDPSession();
    if (claim) await first.page.mouse.click(center(claim).x, center(claim).y);
    const claimed = await waitFor(first.page, (s) => s.coins > before.coins, 5000, 'the claim to pay');
    check(claimed !== null, 'a daily claim pays coins', claimed ? `${before.coins} to ${claimed.coins}` : '');
    await crash(first.page, crasher);
    first = await visit('the visit after the claim');
    const back = first.started;
    if (check(back !== null, 'the game starts again after the tab died')) {
      check(claimed && back.coins === claimed.coins, 'the claim\'s coins are kept',
        `${claimed?.coins} claimed, ${back.coins} now`);
      const day = 'DailyCalendar_LastClaimDay';
      check(claimed && back.prefs[day] !== undefined && back.prefs[day] === claimed.prefs[day],
        'the claim itself is kept', `${claimed?.prefs[day]} claimed, ${back.prefs[day]} now`);
    }
  }

  // Into a rival's body, for the result screen; a match that ends before a
  // pellet was eaten has no coins to show, and is played again.
  const playToResult = async (at, deadline) => {
    await waitFor(at, (s) => s.isPlayerActive === true && s.player?.position, 3000, 'the match');
    let stick = null;
    for (let i = 0; i < 60 && !stick; i++) {
      stick = await joystick(at);
      if (!stick) await sleep(50);
    }
    if (!stick) return null;
    const finger = await at.touchscreen.touchStart(stick.x, stick.y);
    let boost = null;
    let over = null;
    while (!over && Date.now() < deadline) {
      const s = await state(at);
      if (s.screens.includes('gameOverCanvas')) {
        over = s;
        break;
      }
      const head = s.player && s.player.position;
      const far = (p) => Math.hypot(p[0] - head[0], p[2] - head[2]);
      let aim = null;
      if (head && s.FoodPoints < 1) {
        // A pellet first, so that the result screen has coins to show.
        const pellets = await at.evaluate(() => JSON.parse(UTF8ToString(Module._zk_web_pellets())));
        const lying = pellets.filter((p) => !p.flying);
        if (lying.length > 0) aim = lying.reduce((a, b) => (far(b.position) < far(a.position) ? b : a)).position;
      } else if (head) {
        // Then, sprinting, into the middle of a long rival's body near by.
        const sprint = boost ? null : await rect(at, 'SpeedBtn');
        if (sprint) boost = await at.touchscreen.touchStart(center(sprint).x, center(sprint).y);
        const rivals = s.population.filter((r) => !r.player && !r.dying && r.position);
        const cost = (r) => far(r.position) - r.pieces * 0.3;
        const rival = rivals.length > 0 ? rivals.reduce((a, b) => (cost(b) < cost(a) ? b : a)) : null;
        if (rival) {
          const yaw = (rival.yaw * Math.PI) / 180;
          const back = Math.min(Math.max(rival.pieces * 0.35, 1.5), 8);
          aim = [rival.position[0] - Math.sin(yaw) * back, 0, rival.position[2] - Math.cos(yaw) * back];
        }
      }
      if (aim) await steer(finger, stick, head, aim);
      await sleep(100);
    }
    await finger.end().catch(() => {});
    if (boost) await boost.end().catch(() => {});
    return over;
  };
  menuAgain = first.started && (await toMenu(first.page));
  let button = menuAgain && (await waitForRect(first.page, 'PlayButton', 5000));
  check(button, 'the menu is back for another match');
  let result = null;
  const chaseUntil = Date.now() + 60000;
  while (button && Date.now() < chaseUntil && !(result && result.FoodPoints > 0)) {
    // The first moments of a screen may not take a click: again until the match starts.
    for (let i = 0; i < 4; i++) {
      await first.page.mouse.click(center(button).x, center(button).y);
      if (await waitFor(first.page, (s) => s.isPlayerActive === true, 2000, 'the next match')) break;
    }
    result = await playToResult(first.page, chaseUntil);
    button = result && result.FoodPoints === 0 ? await waitForRect(first.page, 'ReplayButton', 5000) : null;
  }
  if (check(result !== null, 'running into a rival ends the match on the result screen')) {
    check(result.FoodPoints > 0, 'the result screen shows coins to pay', `${result.FoodPoints} coins`);
    // A tab closed on the result screen: the coins were never collected there.
    await first.page.close();
    const after = await visit('the visit after the result screen');
    if (check(after.started !== null, 'the game starts again after the tab was closed on the result screen')) {
      // The arena pays what waited as it starts, under the loading screen: by the menu it is paid.
      const paid = await toMenu(after.page);
      check(paid && paid.coins === result.coins + result.FoodPoints, 'the next visit pays the result screen\'s coins',
        `${result.coins} + ${result.FoodPoints}, now ${paid?.coins}`);
      await after.page.reload({ waitUntil: 'load' });
      const again = (await waitFor(after.page, (s) => s.time > 0.2, 15000, 'the visit after that')) &&
        (await toMenu(after.page));
      check(again && paid && again.coins === paid.coins, 'and only once', `${again?.coins}`);
    }
    await after.page.close();
  } else {
    await first.page.close();
  }
  figures.durableSeconds = Math.round((Date.now() - durableStart) / 1000);
  await replayChecks({ open, toMenu, playToResult, waitFor, waitForRect, rect, center, check, sleep, figures });
  await pwaChecks({ browser, url, pageDir, serve, check, state, rect, waitFor, waitForRect, sleep, figures, errors });
  await fullscreenChecks({ browser, url, width, height, check, sleep });

  await layoutChecks({ browser, url, check, figures });
  check(errors.length === 0, 'no errors on the page', errors.slice(0, 3).join(' | '));
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

// The figures.
const files = readdirSync(pageDir).filter((f) => statSync(join(pageDir, f)).isFile());
let raw = 0;
let gz = 0;
for (const f of files) {
  const body = readFileSync(join(pageDir, f));
  raw += body.length;
  gz += gzipSync(body, { level: 9 }).length;
}
const wasm = readFileSync(join(pageDir, 'zembrak.wasm'));
figures.wasmBytes = wasm.length;
figures.wasmGzipBytes = gzipSync(wasm, { level: 9 }).length;
figures.totalBytes = raw;
figures.totalGzipBytes = gz;
console.log(`figures: ${JSON.stringify(figures)}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
