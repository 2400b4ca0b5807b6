// Figures and pictures of the browser build, for looking at by hand (not part of the suite):
//   node tests/web/figures.mjs [OUT_DIR]
// Prints the time from load to the first complete frame (fresh browser storage each time), the
// frame times while level 1 is played and won by touch at the fast speed, and saves screenshots
// of the menu, the level in portrait and in landscape, and the win screen in the phone viewport.
import fs from 'node:fs';
import path from 'node:path';
import { BUILD_DIR, PHONE, cssOf, launch, openGame, query, serve, touchDrag } from './browser.mjs';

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
await page.waitForTimeout(2500);
const size = await query(page, 'state');
await tapAt({ x: size.width / 2, y: size.height / 2 });
await page.waitForTimeout(300);

// The build that wins level 1 in the headless script, by touch.
const build = async (row, column) => {
  const from = await cssOf(page, await query(page, 'element:TowerButton1'));
  await touchDrag(page, from, async () => cssOf(page, await query(page, `cell:${row},${column}`)), 8);
};
await build(2, 5);
await build(4, 3);
await tap('SpeedButton');
for (const [row, column] of [[2, 9], [8, 11], [2, 3], [2, 11], [6, 9], [4, 9], [6, 3]]) {
  await page.waitForTimeout(3000);
  await build(row, column);
}
await page.waitForTimeout(1000);
await page.screenshot({ path: path.join(out, 'level-portrait.png') });
const busy = { intervals: stats(await page.evaluate(() => window.pellora.frameIntervals())),
               work: stats(await page.evaluate(() => window.pellora.frameWork())),
               state: await query(page, 'state') };

await page.setViewportSize({ width: PHONE.viewport.height, height: PHONE.viewport.width });
await page.waitForTimeout(1500);
await page.screenshot({ path: path.join(out, 'level-landscape.png') });
const landscape = await query(page, 'state');
await page.setViewportSize(PHONE.viewport);

let won = false;
try {
  await page.waitForFunction(() => window.pellora.query('state').win, null, { timeout: 120000, polling: 250 });
  won = true;
  await page.waitForTimeout(2500);
  await page.screenshot({ path: path.join(out, 'win-portrait.png') });
} catch {
  await page.screenshot({ path: path.join(out, 'no-win-portrait.png') });
}

const sizes = {};
for (const f of ['pellora3.wasm', 'pellora3.data', 'pellora3.js']) sizes[f] = fs.statSync(path.join(BUILD_DIR, f)).size;
console.log(JSON.stringify({ loadToFirstFrameMs: loads, busyLevel1: busy,
                             landscape: { width: landscape.width, height: landscape.height },
                             won, finalState: await query(page, 'state'), sizes, problems }, null, 1));
await browser.close();
server.stop();
