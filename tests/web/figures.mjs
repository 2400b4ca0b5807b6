// Figures and pictures of the browser build, for looking at by hand (not part of the suite):
//   node tests/web/figures.mjs [OUT_DIR]
// Prints the time from load to the first complete frame (fresh browser storage each time), the
// frame times while level 1 is played and won by touch at the fast speed, and saves screenshots
// of the menu, the level in portrait and in landscape, and the win screen in the phone viewport, and
// of the level paused after the page was hidden, the smaller phone's menu both ways and the notice
// of a browser that keeps nothing.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { BUILD_DIR, PHONE, SMALL_PHONE, cssOf, dismissTutorial, launch, openGame, query, serve, touchDrag } from './browser.mjs';

const out = path.resolve(process.argv[2] || 'build/web-figures');
fs.mkdirSync(out, { recursive: true });
const server = await serve(BUILD_DIR);
const browser = await launch();

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { frames: sorted.length, mean: +(sorted.reduce((a, b) => a + b, 0) / sorted.length).toFixed(2),
           median: +at(0.5).toFixed(2), p95: +at(0.95).toFixed(2) };
}

const loads = [];
for (let i = 0; i < 3; ++i) {
  const context = await browser.newContext(PHONE);
  const { page } = await openGame(context, server.url);
  loads.push(await page.evaluate(() => window.pellora.firstFrameMs));
  await context.close();
}

const context = await browser.newContext(PHONE);
const { page, problems } = await openGame(context, server.url);
await page.waitForTimeout(1500);
await page.screenshot({ path: path.join(out, 'menu-portrait.png') });

async function tapAt(point) {
  const css = await cssOf(page, point);
  await page.touchscreen.tap(css.x, css.y);
}
const tap = async (name) => tapAt(await query(page, 'element:' + name));
await tap('StartButton');
await page.waitForFunction(() => window.pellora.query('element:LevelButton1') !== null);
await tap('LevelButton1');
await page.waitForFunction(() => window.pellora.query('state').scene === 1);
await dismissTutorial(page, 1);

// The build that wins level 1 in the headless script, by touch.
const build = async (row, column) => {
  const button = await query(page, 'element:TowerButton1');
  if (!button) {
    console.error(`no tower button for [${row}, ${column}]: ${JSON.stringify(await query(page, 'state'))}`);
    return;
  }
  const from = await cssOf(page, button);
  await touchDrag(page, from, async () => cssOf(page, await query(page, `cell:${row},${column}`)), 8);
};
await build(2, 5);
await build(4, 3);
await tap('SpeedButton');
let landscape = null;
let busy = null;
const cells = [[2, 9], [8, 11], [2, 3], [2, 11], [6, 9], [4, 9], [6, 3]];
for (let k = 0; k < cells.length; ++k) {
  await page.waitForTimeout(3000);
  if ((await query(page, 'state')).win) break;
  await build(...cells[k]);
  if (k === 3) {
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(out, 'level-portrait.png') });
    // The last 600 frames: the level played with its waves coming, towers firing.
    busy = { intervals: stats(await page.evaluate(() => window.pellora.frameIntervals())),
             work: stats(await page.evaluate(() => window.pellora.frameWork())),
             state: await query(page, 'state') };
    await page.setViewportSize({ width: PHONE.viewport.height, height: PHONE.viewport.width });
    await page.waitForTimeout(1500);
    await page.screenshot({ path: path.join(out, 'level-landscape.png') });
    landscape = await query(page, 'state');
    await page.setViewportSize(PHONE.viewport);
    // Away from the page and back: the level waits on its pause panel.
    for (const hidden of [true, false]) {
      await page.evaluate((h) => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await page.waitForTimeout(700);
    }
    await page.screenshot({ path: path.join(out, 'paused-after-hidden-portrait.png') });
    await tap('ResumeButton');
  }
}

let won = false;
try {
  await page.waitForFunction(() => window.pellora.query('state').win, null, { timeout: 120000, polling: 250 });
  won = true;
  await page.waitForTimeout(2500);
  await page.screenshot({ path: path.join(out, 'win-portrait.png') });
} catch {
  await page.screenshot({ path: path.join(out, 'no-win-portrait.png') });
}

// Level 57 as it opens on a 1280x720 picture: the frame the desktop's drawing benchmark draws.
const wide = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
const opened = await openGame(wide, server.url + '?level=57');
await opened.page.waitForTimeout(4000);
const level57 = { intervals: stats(await opened.page.evaluate(() => window.pellora.frameIntervals())),
                  work: stats(await opened.page.evaluate(() => window.pellora.frameWork())) };
await opened.page.screenshot({ path: path.join(out, 'level57-1280x720.png') });
await wide.close();

// The smaller, denser phone upright and turned, and a browser that keeps nothing (its notice).
for (const [name, viewport, init] of [
  ['small-menu-portrait', SMALL_PHONE.viewport, null],
  ['small-menu-landscape', { width: SMALL_PHONE.viewport.height, height: SMALL_PHONE.viewport.width }, null],
  ['no-storage-portrait', SMALL_PHONE.viewport, () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); }],
]) {
  const small = await browser.newContext({ ...SMALL_PHONE, viewport });
  if (init) await small.addInitScript(init);
  const shown = await openGame(small, server.url);
  await shown.page.waitForTimeout(1500);
  await shown.page.screenshot({ path: path.join(out, name + '.png') });
  await small.close();
}

const sizes = {};
for (const f of ['pellora3.wasm', 'pellora3.data', 'pellora3.js', ...fs.readdirSync(path.join(BUILD_DIR, 'sounds')).map((m) => 'sounds/' + m)]) {
  const bytes = fs.readFileSync(path.join(BUILD_DIR, f));
  sizes[f] = { bytes: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
}
console.log(JSON.stringify({ loadToFirstFrameMs: loads, busyLevel1: busy, level57,
                             landscape: { width: landscape.width, height: landscape.height },
                             won, finalState: await query(page, 'state'), sizes, problems,
                             glyphCacheResets: await page.evaluate(() => Module.pelloraWeb.glyphResets || 0) }, null, 1));
await browser.close();
server.stop();
