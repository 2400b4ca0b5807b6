// The browser build in headless chromium as a phone: a 412x915 viewport at a device scale of 2.6,
// touch only. Everything the player does here goes through real touch events on the canvas.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { BUILD_DIR, PHONE, SMALL_PHONE, cssOf, dismissTutorial, launch, launchKeeping, openGame, query, serve,
         serveWithoutCacheHeaders, touchDrag, twoFingers, wobblyTap } from './browser.mjs';

let server;
let browser;
let context;
let game;  // { page, problems }

async function tapElement(page, name) {
  const at = await query(page, 'element:' + name);
  assert.ok(at, `"${name}" is on the screen`);
  const css = await cssOf(page, at);
  await page.touchscreen.tap(css.x, css.y);
}

async function waitForState(page, check, what, arg = null, timeout = 20000) {
  try {
    await page.waitForFunction(check, arg, { timeout, polling: 100 });
  } catch {
    assert.fail(`${what}; the game's state: ${JSON.stringify(await query(page, 'state'))}`);
  }
}

// A fresh browser profile as that phone, with an optional script run before the page's own.
async function freshGame(phone, init = null) {
  const context = await browser.newContext(phone);
  if (init) await context.addInitScript(init);
  return { context, ...(await openGame(context, server.url)) };
}

async function openLevel1(page) {
  await tapElement(page, 'StartButton');
  await waitForState(page, () => window.pellora.query('element:LevelButton1') !== null, 'the level list opens');
  await tapElement(page, 'LevelButton1');
  await waitForState(page, () => window.pellora.query('state').scene === 1, 'level 1 opens');
  await dismissTutorial(page, 1);
}

// The page told it is hidden or shown, as the browser does on a tab switch or the screen going off.
async function setHidden(page, hidden, event = 'visibilitychange') {
  await page.evaluate(({ hidden, event }) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    if (event === 'pagehide') window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: true }));
    else document.dispatchEvent(new Event('visibilitychange'));
  }, { hidden, event });
}

// Game seconds that pass in a while of real time.
async function gameSecondsIn(page, ms) {
  const before = (await query(page, 'state')).time;
  await page.waitForTimeout(ms);
  return (await query(page, 'state')).time - before;
}

// The stored files are copied to IndexedDB in the background; a reload waits for that.
async function settled(page) {
  await page.waitForFunction(() => !window.pellora.syncPending(), null, { timeout: 10000 });
}

before(async () => {
  server = await serve(BUILD_DIR);
  browser = await launch();
  context = await browser.newContext(PHONE);
  game = await openGame(context, server.url);
});

after(async () => {
  await browser?.close();
  server?.stop();
});

test('the menu appears on a canvas of the phone\'s device pixels', async () => {
  const { page } = game;
  const state = await query(page, 'state');
  assert.equal(state.scene, 0);
  assert.deepEqual([state.width, state.height], [Math.round(412 * 2.6), Math.round(915 * 2.6)]);
  assert.ok(await query(page, 'element:StartButton'));
  assert.equal(await page.isVisible('#cover'), false, 'the loading screen is gone');
});

test('the first touch unlocks the sound', async () => {
  const { page } = game;
  assert.equal((await page.evaluate(() => window.pellora.sound())).state, 'none', 'no sound before a touch');
  const version = await cssOf(page, await query(page, 'element:VersionText'));
  await page.touchscreen.tap(version.x, version.y);
  await page.waitForFunction(() => window.pellora.sound().state === 'running', null, { timeout: 5000 });
});

test('a touch on Play and on level 1 opens the level', async () => {
  const { page } = game;
  await tapElement(page, 'StartButton');
  await waitForState(page, () => window.pellora.query('element:LevelButton1') !== null, 'the level list opens');
  await tapElement(page, 'LevelButton1');
  await waitForState(page, () => window.pellora.query('state').scene === 1, 'level 1 opens');
  const state = await query(page, 'state');
  assert.equal(state.level, 1);
  assert.equal(state.wave, 0);
  // The taps' clicks and the level's music, now that sound is unlocked.
  await page.waitForFunction(() => window.pellora.sound().started > 0, null, { timeout: 10000 });
});

