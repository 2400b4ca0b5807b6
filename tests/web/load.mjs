// How long a phone on a mobile link waits for the game, for looking at by hand (not part of the suite):
//   node tests/web/load.mjs [BUILD_DIR]
// For each link below, three fresh loads in the phone viewport: the time from the address to the
// first complete frame, and the bytes fetched by then and by ten seconds after it.
import path from 'node:path';
import { BUILD_DIR, PHONE, launch, serve } from './browser.mjs';

const dir = path.resolve(process.argv[2] || BUILD_DIR);
const LINKS = [
  { name: '4G, 9 Mbit/s, 60 ms', down: 9e6, latency: 60 },
  { name: '3G, 1.6 Mbit/s, 150 ms', down: 1.6e6, latency: 150 },
];

const server = await serve(dir);
const browser = await launch();
const results = [];
for (const link of LINKS) {
  const runs = [];
  for (let i = 0; i < 3; ++i) {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });  // a first visit
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: link.latency, downloadThroughput: link.down / 8, uploadThroughput: 1e6 / 8 });
    const started = Date.now();
    await page.goto(server.url);
    await page.waitForFunction(() => window.pellora && window.pellora.firstFrameMs !== null, null,
                               { timeout: 300000, polling: 100 });
    const firstFrame = Date.now() - started;
    await page.waitForTimeout(10000);
    // The page's own count of the files' bytes (as sent, compressed or not), the document's too.
    const bytes = await page.evaluate(() => {
      const at = Module.pelloraWeb.firstFrameAt;
      const all = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      const sum = (list) => list.reduce((n, e) => n + e.encodedBodySize, 0);
      return { byFirstFrame: sum(all.filter((e) => e.responseEnd <= at)), tenSecondsLater: sum(all) };
    });
    runs.push({ firstFrameMs: firstFrame, bytesByFirstFrame: bytes.byFirstFrame, bytesTenSecondsLater: bytes.tenSecondsLater });
    await context.close();
  }
  results.push({ link: link.name, runs });
}
console.log(JSON.stringify(results, null, 1));
await browser.close();
server.stop();
