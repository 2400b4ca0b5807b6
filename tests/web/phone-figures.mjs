// Figures of the game on a phone, for docs/web.md (run by hand, not part of the suite):
//   node tests/web/phone-figures.mjs [OUT_DIR]
// The game's own work per frame (window.pellora.frameWork(): the wasm tick and the WebGL calls)
// on level 57 as it opens at 412x915, with chromium's CPU throttling off and at 4x, median and
// p95 of the last frames; and pictures of levels 1 and 57 on 412x915 and 360x640, both ways up.
import fs from 'node:fs';
import path from 'node:path';
import { BUILD_DIR, launch, openGame, query, serve } from './browser.mjs';

const out = path.resolve(process.argv[2] || 'build/web-figures');
fs.mkdirSync(out, { recursive: true });
const server = await serve(BUILD_DIR);
const browser = await launch();

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { frames: sorted.length, median: +at(0.5).toFixed(2), p95: +at(0.95).toFixed(2) };
}
const phone = (width, height, scale) => ({ viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true,
                                           isMobile: true });

const work = {};
for (const rate of [1, 4]) {
  const context = await browser.newContext(phone(412, 915, 2.6));
  const { page } = await openGame(context, server.url + '?level=57');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  // The opening frames, then a fresh window of them under the throttle.
  await page.waitForTimeout(3000);
  const before = (await page.evaluate(() => window.pellora.frameWork())).length;
  await page.waitForTimeout(6000);
  const all = await page.evaluate(() => window.pellora.frameWork());
  work['x' + rate] = stats(all.slice(Math.max(0, all.length - Math.max(30, all.length - before))));
  await context.close();
}

const cells = {};
for (const [w, h, scale] of [[412, 915, 2.6], [360, 640, 2]]) {
  for (const [name, vw, vh] of [['portrait', w, h], ['landscape', h, w]]) {
    for (const level of [1, 57]) {
      const context = await browser.newContext(phone(vw, vh, scale));
      const { page } = await openGame(context, server.url + '?level=' + level);
      await page.waitForTimeout(2500);
      const camera = await query(page, 'camera');
      cells[`level ${level} ${vw}x${vh}`] = camera;
      await page.screenshot({ path: path.join(out, `level${level}-${vw}x${vh}-${name}.png`) });
      await context.close();
    }
  }
}
console.log(JSON.stringify({ frameWorkLevel57Opening412x915: work, cameras: cells }, null, 1));
await browser.close();
server.stop();