test('dragging the first tower onto a plot costs 50 gold and starts the first wave', async () => {
  const { page } = game;
  await dismissTutorial(page, 1);
  const gold = (await query(page, 'state')).gold;
  const from = await cssOf(page, await query(page, 'element:TowerButton1'));
  await touchDrag(page, from, async () => cssOf(page, await query(page, 'cell:2,5')));
  await waitForState(page, () => window.pellora.query('state').wave >= 1, 'the first wave starts');
  const state = await query(page, 'state');
  assert.equal(state.gold, gold - 50);
  // Let go where the finger offset puts the tower on that cell, it stands there.
  assert.deepEqual(state.towers, [[2, 5]]);
});

test('a pinch zooms the field and two fingers pan it, without zooming the page or building', async () => {
  const { page } = game;
  const { viewport } = PHONE;
  const middle = { x: viewport.width / 2, y: viewport.height / 2 };
  const before = await query(page, 'camera');
  await twoFingers(page, { x: middle.x - 30, y: middle.y }, { x: middle.x + 30, y: middle.y }, { x: -80, y: 0 }, { x: 80, y: 0 });
  const zoomed = await query(page, 'camera');
  // As far as the close-up a small level allows (a cell a sixth of the short side).
  assert.ok(zoomed.size < before.size * 0.8, `fingers apart zoom in: ${before.size} -> ${zoomed.size}`);
  await twoFingers(page, { x: middle.x - 60, y: middle.y }, { x: middle.x + 60, y: middle.y }, { x: 50, y: 70 }, { x: 50, y: 70 });
  const panned = await query(page, 'camera');
  // The camera moved against the fingers on the screen (left and up), whichever way the view is turned.
  const turn = -panned.rotation * Math.PI / 180;
  const [dx, dy] = [panned.x - zoomed.x, panned.y - zoomed.y];
  const onScreen = { x: dx * Math.cos(turn) - dy * Math.sin(turn), y: dx * Math.sin(turn) + dy * Math.cos(turn) };
  assert.ok(onScreen.x < 0 && onScreen.y > 0, `the field follows the fingers: ${JSON.stringify([zoomed, panned])}`);
  assert.equal(await page.evaluate(() => window.visualViewport.scale), 1, 'the page itself is not zoomed');
  assert.deepEqual((await query(page, 'state')).towers, [[2, 5]], 'no tower built by the gestures');
});

test('a hidden page pauses the level, stops the sound and stores the files; shown again it waits paused', async () => {
  const { page } = game;
  const keptOn = (on) => page.waitForFunction((o) => Module.pelloraWeb.screenKeptOn() === o, on, { timeout: 5000 });
  for (const event of ['visibilitychange', 'pagehide']) {
    assert.equal((await query(page, 'state')).paused, false, `playing before the ${event}`);
    assert.equal((await page.evaluate(() => window.pellora.sound())).state, 'running');
    await keptOn(true);  // the screen stays on while the level runs
    const synced = await page.evaluate(() => Module.pelloraWeb.syncCount || 0);
    await setHidden(page, true, event);
    await waitForState(page, () => window.pellora.query('state').paused, `${event}: the level pauses`);
    await page.waitForFunction(() => window.pellora.sound().state === 'suspended', null, { timeout: 5000 });
    await page.waitForFunction((n) => (Module.pelloraWeb.syncCount || 0) > n, synced, { timeout: 5000 });
    await setHidden(page, false);
    await page.waitForFunction(() => window.pellora.sound().state === 'running', null, { timeout: 5000 });
    assert.equal(await gameSecondsIn(page, 600), 0, `${event}: back on the page, the level still waits`);
    await keptOn(false);  // paused, the phone may dim
    await tapElement(page, 'ResumeButton');
    await waitForState(page, () => !window.pellora.query('state').paused, `${event}: Resume goes on`);
    assert.ok(await gameSecondsIn(page, 600) > 0, `${event}: the level runs again`);
  }
});

test('a finger still down when the page goes away does not hold the game after it', async () => {
  const { page } = game;
  const field = await cssOf(page, await query(page, 'cell:6,6'));
  // Down on the field and never lifted: the page hears of no end, as when a phone switches app
  // under the finger and says nothing more.
  await page.evaluate(({ x, y }) => {
    const canvas = document.getElementById('canvas');
    const finger = new Touch({ identifier: 4242, target: canvas, clientX: x, clientY: y });
    canvas.dispatchEvent(new TouchEvent('touchstart', { touches: [finger], changedTouches: [finger], cancelable: true }));
  }, field);
  await page.waitForTimeout(100);
  await setHidden(page, true);
  await waitForState(page, () => window.pellora.query('state').paused, 'the level pauses');
  await setHidden(page, false);
  await tapElement(page, 'ResumeButton');
  await waitForState(page, () => !window.pellora.query('state').paused, 'a tap on Resume is taken');
  assert.deepEqual((await query(page, 'state')).towers, [[2, 5]]);
});

