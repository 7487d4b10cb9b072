// Replays in the page: a match played to its end is kept; WATCH plays it and
// Escape leaves it with the result screen as it was; after a reload REPLAYS
// lists it; its download button hands over the bytes of a replay file, and
// OPEN FILE plays those bytes again, while a damaged copy is refused with its
// reason on the list. Called by browser-test.mjs with its own helpers.
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { until } from './until.mjs';

const viewer = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._zk_web_viewer())));
const said = async (page) => {
  const layout = await page.evaluate(() => JSON.parse(UTF8ToString(Module._zk_web_layout())));
  return layout ? layout.texts.some((t) => /Message$/.test(t.name)) : false;
};

export async function replayChecks({ open, toMenu, playToResult, waitFor, waitForRect, rect, center, check, sleep,
  figures }) {
  const start = Date.now();
  const folder = mkdtempSync(join(tmpdir(), 'zembrak-replays-'));
  const page = await open('the replays tab');
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  try {
    const click = async (name, timeoutMs = 5000) => {
      const r = await waitForRect(page, name, timeoutMs);
      if (r) await page.mouse.click(center(r).x, center(r).y);
      return r;
    };
    await waitFor(page, (s) => s.time > 0.2, 15000, 'the replays tab');
    if (!check(await toMenu(page), 'replays: the menu comes up')) return;
    if (!(await click('PlayButton'))) return;
    const over = await playToResult(page, Date.now() + 30000);
    if (!check(over !== null, 'replays: a match played to its end')) return;

    // WATCH plays the match from its start; Escape leaves the result screen as it was.
    // The result panel comes in with a slide, an advert may come over it: WATCH is pressed once they are done.
    let playing = null;
    for (let i = 0; i < 3 && !playing; i++) {
      await sleep(600);
      const advert = await rect(page, 'AdCloseButton');
      if (advert) {
        await page.mouse.click(center(advert).x, center(advert).y);
        await sleep(300);
      }
      if (!(await click('WatchButton'))) break;
      playing = await until(async () => {
        const v = await viewer(page);
        return v && v.frame > v.matchStart + 30 ? v : null;
      }, 2000, sleep);
    }
    check(playing, 'replays: WATCH on the result screen plays the match',
      playing ? JSON.stringify(playing) : JSON.stringify({ watch: await rect(page, 'WatchButton'),
        covered: ((await page.evaluate(() => JSON.parse(UTF8ToString(Module._zk_web_layout())))) || { issues: [] })
          .issues.filter((x) => /Watch/.test(x.name)), logs: logs.filter((l) => /replay|watch|advert/i.test(l)).slice(-4) }));
    await page.keyboard.press('Escape');
    const back = await until(async () => ((await viewer(page)) === null ? 1 : null), 3000, sleep);
    const result = back && (await waitFor(page, (s) => s.screens.includes('gameOverCanvas'), 2000, 'the result'));
    check(result && result.coins === over.coins && result.FoodPoints === over.FoodPoints,
      'replays: Escape leaves the viewer for the result screen as it was',
      `${over.coins}/${over.FoodPoints} then ${result?.coins}/${result?.FoodPoints}`);

    // Kept through a reload.
    await sleep(500);
    await page.reload({ waitUntil: 'load' });
    await waitFor(page, (s) => s.time > 0.2, 15000, 'the reload');
    await toMenu(page);
    await click('ReplaysButton');
    const row = await waitForRect(page, 'ReplayPlay', 3000);
    check(row !== null, 'replays: REPLAYS lists the match after a reload');

    // The download button hands the file over.
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    await click('ReplaySave');
    const file = await until(() => readdirSync(folder).find((f) => f.endsWith('.zkr')), 5000, sleep);
    const bytes = file ? readFileSync(join(folder, file)) : null;
    check(file && /^zembrak-\d{8}-\d{6}(-\d+)?\.zkr$/.test(file) && bytes.length > 64,
      'replays: the download button saves the replay as a file', `${file} ${bytes?.length} bytes`);
    if (!bytes) return;

    // Those bytes, opened from the device, play; a damaged copy does not, and the list says why.
    const openFile = async (path) => {
      const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 5000 }), click('ReplaysOpenFile')]);
      await chooser.accept([path]);
    };
    await openFile(join(folder, file));
    const opened = await until(async () => {
      const v = await viewer(page);
      return v && v.frame > v.matchStart ? v : null;
    }, 5000, sleep);
    check(opened && opened.name === 'opened from a file', 'replays: OPEN FILE plays the downloaded file',
      JSON.stringify(opened));
    await page.keyboard.press('Escape');
    await until(async () => ((await viewer(page)) === null ? 1 : null), 3000, sleep);
    const damaged = Buffer.from(bytes);
    damaged[damaged.length >> 1] ^= 0x5a;
    writeFileSync(join(folder, 'damaged.zkr'), damaged);
    await openFile(join(folder, 'damaged.zkr'));
    const refused = await until(async () => ((await said(page)) ? 1 : null), 3000, sleep);
    const why = logs.find((l) => /damaged\.zkr does not play/.test(l));
    check(refused && why && (await viewer(page)) === null, 'replays: a damaged file is refused with its reason',
      why || '');
  } finally {
    await page.close();
    rmSync(folder, { recursive: true, force: true });
    figures.replaySeconds = Math.round((Date.now() - start) / 1000);
  }
}
