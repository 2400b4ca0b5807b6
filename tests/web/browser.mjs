// The browser that the tests and the figures use: Debian's chromium, headless, drawing WebGL in
// software (SwiftShader), with the build served on a local port, and a phone's viewport with touch.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import net from 'node:net';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6, hasTouch: true, isMobile: true };
// A smaller phone with denser pixels.
export const SMALL_PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

async function freePort() {
  const server = net.createServer();
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address();
  server.close();
  return port;
}

// Serves dir on 127.0.0.1; resolves to { url, stop }.
export async function serve(dir) {
  const port = await freePort();
  const child = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, String(port)],
                      // Its log of every request goes nowhere: a pipe nobody reads fills up and stops the server.
                      { stdio: 'ignore' });
  // Never outlives this process, even when a script stops on an error.
  process.on('exit', () => child.kill());
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      const r = await fetch(url);
      if (r.ok) break;
    } catch { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  return { url, stop: () => child.kill() };
}

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.opus': 'audio/ogg', '.wav': 'audio/wav',
};

// Serves dir on 127.0.0.1 as a plain host does: no cache headers of any kind (no Cache-Control,
// Last-Modified or ETag), so the browser's own cache cannot help a second visit. stall(true) holds
// every later request unanswered, as a link too slow to matter. Resolves to { url, stall, stop }.
export async function serveWithoutCacheHeaders(dir) {
  const { createServer } = await import('node:http');
  const { readFile } = await import('node:fs/promises');
  let stalled = false;
  const held = [];
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    if (stalled) {
      held.push(res);
      return;
    }
    try {
      if (name.includes('..')) throw new Error('outside');
      const body = await readFile(path.join(dir, name));
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(name)] || 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    stall(on) {
      stalled = on;
      if (!on) for (const res of held.splice(0)) res.destroy();
    },
    stop() {
      for (const res of held.splice(0)) res.destroy();
      server.closeAllConnections();
      server.close();
    },
  };
}

function launchOptions() {
  const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return { executablePath: process.env.PELLORA_CHROMIUM || '/usr/bin/chromium', headless: true, args };
}

export async function launch() {
  return chromium.launch(launchOptions());
}

// A browser of its own whose profile (its storage) lives in dir and outlasts it: the next launch
// on dir is the same phone on a later day. Resolves to its one context, a phone of that kind.
export async function launchKeeping(dir, phone) {
  return chromium.launchPersistentContext(dir, { ...launchOptions(), ...phone });
}

export const BUILD_DIR = process.env.PELLORA_WEB_BUILD || path.resolve(import.meta.dirname, '../../build/web');

// A page of the game with its console and uncaught errors collected.
export async function openGame(context, url) {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('pageerror', (e) => problems.push(String(e)));
  await page.goto(url);
  await page.waitForFunction(() => window.pellora && window.pellora.firstFrameMs !== null, null, { timeout: 60000 });
  return { page, problems };
}

// Game screen pixels (y up from the bottom) to the page's CSS pixels.
export async function cssOf(page, point) {
  return page.evaluate(({ x, y }) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left + x * r.width / c.width, y: r.top + (c.height - y) * r.height / c.height };
  }, point);
}

// A touch that moves by (dx, dy) CSS pixels between going down and coming up, as a finger wobbles.
export async function wobblyTap(page, at, dx = 0, dy = 0) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
  await touch('touchStart', at);
  await page.waitForTimeout(50);
  await touch('touchMove', { x: at.x + dx, y: at.y + dy });
  await page.waitForTimeout(50);
  await touch('touchEnd', null);
  await cdp.detach();
}

// Two fingers moved together: from [a, b] to [a + da, b + db] in steps (CSS pixels).
export async function twoFingers(page, a, b, da, db, steps = 10) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, k) => cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: [{ x: a.x + da.x * k / steps, y: a.y + da.y * k / steps, id: 1 },
                  { x: b.x + db.x * k / steps, y: b.y + db.y * k / steps, id: 2 }],
  });
  await touch('touchStart', 0);
  for (let k = 1; k <= steps; ++k) {
    await page.waitForTimeout(40);
    await touch('touchMove', k);
  }
  await page.waitForTimeout(40);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

export async function query(page, what) {
  return page.evaluate((w) => window.pellora.query(w), what);
}

// Real touch events through the browser's input pipeline: a finger down at from, moved in steps
// towards target, lifted there. target() is asked again at every step, as the camera may scroll
// while something is dragged near the edge; before lifting, the finger waits until it holds still.
export async function touchDrag(page, from, target, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const move = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  await move('touchStart', from);
  await page.waitForTimeout(50);
  let to = await target();
  for (let i = 1; i <= steps; ++i) {
    to = await target();
    await move('touchMove', { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps });
    await page.waitForTimeout(30);
  }
  for (let i = 0; i < 20; ++i) {
    await page.waitForTimeout(50);
    const now = await target();
    if (Math.abs(now.x - to.x) < 0.5 && Math.abs(now.y - to.y) < 0.5) break;
    to = now;
    await move('touchMove', to);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// The first levels open under a tutorial overlay that a tap closes once it has been up for two
// seconds of game time; tapped until it is gone, however slowly the frames come.
export async function dismissTutorial(page, level) {
  const name = 'element:TutorialOverlay' + level;
  // It comes up a moment after the level.
  await page.waitForFunction((n) => window.pellora.query(n) !== null, name, { timeout: 20000, polling: 100 });
  for (let i = 0; i < 60 && (await query(page, name)); ++i) {
    await page.waitForTimeout(500);
    const state = await query(page, 'state');
    const middle = await cssOf(page, { x: state.width / 2, y: state.height / 2 });
    await page.touchscreen.tap(middle.x, middle.y);
  }
  if (await query(page, name)) throw new Error('the tutorial overlay does not close');
}