test('turning the phone reframes the game on the whole screen', async () => {
  const { page } = game;
  const turns = [
    { viewport: { width: 915, height: 412 } },
    { viewport: PHONE.viewport },
  ];
  for (const { viewport } of turns) {
    await page.setViewportSize(viewport);
    const size = [Math.round(viewport.width * 2.6), Math.round(viewport.height * 2.6)];
    await waitForState(page, (s) => {
      const state = window.pellora.query('state');
      return state.width === s[0] && state.height === s[1];
    }, `the game takes the ${viewport.width}x${viewport.height} screen`, size);
    for (const name of ['TowerButton1', 'PauseButton']) {
      const at = await query(page, 'element:' + name);
      assert.ok(at && at.x > 0 && at.x < size[0] && at.y > 0 && at.y < size[1], `${name} is on the screen: ${JSON.stringify(at)}`);
    }
  }
});

test('after a reload the stored progress is kept', async () => {
  const { page } = game;
  await settled(page);
  const stored = await query(page, 'prefs');
  assert.notDeepEqual(stored, {});
  await page.reload();
  await page.waitForFunction(() => window.pellora && window.pellora.firstFrameMs !== null, null, { timeout: 60000 });
  assert.deepEqual(await query(page, 'prefs'), stored);
});

test('a damaged progress file is kept aside and the game starts from defaults', async () => {
  const { page } = game;
  await page.evaluate(() => new Promise((resolve, reject) => {
    FS.writeFile('/data/prefs.json', '{"version": 1, "values": {"broken');
    FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }));
  const warnings = [];
  page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
  await page.reload();
  await page.waitForFunction(() => window.pellora && window.pellora.firstFrameMs !== null, null, { timeout: 60000 });
  assert.deepEqual(await query(page, 'prefs'), {});
  const files = await page.evaluate(() => FS.readdir('/data'));
  const aside = files.filter((f) => f.startsWith('prefs.json') && f !== 'prefs.json');
  assert.equal(aside.length, 1, `one damaged copy beside the store: ${files.join(', ')}`);
  const kept = await page.evaluate((name) => FS.readFile('/data/' + name, { encoding: 'utf8' }), aside[0]);
  assert.equal(kept, '{"version": 1, "values": {"broken');
  assert.ok(warnings.some((w) => w.includes('damaged')), 'the console says the file was damaged');
});

test('the console shows no error', () => {
  assert.deepEqual(game.problems, []);
});

test('a browser without WebAssembly or WebGL is told so plainly', async () => {
  const cases = [
    { lacking: 'WebAssembly', script: () => { delete window.WebAssembly; }, says: /cannot run WebAssembly/ },
    {
      lacking: 'WebGL',
      script: () => {
        const real = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return /webgl/.test(kind) ? null : real.call(this, kind, ...rest);
        };
      },
      says: /WebGL/,
    },
  ];
  for (const { lacking, script, says } of cases) {
    const lame = await browser.newContext(PHONE);
    await lame.addInitScript(script);
    const page = await lame.newPage();
    await page.goto(server.url);
    await page.waitForSelector('#cover.failed', { timeout: 5000 });
    assert.match(await page.textContent('#status'), says, `lacking ${lacking}`);
    assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'the program is not even fetched');
    await lame.close();
  }
});

test('once loaded the game starts without a network', async () => {
  const offline = await browser.newContext(PHONE);
  const { page } = await openGame(offline, server.url);
  const installed = await page.evaluate(() => Promise.race([
    navigator.serviceWorker.ready.then(() => true), new Promise((resolve) => setTimeout(() => resolve(false), 20000))]));
  assert.ok(installed, 'the offline worker is installed');
  await offline.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.pellora && window.pellora.firstFrameMs !== null, null, { timeout: 60000 });
  assert.equal((await query(page, 'state')).scene, 0);
  assert.ok(await page.evaluate(() => fetch('sounds/music_game.opus').then((r) => r.ok)), 'the sounds are kept too');
  await offline.close();
});

