// The browser build in headless chromium as a phone: a 412x915 viewport at a device scale of 2.6,
// touch only. Everything the player does here goes through real touch events on the canvas.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { BUILD_DIR, PHONE, cssOf, dismissTutorial, launch, openGame, query, serve, touchDrag } from './browser.mjs';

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
