// The browser test's checks of the page as an installed, offline game on a
// phone: the server's compressed answers and 304s, the manifest, icons and
// favicon, the name typed through the page's own text box (with an input
// method too), the frame figures at 844x390 at 3x, and an offline reload
// after the first visit that plays. Run by browser-test.mjs with no other
// game tab open (one tab per profile plays).
import { request } from 'node:http';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

function get(url, headers = {}) {
  return new Promise((done, fail) => {
    const req = request(url, { headers }, (res) => {
      const parts = [];
      res.on('data', (p) => parts.push(p));
      res.on('end', () => done({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on('error', fail);
    req.end();
  });
}
const decoded = (r) => (r.headers['content-encoding'] === 'br' ? brotliDecompressSync(r.body)
  : r.headers['content-encoding'] === 'gzip' ? gunzipSync(r.body) : r.body);
// A PNG's width and height from its header; null when it is not a PNG.
function pngSize(body) {
  if (body.length < 24 || body.readUInt32BE(0) !== 0x89504e47) return null;
  return [body.readUInt32BE(16), body.readUInt32BE(20)];
}
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length - 1) * p))];
}
const center = (r) => ({ x: r.x + r.width / 2, y: r.y + r.height / 2 });

async function serverChecks({ url, pageDir, check }) {
  const wasm = readFileSync(join(pageDir, 'zembrak.wasm'));
  const codings = [['br, gzip, deflate', 'br'], ['gzip', 'gzip'], ['br;q=0, gzip', 'gzip'], ['', undefined]];
  let first = null;
  for (const [accept, expected] of codings) {
    const r = await get(`${url}zembrak.wasm`, accept ? { 'Accept-Encoding': accept } : {});
    const same = r.status === 200 && decoded(r).equals(wasm);
    check(same && r.headers['content-encoding'] === expected,
      `the wasm is served ${expected || 'uncompressed'} for Accept-Encoding "${accept}"`,
      `${r.status}, ${r.headers['content-encoding'] || 'identity'}, ${r.body.length} of ${wasm.length} bytes`);
    if (expected === 'br') first = r;
  }
  if (check(first && first.headers.etag && first.headers['last-modified'], 'the answers carry an ETag and Last-Modified')) {
    const again = await get(`${url}zembrak.wasm`, { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
    check(again.status === 304 && again.body.length === 0, 'a revalidation with the ETag gets a 304', `${again.status}`);
    const since = await get(`${url}zembrak.wasm`, { 'If-Modified-Since': first.headers['last-modified'] });
    check(since.status === 304, 'a revalidation with If-Modified-Since gets a 304', `${since.status}`);
    const other = await get(`${url}zembrak.wasm`, { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
    check(other.status === 200, 'the brotli tag does not validate the gzip answer', `${other.status}`);
  }

  const manifest = await get(`${url}manifest.webmanifest`);
  let parsed = null;
  try {
    parsed = JSON.parse(decoded(manifest).toString());
  } catch {
    parsed = null;
  }
  check(manifest.status === 200 && /application\/manifest\+json/.test(manifest.headers['content-type']) && parsed,
    'the web app manifest is served', `${manifest.status} ${manifest.headers['content-type']}`);
  const icons = parsed?.icons || [];
  const sizes = icons.map((i) => i.sizes);
  check(sizes.includes('192x192') && sizes.includes('512x512') && parsed.display && parsed.start_url,
    'the manifest makes the game installable (icons of 192 and 512, a display, a start)', sizes.join(' '));
  const wrong = [];
  for (const icon of icons) {
    const r = await get(new URL(icon.src, url).href);
    const [w, h] = pngSize(r.body) || [0, 0];
    if (r.status !== 200 || `${w}x${h}` !== icon.sizes) wrong.push(`${icon.src}: ${r.status}, ${w}x${h}`);
  }
  check(icons.length > 0 && wrong.length === 0, 'each of the manifest\'s icons is served as a PNG of its size',
    wrong.join('; ') || `${icons.length} icons`);
  const page = decoded(await get(url, { 'Accept-Encoding': 'gzip' })).toString();
  const favicon = /<link rel="icon"[^>]*href="([^"]+)"/.exec(page);
  const served = favicon && !favicon[1].startsWith('data:') ? await get(new URL(favicon[1], url).href) : null;
  check(served && served.status === 200 && pngSize(served.body), 'the page has a favicon', favicon ? favicon[1] : 'none');
}

// The phone's visit: typing, frames; then offline.
async function phoneChecks({ browser, url, check, state, rect, waitFor, waitForRect, sleep, figures, errors }) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  page.on('pageerror', (e) => errors.push(`phone: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error' || /Zembrak stopped/.test(m.text())) errors.push(`phone: ${m.text()}`);
  });
  const progress = [];
  await page.exposeFunction('zkProgressSeen', (t) => progress.push(t));
  await page.evaluateOnNewDocument(() => {
    new MutationObserver(() => {
      const s = document.getElementById('status');
      if (s) window.zkProgressSeen(s.textContent);
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  const toMenu = async () => {
    if (!(await waitFor(page, (s) => s.time > 0.2, 20000, 'the game on the phone'))) return null;
    const advert = await waitForRect(page, 'AdCloseButton', 15000);
    if (advert) await page.touchscreen.tap(center(advert).x, center(advert).y);
    return waitFor(page, (s) => s.screens.includes('mainMenuCanvas') && !s.screens.includes('loadingGUI'), 15000,
      'the menu on the phone');
  };
  await page.goto(url, { waitUntil: 'load' });
  const menu = await toMenu();
  check(menu !== null, 'the phone\'s visit comes to the menu');
  const shares = progress.map((t) => /(\d+)% \(([\d.]+) of ([\d.]+) MB\)/.exec(t)).filter(Boolean);
  const total = shares.length ? Number(shares[shares.length - 1][3]) : 0;
  // The loading line counts the wasm and the data together (about 4 MB), from a low share up to all of it.
  check(shares.length > 1 && total > 3.5 && Number(shares[0][1]) < 50 && shares.some((s) => s[1] === '100'),
    'the loading line counts the whole download', `${shares.length} steps, first ${shares[0]?.[0]}, last ${shares.at(-1)?.[0]}`);

  // The name: a tap on the field opens the page's text box over it, with the field's text.
  const field = menu && (await rect(page, 'nameField'));
  if (check(field !== null, 'the phone\'s menu has the name field')) {
    const before = menu.prefs.PlayerName || '';
    await page.touchscreen.tap(center(field).x, center(field).y);
    const box = await page.waitForFunction(() => {
      const e = document.getElementById('edit');
      return document.activeElement === e && e.value !== '' ? { value: e.value, rect: e.getBoundingClientRect().toJSON() } : null;
    }, { timeout: 3000 }).then((h) => h.jsonValue()).catch(() => null);
    const over = box && Math.abs(box.rect.x - field.x) < 2 && Math.abs(box.rect.width - field.width) < 2;
    check(box && over && box.value === before, 'a tap on the name field opens a text box over it with the name',
      box ? `${JSON.stringify(box.value)} at ${Math.round(box.rect.x)},${Math.round(box.rect.y)}` : 'no text box has the focus');
    // The field's rules: 16 characters, counted as code points, whatever the box was given.
    await page.evaluate(() => { const e = document.getElementById('edit'); e.select(); });
    await page.keyboard.press('Backspace');
    await page.keyboard.type('Ph ', { delay: 10 });
    const cdp = await page.createCDPSession();
    // An input method: a composition shown in the box, then its committed text.
    await cdp.send('Input.imeSetComposition', { text: 'にほ', selectionStart: 2, selectionEnd: 2 });
    await sleep(100);
    const composing = await page.evaluate(() => document.getElementById('edit').value);
    await cdp.send('Input.insertText', { text: '日本' });
    await page.keyboard.type('🐍 and more than fits', { delay: 10 });
    const kept = await page.evaluate(() => document.getElementById('edit').value);
    const name = [...'Ph 日本🐍 and more than fits'].slice(0, 16).join('');
    check(composing === 'Ph にほ' && kept === name, 'the box keeps the field\'s rules as typed, an input method\'s text committed',
      `${JSON.stringify(composing)} while composing, ${JSON.stringify(kept)} kept`);
    await page.keyboard.press('Enter');
    const stored = await waitFor(page, (s) => s.prefs.PlayerName === name, 3000, 'the name stored');
    const closed = await page.evaluate(() => getComputedStyle(document.getElementById('edit')).display === 'none');
    check(stored !== null && closed, 'Enter closes the box and stores the name', JSON.stringify(stored?.prefs.PlayerName));
  }

  // Frames at 844x390 at 3x, in a match.
  const play = menu && (await rect(page, 'PlayButton'));
  if (play) await page.touchscreen.tap(center(play).x, center(play).y);
  const match = play && (await waitFor(page, (s) => s.isPlayerActive === true, 10000, 'a match on the phone'));
  if (check(match, 'PLAY starts a match on the phone')) {
    // The page may step its pixel ratio down over the first seconds.
    await sleep(5000);
    const measured = await page.evaluate(() => new Promise((done) => {
      const times = [];
      const step = (t) => {
        times.push(t);
        if (times.length < 241) requestAnimationFrame(step);
        else done({ intervals: times.slice(1).map((v, i) => v - times[i]), width: canvas.width, height: canvas.height });
      };
      requestAnimationFrame(step);
    }));
    const costs = await page.evaluate(() => JSON.parse(UTF8ToString(Module._zk_web_frame_costs())).slice(-240));
    figures.phoneFrameIntervalMs = { median: percentile(measured.intervals, 0.5), p99: percentile(measured.intervals, 0.99) };
    figures.phoneFrameCostMs = { median: percentile(costs, 0.5), p99: percentile(costs, 0.99) };
    figures.phoneCanvas = `${measured.width}x${measured.height}`;
    const ratio = measured.width / phone.width;
    check(measured.width * measured.height <= 1.45e6 && ratio >= 1 && Math.abs(measured.height / phone.height - ratio) < 0.02,
      'the phone\'s canvas is drawn within its pixel budget, at one ratio both ways',
      `${figures.phoneCanvas}, ${ratio.toFixed(2)}x of 3x`);
  }

  // Offline: the first visit left a copy of this build; a reload without a network plays.
  const cached = await page.evaluate(async () => {
    // A page that registers no worker never gets one ready: 10 s at most.
    const ready = await Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 10000))]);
    if (!ready) return [];
    for (let i = 0; i < 100; i++) {
      const names = await caches.keys();
      const mine = names.find((n) => n === `zembrak-${Module.zkBuild}`);
      if (mine && (await (await caches.open(mine)).keys()).length >= 6) return names;
      await new Promise((r) => setTimeout(r, 100));
    }
    return caches.keys();
  });
  const build = await page.evaluate(() => Module.zkBuild);
  check(cached.length === 1 && cached[0] === `zembrak-${build}`, 'the first visit keeps one copy, named for its build',
    cached.join(', '));
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  const offline = await toMenu();
  const again = offline && (await rect(page, 'PlayButton'));
  if (again) await page.touchscreen.tap(center(again).x, center(again).y);
  const played = again && (await waitFor(page, (s) => s.isPlayerActive === true && s.player?.active, 10000,
    'a match offline'));
  check(played, 'an offline reload after the first visit plays', played ? `${played.population.length} snakes` : '');
  await page.setOfflineMode(false);
  await page.close();
}

// A new build replaces the offline copy: the page's copy served from a folder
// of its own (an origin of its own), then that folder's build renamed as a
// new build would be, and reloaded.
async function newBuildChecks({ browser, pageDir, check, waitFor, sleep, errors, serve }) {
  const dir = mkdtempSync(join(tmpdir(), 'zembrak-build-'));
  cpSync(pageDir, dir, { recursive: true });
  const server = await serve(dir, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const page = await browser.newPage();
  page.on('pageerror', (e) => errors.push(`new build: ${e.message}`));
  const copies = () => page.evaluate(() => caches.keys());
  const settle = async (name) => {
    for (let i = 0; i < 150; i++) {
      const names = await copies();
      if (names.length === 1 && names[0] === name) return names;
      await sleep(100);
    }
    return copies();
  };
  try {
    await page.goto(url, { waitUntil: 'load' });
    await waitFor(page, (s) => s.time > 0.2, 20000, 'the game from the copied folder');
    const old = await page.evaluate(() => Module.zkBuild);
    await settle(`zembrak-${old}`);
    const next = `${old.slice(0, -4)}beef`;
    for (const f of ['index.html', 'sw.js']) {
      writeFileSync(join(dir, f), readFileSync(join(dir, f), 'utf8').replaceAll(old, next));
    }
    // The reload finds the new worker; the one after plays the new build.
    await page.reload({ waitUntil: 'load' });
    const names = await settle(`zembrak-${next}`);
    await page.reload({ waitUntil: 'load' });
    await waitFor(page, (s) => s.time > 0.2, 20000, 'the new build');
    const now = await page.evaluate(() => Module.zkBuild);
    check(names.length === 1 && names[0] === `zembrak-${next}` && now === next,
      'a new build replaces the offline copy', `${old} became ${names.join(', ')}; the page is ${now}`);
  } finally {
    await page.close();
    server.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

export async function pwaChecks(context) {
  await serverChecks(context);
  await phoneChecks(context);
  await newBuildChecks(context);
}