test('the back key on the main menu ends the game with a word on the page', async () => {
  const ended = await browser.newContext(PHONE);
  const { page, problems } = await openGame(ended, server.url);
  await page.keyboard.press('Escape');
  await page.waitForSelector('#cover.failed', { timeout: 10000 });
  assert.match(await page.textContent('#status'), /ended.*Reload/);
  assert.deepEqual(problems, []);
  await ended.close();
});

test('each phone, upright and turned, gets a canvas of its own pixels and a Play button for a finger', async () => {
  for (const phone of [PHONE, SMALL_PHONE]) {
    const { width, height } = phone.viewport;
    for (const viewport of [{ width, height }, { width: height, height: width }]) {
      const { context, page, problems } = await freshGame({ ...phone, viewport });
      const ratio = phone.deviceScaleFactor;
      const state = await query(page, 'state');
      const what = `${viewport.width}x${viewport.height} at ${ratio}`;
      assert.deepEqual([state.width, state.height], [Math.round(viewport.width * ratio), Math.round(viewport.height * ratio)], what);
      const play = await query(page, 'rect:StartButton');
      assert.ok(play.x >= 0 && play.y >= 0 && play.x + play.width <= state.width && play.y + play.height <= state.height,
                `${what}: Play is on the screen: ${JSON.stringify(play)}`);
      assert.ok(play.height / ratio >= 44 && play.width / ratio >= 44, `${what}: Play is finger-sized: ${JSON.stringify(play)}`);
      assert.deepEqual(problems, [], what);
      await context.close();
    }
  }
});

test('a tap whose finger wobbles a little still presses the button', async () => {
  for (const wobble of [{ x: 2, y: -1 }, { x: -2.4, y: 3.2 }]) {
    const { context, page } = await freshGame(SMALL_PHONE);
    const tap = async (name) => wobblyTap(page, await cssOf(page, await query(page, 'element:' + name)), wobble.x, wobble.y);
    await tap('StartButton');
    await waitForState(page, () => window.pellora.query('element:LevelButton1') !== null, `wobble ${JSON.stringify(wobble)}: the level list opens`);
    await page.waitForTimeout(800);  // the list slides in
    await tap('LevelButton1');
    await waitForState(page, () => window.pellora.query('state').scene === 1, `wobble ${JSON.stringify(wobble)}: level 1 opens`);
    await context.close();
  }
});

test('on the smaller phone turned sideways, a dragged tower lands on the plot above the finger', async () => {
  const { width, height } = SMALL_PHONE.viewport;
  const { context, page, problems } = await freshGame({ ...SMALL_PHONE, viewport: { width: height, height: width } });
  await openLevel1(page);
  const from = await cssOf(page, await query(page, 'element:TowerButton1'));
  await touchDrag(page, from, async () => cssOf(page, await query(page, 'cell:4,3')));
  await waitForState(page, () => window.pellora.query('state').towers.length === 1, 'the tower is built');
  assert.deepEqual((await query(page, 'state')).towers, [[4, 3]]);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the sounds are not in the first download: they come after the first frame and play their whole length', async () => {
  const cases = [
    { browser: 'decoding Opus', init: null, fetched: '.opus' },
    {
      browser: 'not decoding Opus',
      init: () => {
        const real = BaseAudioContext.prototype.decodeAudioData;
        BaseAudioContext.prototype.decodeAudioData = function (bytes, ...rest) {
          const magic = String.fromCharCode(...new Uint8Array(bytes, 0, 4));
          return magic === 'OggS' ? Promise.reject(new DOMException('no Opus here', 'EncodingError')) : real.call(this, bytes, ...rest);
        };
      },
      fetched: '.wav',
    },
  ];
  for (const { browser: kind, init, fetched } of cases) {
    const { context, page, problems } = await freshGame(PHONE, init);
    const packed = await page.evaluate(() => JSON.parse(FS.readFile('/generated/sounds/manifest.json', { encoding: 'utf8' })));
    const clips = Object.keys(packed);
    assert.ok(clips.includes('music_game') && clips.includes('click'), 'the sound list names the music and the effects');
    for (const clip of clips)
      assert.equal(await page.evaluate((c) => FS.analyzePath('/generated/sounds/' + c + '.wav').exists, clip), false, `${clip} is not packed`);
    await page.touchscreen.tap(10, 10);  // unlocks the sound
    await page.waitForFunction((names) => names.every((c) => c in window.pellora.sound().decoded), clips, { timeout: 20000 });
    const decoded = (await page.evaluate(() => window.pellora.sound())).decoded;
    for (const clip of clips)
      assert.ok(Math.abs(decoded[clip] - packed[clip]) < 0.03, `${kind}: ${clip} lasts ${decoded[clip]} s, made ${packed[clip]} s`);
    const requests = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => e.name.includes('/sounds/')).map((e) => ({ name: e.name, at: e.startTime })));
    const firstFrameAt = await page.evaluate(() => Module.pelloraWeb.firstFrameAt);
    for (const clip of clips)
      assert.ok(requests.some((r) => r.name.endsWith('/sounds/' + clip + fetched)), `${kind}: ${clip}${fetched} fetched`);
    for (const r of requests) assert.ok(r.at >= firstFrameAt, `${r.name} waits for the first frame`);
    assert.deepEqual(problems, [], kind);
    await context.close();
  }
});

test('going away while the game loads does it no harm, and the back gesture then leaves at once', async () => {
  for (const gesture of ['hide', 'back']) {
    const context = await browser.newContext(PHONE);
    let arrive;
    const held = new Promise((resolve) => { arrive = resolve; });
    await context.route('**/pellora3.data', async (route) => {
      await held;
      await route.continue();
    });
    const page = await context.newPage();
    const problems = [];
    page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
    page.on('pageerror', (e) => problems.push(String(e)));
    await page.goto(server.url + 'icon.svg');  // a page before the game, to go back to
    await page.goto(server.url);
    // The page's handlers are in place (they take the history entry) while the data is held back.
    await page.waitForFunction(() => history.state && history.state.pellora === 'back', null, { timeout: 20000 });
    if (gesture === 'hide') {
      await setHidden(page, true);
      await setHidden(page, true, 'pagehide');
      await setHidden(page, false);
      arrive();
      await page.waitForFunction(() => window.pellora.firstFrameMs !== null, null, { timeout: 60000 });
      await page.waitForTimeout(500);
      assert.equal((await query(page, 'state')).scene, 0);
      assert.equal(await page.isVisible('#cover'), false, 'the game is up, not ended');
    } else {
      await page.evaluate(() => history.back());
      await page.waitForURL(/icon\.svg$/, { timeout: 10000 });
      arrive();
    }
    assert.deepEqual(problems, [], gesture);
    await context.close();
  }
});

test('the back gesture pauses and resumes a level, and on the main menu leaves the page, after a reload too', async () => {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(server.url + 'icon.svg');  // a page before the game, to go back to
  await page.goto(server.url);
  await page.waitForFunction(() => window.pellora && window.pellora.firstFrameMs !== null, null, { timeout: 60000 });
  await openLevel1(page);
  const back = () => page.evaluate(() => history.back());
  for (const paused of [true, false, true]) {
    await back();
    await waitForState(page, (p) => window.pellora.query('state').paused === p, `back: paused ${paused}`, paused);
  }
  // Reloaded, the page opens on the main menu with the same two entries in the history.
  await page.reload();
  await page.waitForFunction(() => window.pellora && window.pellora.firstFrameMs !== null, null, { timeout: 60000 });
  await back();
  await page.waitForURL(/icon\.svg$/, { timeout: 10000 });
  await context.close();
});

test('a browser that keeps nothing still plays, and says so', async () => {
  const cases = [
    { storage: 'missing', init: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); } },
    {
      storage: 'refused',
      init: () => {
        IDBFactory.prototype.open = function () { throw new DOMException('storage is off', 'SecurityError'); };
      },
    },
  ];
  for (const { storage, init } of cases) {
    const { context, page, problems } = await freshGame(PHONE, init);
    assert.equal((await query(page, 'state')).scene, 0, `${storage}: the menu is up`);
    assert.ok(await page.isVisible('#notice'), `${storage}: a notice is shown`);
    assert.match(await page.textContent('#notice'), /progress is lost when the page closes/);
    await tapElement(page, 'StartButton');
    await waitForState(page, () => window.pellora.query('element:LevelButton1') !== null, `${storage}: the game goes on`);
    assert.deepEqual(problems, [], storage);
    await context.close();
  }
});

test('the manifest makes a full-screen app with icons that load at their sizes', async () => {
  const manifest = await (await fetch(server.url + 'manifest.webmanifest')).json();
  assert.equal(manifest.display, 'fullscreen');
  const scope = new URL(manifest.scope, server.url).href;
  assert.ok(new URL(manifest.start_url, server.url).href.startsWith(scope), 'the start page is in the scope');
  const maskable = manifest.icons.find((i) => i.purpose.includes('maskable') && i.type === 'image/png');
  assert.ok(maskable, 'a PNG icon for masks');
  for (const icon of manifest.icons) {
    const response = await fetch(new URL(icon.src, server.url));
    assert.equal(response.status, 200, icon.src);
    const bytes = Buffer.from(await response.arrayBuffer());
    if (icon.type === 'image/png') {
      // A PNG's width and height are the first two fields of its header chunk.
      assert.equal(`${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`, icon.sizes, icon.src);
    } else {
      assert.match(bytes.toString('utf8'), /<svg/, icon.src);
    }
  }
});

test('the maskable icon draws nothing outside the circle a launcher may keep', async () => {
  const { page } = game;
  const outside = await page.evaluate(async () => {
    const image = new Image();
    image.src = 'icon-maskable.png';
    await image.decode();
    const size = image.naturalWidth;
    const c = document.createElement('canvas');
    c.width = c.height = size;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, size, size).data;
    const [r, gr, b] = [pixels[0], pixels[1], pixels[2]];  // the background, in a corner
    let off = 0;
    for (let y = 0; y < size; ++y)
      for (let x = 0; x < size; ++x) {
        // The safe zone: a circle of 40 % of the size about the centre.
        if (Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) <= 0.4 * size) continue;
        const i = 4 * (y * size + x);
        if (Math.abs(pixels[i] - r) + Math.abs(pixels[i + 1] - gr) + Math.abs(pixels[i + 2] - b) > 6) ++off;
      }
    return off;
  });
  assert.equal(outside, 0, 'pixels of the drawing outside the safe zone');
});

// --- the browser's own full screen, the share sheet ---

test('the full-screen setting enters the browser\'s full screen from the press and follows when the browser leaves it', async () => {
  const { context, page, problems } = await freshGame(PHONE);
  await tapElement(page, 'SettingsButton');
  await waitForState(page, () => window.pellora.query('element:FullScreenButton') !== null, 'the settings page opens');
  await tapElement(page, 'FullScreenButton');
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
  await waitForState(page, () => window.pellora.query('prefs').FullScreen === 1, 'the setting is on');
  // The browser leaves full screen by itself (the back gesture, the Escape key): the setting follows.
  await page.evaluate(() => document.exitFullscreen());
  await waitForState(page, () => window.pellora.query('prefs').FullScreen === 0, 'the setting follows the browser');
  // And the button turns it off as well as on.
  await tapElement(page, 'FullScreenButton');
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
  await tapElement(page, 'FullScreenButton');
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
  assert.equal((await query(page, 'prefs')).FullScreen, 0);
  assert.deepEqual(problems, []);
  await context.close();
});

test('share goes to the phone\'s share sheet where there is one, else to the clipboard, and says which', async () => {
  const cases = [
    {
      way: 'the share sheet',
      init: () => {
        window.sharedWith = [];
        navigator.share = (data) => {
          window.sharedWith.push(data);
          return Promise.resolve();
        };
      },
      says: /Link shared/,
    },
    { way: 'the clipboard', init: () => { delete Navigator.prototype.share; }, says: /Link copied/ },
  ];
  for (const { way, init, says } of cases) {
    const context = await browser.newContext(PHONE);
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(server.url).origin });
    await context.addInitScript(init);
    const { page, problems } = await openGame(context, server.url);
    await tapElement(page, 'ShareButton');
    await waitForState(page, () => window.pellora.query('element:ShareNotice') !== null, `${way}: a notice says so`);
    const notice = await page.evaluate(() => window.pellora.query('text:ShareNotice'));
    assert.match(String(notice), says, way);
    const text = way === 'the share sheet' ? await page.evaluate(() => window.sharedWith[0].text)
                                           : await page.evaluate(() => navigator.clipboard.readText());
    assert.match(text, /https?:\/\//, `${way}: the text holds the game's link`);
    assert.deepEqual(problems, [], way);
    await context.close();
  }
});

// --- storage that fails under the game ---

// The progress as IndexedDB holds it (what a reload would find), read on a connection of its own.
async function storedPrefs(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('/data');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve(null);
        return;
      }
      const get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/data/prefs.json');
      get.onsuccess = () => {
        db.close();
        resolve(get.result ? JSON.parse(new TextDecoder().decode(get.result.contents)).values : null);
      };
      get.onerror = () => {
        db.close();
        reject(get.error);
      };
    };
  }));
}

// A change the game stores at once: the sound switch on the main menu.
async function switchSound(page) {
  const before = JSON.stringify(await query(page, 'prefs'));
  await tapElement(page, 'SoundButton');
  await waitForState(page, (b) => JSON.stringify(window.pellora.query('prefs')) !== b, 'the sound switch is stored',
                     before);
}

const SAVE_FAILED = /Progress could not be saved/;

test('a save refused by the full quota is said once, keeps the last good copy and goes through at the next change', async () => {
  const profile = mkdtempSync(path.join(tmpdir(), 'pellora-quota-'));
  const origin = new URL(server.url).origin;
  try {
    // One day: progress stored.
    let phone = await launchKeeping(profile, PHONE);
    let { page } = await openGame(phone, server.url);
    await switchSound(page);
    await settled(page);
    const good = await storedPrefs(page);
    assert.deepEqual(good, await query(page, 'prefs'), 'a first save went through');
    await phone.close();

    // The next day the site's room is used up.
    phone = await launchKeeping(profile, PHONE);
    page = phone.pages()[0] || (await phone.newPage());
    const problems = [];
    page.on('pageerror', (e) => problems.push(String(e)));
    const cdp = await phone.newCDPSession(page);
    await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    await page.goto(server.url);
    await page.waitForFunction(() => window.pellora && window.pellora.firstFrameMs !== null, null, { timeout: 60000 });
    assert.deepEqual(await query(page, 'prefs'), good, 'read back');
    await switchSound(page);
    await settled(page);
    await switchSound(page);
    await switchSound(page);
    await settled(page);
    assert.ok(await page.evaluate(() => window.pellora.saveFailures()) >= 2, 'the saves were refused, and heard');
    const said = (await page.evaluate(() => window.pellora.notices)).filter((n) => SAVE_FAILED.test(n));
    assert.equal(said.length, 1, 'said once for the spell of failures');
    assert.match(said[0], /storage for this site is full/);
    assert.match(await page.textContent('#notice'), SAVE_FAILED);
    assert.deepEqual(await storedPrefs(page), good, 'the last good copy is still there');
    // Room again: the next change stores what the failed saves held back.
    await cdp.send('Storage.overrideQuotaForOrigin', { origin });
    await switchSound(page);
    await settled(page);
    assert.equal(await page.evaluate(() => window.pellora.saveFailing()), false);
    assert.deepEqual(await storedPrefs(page), await query(page, 'prefs'));
    assert.deepEqual(problems, []);
    await phone.close();
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
});

test('site data cleared during play: the next save stores everything again, and the page never blocks a delete', async () => {
  const { context, page, problems } = await freshGame(PHONE);
  await switchSound(page);
  await settled(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Storage.clearDataForOrigin', { origin: new URL(server.url).origin, storageTypes: 'indexeddb' });
  await switchSound(page);
  await settled(page);
  assert.deepEqual(await storedPrefs(page), await query(page, 'prefs'), 'stored again on a fresh connection');
  // The site's own delete (a settings page, another tab) goes through while the game is open.
  const deleted = await page.evaluate(() => new Promise((resolve) => {
    const request = indexedDB.deleteDatabase('/data');
    request.onsuccess = () => resolve('deleted');
    request.onerror = () => resolve('error');
    request.onblocked = () => setTimeout(() => resolve('blocked'), 3000);
  }));
  assert.equal(deleted, 'deleted');
  await switchSound(page);
  await settled(page);
  assert.deepEqual(await storedPrefs(page), await query(page, 'prefs'), 'and again after the delete');
  assert.equal((await page.evaluate(() => window.pellora.notices)).filter((n) => SAVE_FAILED.test(n)).length, 0,
               'nothing was lost, so nothing is said');
  assert.deepEqual(problems, []);
  await context.close();
});

// --- the offline copy ---

test('a second visit starts from the offline copy at once, from a host without cache headers and a stalled link', async () => {
  const host = await serveWithoutCacheHeaders(BUILD_DIR);
  const visitor = await browser.newContext(PHONE);
  try {
    const { page } = await openGame(visitor, host.url);
    const ready = await page.evaluate(() => Promise.race([
      navigator.serviceWorker.ready.then((r) => !!r.active),
      new Promise((resolve) => setTimeout(() => resolve(false), 30000))]));
    assert.ok(ready, 'the offline worker is installed');
    // Nothing the server sends from now on arrives: a start that asked the network first would
    // wait for ever.
    host.stall(true);
    const started = Date.now();
    await page.reload();
    await page.waitForFunction(() => window.pellora && window.pellora.firstFrameMs !== null, null, { timeout: 20000 });
    assert.ok(Date.now() - started < 20000);
    assert.equal((await query(page, 'state')).scene, 0, 'the menu is up');
    // And with no connection at all.
    host.stall(false);
    await visitor.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.pellora && window.pellora.firstFrameMs !== null, null, { timeout: 20000 });
    assert.ok(await page.evaluate(() => fetch('sounds/music_game.opus').then((r) => r.ok)), 'the sounds are kept too');
  } finally {
    await visitor.close();
    host.stop();
  }
});

test('graphics the browser takes away come back by themselves', async () => {
  const { context, page, problems } = await freshGame(PHONE);
  await page.waitForTimeout(500);
  const drawn = (await page.screenshot()).length;
  await page.evaluate(() => {
    window.lose = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    window.lose.loseContext();
  });
  await page.waitForSelector('#notice:not([hidden])', { timeout: 5000 });
  assert.match(await page.textContent('#notice'), /graphics were reset/);
  await page.evaluate(() => window.lose.restoreContext());
  await page.waitForFunction(() => Module.pelloraWeb.contextRestores === 1 && Module.pelloraWeb.atlasReady(), null, { timeout: 10000 });
  await page.waitForTimeout(500);
  // A blank canvas would pack into a small fraction of the menu's picture.
  const again = (await page.screenshot()).length;
  assert.ok(again > drawn * 0.6, `the menu is drawn again: ${again} bytes of picture, ${drawn} before`);
  await tapElement(page, 'StartButton');
  await waitForState(page, () => window.pellora.query('element:LevelButton1') !== null, 'the game goes on');
  assert.deepEqual(problems, []);
  await context.close();
});

test('a Japanese page draws its texts with the game\'s own cut font', async () => {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(server.url + '?lang=ja');
  await page.waitForFunction(() => window.pellora && window.pellora.firstFrameMs !== null, null, { timeout: 60000 });
  // The fonts come beside the program; the Japanese one holds the menu's own words.
  await page.waitForFunction(() => [...document.fonts].filter((f) => f.family.includes('Pellora CJK'))
                                                     .every((f) => f.status === 'loaded'), null, { timeout: 20000 });
  const families = await page.evaluate(() => [...document.fonts].map((f) => f.family.replaceAll('"', ''))
                                                                .filter((f) => f.startsWith('Pellora CJK')).sort());
  assert.deepEqual(families, ['Pellora CJK ja', 'Pellora CJK ko', 'Pellora CJK zh']);
  assert.ok(await page.evaluate(() => document.fonts.check('20px "Pellora CJK ja"', 'プレイ')));
  if (process.env.PELLORA_WEB_SHOTS) await page.screenshot({ path: process.env.PELLORA_WEB_SHOTS + '/menu-ja.png' });
  await context.close();
});

test('a gamepad walks the menu with its d-pad and presses Play with A', async () => {
  // A pad in the standard layout, held by the test: the page asks for it every frame.
  const pad = () => {
    window.testPad = { index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                       buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
    navigator.getGamepads = () => [window.testPad];
  };
  const { context, page, problems } = await freshGame(PHONE, pad);
  const press = async (n) => {
    await page.evaluate((i) => { window.testPad.buttons[i].pressed = true; }, n);
    await page.waitForTimeout(150);
    await page.evaluate((i) => { window.testPad.buttons[i].pressed = false; }, n);
    await page.waitForTimeout(150);
  };
  await press(12);  // up, from the middle of the screen onto Play
  await press(0);   // A
  await waitForState(page, () => window.pellora.query('element:LevelButton1') !== null, 'the level list opens');
  assert.deepEqual(problems, []);
  await context.close();
});
