// The page's half of the web backend (src/platform/web): WebGL drawing of the frame's batches, a
// glyph cache drawn with the canvas's own text, pointer, touch and key input, Web Audio, the
// canvas fitted to the screen at the device pixel ratio, and the data folder kept in IndexedDB.
// Packed in front of the program's own JS; the C++ side reaches it as Module.pelloraWeb.
(function () {
  'use strict';
  const web = {};
  Module.pelloraWeb = web;

  const DATA_DIR = '/data';
  const SOUNDS_DIR = '/generated/sounds/';
  // The sounds are not in the packed data, only their list: they come beside the program, encoded.
  const SOUNDS_URL = 'sounds/';
  // Chinese, Japanese and Korean letters come from the game's own fonts, cut at build time to the
  // characters its texts use and served beside the program; the Japanese one is asked first, so a
  // character the three share is drawn the Japanese way.
  const CJK_FONTS = ['ja', 'zh', 'ko'];
  const FONT = '"DejaVu Sans", "Roboto", "Helvetica Neue", Arial, ' +
               CJK_FONTS.map((code) => '"Pellora CJK ' + code + '"').join(', ') + ', sans-serif';
  const VERTEX_BYTES = 20;
  const MAX_PLAYS_PER_CLIP = 4;

  function reportError(text) {
    if (Module.pelloraReport) Module.pelloraReport(text);
    console.error(text);
  }

  // --- the log: the game's "error: " and "warning: " lines keep their weight in the console ---
  Module.print = (line) => console.log(line);
  Module.printErr = (line) => {
    if (line.startsWith('error: ')) console.error(line);
    else if (line.startsWith('warning: ')) console.warn(line);
    else console.log(line);
  };

  // --- the data folder: read back from IndexedDB before main runs ---
  let syncing = false;
  let syncAgain = false;
  let lasting = false;  // the data folder has IndexedDB behind it
  Module.preRun = (Module.preRun || []).concat(() => {
    FS.mkdir(DATA_DIR);
    addRunDependency('pellora-data');
    const readBack = (err) => {
      if (err) {
        web.storageMissing = String(err);
        console.warn('progress cannot be read back from this browser\'s storage: ' + err);
        if (Module.pelloraNotice) {
          Module.pelloraNotice('This browser does not let the game keep anything (its storage is switched off or ' +
                               'private). You can play, but progress is lost when the page closes.');
        }
      }
      closeReadBackConnection();
      removeRunDependency('pellora-data');
    };
    // Without IndexedDB (some private windows) the folder stays in memory: the emscripten file
    // system would stop the whole program at its first sync.
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      readBack(new Error('this browser has no IndexedDB'));
      return;
    }
    FS.mount(IDBFS, {}, DATA_DIR);
    lasting = true;
    try {
      FS.syncfs(true, readBack);
    } catch (e) {
      readBack(e);
    }
  });
  // Storing is the page's own, in the layout of emscripten's IndexedDB file system (whose read-back
  // at start finds the files), because that layer hears neither an aborted transaction (a full
  // quota: its callback never came and every later save was skipped) nor a connection the browser
  // closed (site data cleared: every later save failed). Here every ending of a save is heard: one
  // transaction holds the whole folder's changes, so a failed save leaves the last good copy as it
  // was; the failure is said once on the page and the next change tries again on a fresh
  // connection. The connection is let go when the page goes away or another page wants the
  // database deleted or upgraded, so it never blocks that.
  const DB_VERSION = 21;
  const DB_STORE = 'FILE_DATA';
  const SAVE_TIMEOUT_MS = 15000;
  let db = null;
  let storedStamps = new Map();  // path -> modification time of the copy in IndexedDB
  let saveFailing = false;
  web.saveFailures = 0;
  web.lastSaveError = null;

  function letGo(connection) {
    if (!connection) return;
    try {
      connection.close();
    } catch (e) {
      // already closed
    }
    if (db === connection) db = null;
    // Whatever it holds now is unknown: the next save writes every file.
    storedStamps = new Map();
  }
  function closeReadBackConnection() {
    // The read-back at start opened emscripten's own connection and keeps it: it is not needed
    // again, and an open connection blocks the site's data being deleted.
    if (typeof IDBFS !== 'undefined' && IDBFS.dbs && IDBFS.dbs[DATA_DIR]) {
      try {
        IDBFS.dbs[DATA_DIR].close();
      } catch (e) {
        // already closed
      }
      delete IDBFS.dbs[DATA_DIR];
    }
  }
  web.closeStorage = () => {
    closeReadBackConnection();
    letGo(db);
  };
  // The page goes away: the save under way finishes on its connection, then it is let go.
  let releaseAfterSave = false;
  web.releaseStorage = () => {
    if (syncing) releaseAfterSave = true;
    else web.closeStorage();
  };

  function openDb() {
    if (db) return Promise.resolve(db);
    return new Promise((resolve, reject) => {
      let request;
      try {
        request = indexedDB.open(DATA_DIR, DB_VERSION);
      } catch (e) {
        reject(e);
        return;
      }
      request.onupgradeneeded = () => {
        const opened = request.result;
        const store = opened.objectStoreNames.contains(DB_STORE) ? request.transaction.objectStore(DB_STORE)
                                                                  : opened.createObjectStore(DB_STORE);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => {
        const opened = request.result;
        opened.onversionchange = () => letGo(opened);
        opened.onclose = () => letGo(opened);
        db = opened;
        storedStamps = new Map();
        resolve(opened);
      };
      request.onerror = () => reject(request.error || new Error('the database could not be opened'));
      request.onblocked = () => reject(new Error('the database is held by another page of the game'));
    });
  }

  // Every file and folder under the data folder as IndexedDB keeps it.
  function localEntries() {
    const entries = new Map();
    const check = [DATA_DIR];
    while (check.length) {
      const dir = check.pop();
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        const stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
          check.push(path);
          entries.set(path, { timestamp: stat.mtime, mode: stat.mode });
        } else if (FS.isFile(stat.mode)) {
          entries.set(path, { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) });
        }
      }
    }
    return entries;
  }

  function storeOnce() {
    return openDb().then((opened) => new Promise((resolve, reject) => {
      const local = localEntries();
      let transaction;
      try {
        transaction = opened.transaction([DB_STORE], 'readwrite');
      } catch (e) {
        // A connection the browser is closing (the site's data cleared): a fresh one next time.
        letGo(opened);
        reject(e);
        return;
      }
      let settled = false;
      const finish = (err) => {
        if (settled) return;
        settled = true;
        clearTimeout(timer);
        if (err) reject(err);
        else resolve(local);
      };
      // Neither ending heard in time: called failed, and the connection is not trusted again.
      const timer = setTimeout(() => {
        letGo(opened);
        finish(new Error('the browser did not finish the save'));
      }, SAVE_TIMEOUT_MS);
      transaction.oncomplete = () => finish(null);
      transaction.onabort = () => finish(transaction.error || new Error('the save was called off'));
      transaction.onerror = () => {};  // the abort that follows says why
      const store = transaction.objectStore(DB_STORE);
      local.forEach((entry, path) => {
        const stored = storedStamps.get(path);
        if (stored === undefined || stored !== entry.timestamp.getTime()) store.put(entry, path);
      });
      const keys = store.getAllKeys();
      keys.onsuccess = () => {
        for (const key of keys.result) if (!local.has(key)) store.delete(key);
      };
    })).then((local) => {
      storedStamps = new Map();
      local.forEach((entry, path) => storedStamps.set(path, entry.timestamp.getTime()));
    });
  }

  web.syncFiles = () => {
    if (!lasting) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    const stored = (err) => {
      syncing = false;
      web.syncCount = (web.syncCount || 0) + 1;
      if (err) {
        web.saveFailures += 1;
        web.lastSaveError = err && err.name === 'QuotaExceededError' ? 'the browser\'s storage for this site is full'
                          : err && err.name ? err.name + (err.message ? ': ' + err.message : '') : String(err);
        // Said once a spell of failures, and not at all when the storage was missing from the start.
        if (!saveFailing && !web.storageMissing) {
          console.warn('progress could not be stored in this browser: ' + web.lastSaveError);
          if (Module.pelloraNotice) {
            Module.pelloraNotice('Progress could not be saved (' + web.lastSaveError + '). The game tries again ' +
                                 'at the next change; until then what you win is kept only while this page is open.');
          }
        }
        saveFailing = true;
      } else {
        saveFailing = false;
      }
      if (syncAgain) {
        syncAgain = false;
        web.syncFiles();
      } else if (releaseAfterSave) {
        releaseAfterSave = false;
        web.closeStorage();
      }
    };
    let attempt;
    try {
      attempt = storeOnce();
    } catch (e) {
      attempt = Promise.reject(e);
    }
    attempt.then(() => stored(null), stored);
  };
  web.saveFailing = () => saveFailing;
  web.syncPending = () => syncing || syncAgain;

  // --- the canvas, fitted to the window in CSS pixels and drawn at the device's own ---
  // It keeps clear of a notch, rounded corners and the home bar: the page's #safe box has the
  // browser's safe-area insets (the whole window where there are none).
  let canvas = null;
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const safe = document.getElementById('safe');
    const box = safe ? safe.getBoundingClientRect() : { left: 0, top: 0, width: window.innerWidth, height: window.innerHeight };
    const cssWidth = Math.max(1, box.width);
    const cssHeight = Math.max(1, box.height);
    canvas.style.left = box.left + 'px';
    canvas.style.top = box.top + 'px';
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    const w = Math.max(1, Math.round(cssWidth * ratio));
    const h = Math.max(1, Math.round(cssHeight * ratio));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
  }
  web.canvasWidth = () => canvas.width;
  web.canvasHeight = () => canvas.height;
  web.pixelRatio = () => window.devicePixelRatio || 1;
  // A CSS pixel is a 96th of an inch on a desktop's screen, but phones and tablets (a finger for
  // a pointer) make it a 160th, as their own density-independent pixel.
  web.dotsPerInch = () => {
    const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    return (coarse ? 160 : 96) * web.pixelRatio();
  };

  // --- WebGL ---
  let gl = null;
  let program = null;
  let buffer = null;
  let white = null;
  let uScreen = null;
  const pages = [];
  let pagesWanted = 0;
  let pagesLoaded = 0;
  let skippedThisFrame = false;
  let frameHeight = 0;

  function compile(type, source) {
    const s = gl.createShader(type);
    gl.shaderSource(s, source);
    gl.compileShader(s);
    if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error('shader: ' + gl.getShaderInfoLog(s));
    return s;
  }

  function makeTexture(filter) {
    const t = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, t);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, filter);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, filter);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    return t;
  }

  function setUpGl() {
    canvas = Module.canvas;
    fit();
    gl = canvas.getContext('webgl', { alpha: false, antialias: false, premultipliedAlpha: false, depth: false, stencil: false });
    if (!gl) throw new Error('WebGL is not available');
    makeGlObjects();
    // Phones drop the graphics of a page now and then (another app wanted the memory): the
    // browser gives a new context, and everything on the GPU is made again from the packed files.
    canvas.addEventListener('webglcontextlost', (e) => {
      e.preventDefault();
      console.warn('the graphics were lost; waiting for the browser to give them back');
      if (Module.pelloraNotice) Module.pelloraNotice('The graphics were reset; the game comes back in a moment. If it stays blank, reload the page.');
    });
    canvas.addEventListener('webglcontextrestored', () => {
      makeGlObjects();
      pages.length = 0;
      pagesLoaded = 0;
      glyphCanvas = null;  // made again, with its texture, by the next text
      atlasPaths.forEach((path, page) => decodePage(page, path));
      web.contextRestores = (web.contextRestores || 0) + 1;
    });
  }

  function makeGlObjects() {
    program = gl.createProgram();
    gl.attachShader(program, compile(gl.VERTEX_SHADER,
      'attribute vec2 aPos; attribute vec2 aUv; attribute vec4 aColor; uniform vec2 uScreen;' +
      'varying vec2 vUv; varying vec4 vColor;' +
      'void main() { vUv = aUv; vColor = aColor;' +
      ' gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0); }'));
    gl.attachShader(program, compile(gl.FRAGMENT_SHADER,
      'precision mediump float; uniform sampler2D uTex; varying vec2 vUv; varying vec4 vColor;' +
      'void main() { gl_FragColor = texture2D(uTex, vUv) * vColor; }'));
    gl.bindAttribLocation(program, 0, 'aPos');
    gl.bindAttribLocation(program, 1, 'aUv');
    gl.bindAttribLocation(program, 2, 'aColor');
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error('shader: ' + gl.getProgramInfoLog(program));
    gl.useProgram(program);
    uScreen = gl.getUniformLocation(program, 'uScreen');
    gl.uniform1i(gl.getUniformLocation(program, 'uTex'), 0);
    buffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
    gl.enableVertexAttribArray(0);
    gl.enableVertexAttribArray(1);
    gl.enableVertexAttribArray(2);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, VERTEX_BYTES, 0);
    gl.vertexAttribPointer(1, 2, gl.FLOAT, false, VERTEX_BYTES, 8);
    gl.vertexAttribPointer(2, 4, gl.UNSIGNED_BYTE, true, VERTEX_BYTES, 16);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    white = makeTexture(gl.NEAREST);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array([255, 255, 255, 255]));
    gl.enable(gl.BLEND);
    gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
  }

  const atlasPaths = [];  // page -> its file, to decode again when the context comes back
  web.loadAtlas = (page, path) => {
    ++pagesWanted;
    atlasPaths[page] = path;
    decodePage(page, path);
  };
  // Every atlas page is in place on the GPU.
  web.atlasReady = () => pagesWanted > 0 && pagesLoaded === pagesWanted;

  function decodePage(page, path) {
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      reportError('the atlas page ' + path + ' is missing from the package');
      return;
    }
    createImageBitmap(new Blob([bytes], { type: 'image/png' }), { premultiplyAlpha: 'none', colorSpaceConversion: 'none' })
      .then((image) => {
        if (gl.isContextLost()) return;  // decoded again when it comes back
        const t = makeTexture(gl.LINEAR);
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, image);
        if (!pages[page]) ++pagesLoaded;
        pages[page] = t;
      })
      .catch((e) => reportError('the atlas page ' + path + ' cannot be decoded: ' + e));
  }

  function scissor(x, y, w, h) {
    if (w < 0) {
      gl.disable(gl.SCISSOR_TEST);
      return;
    }
    gl.enable(gl.SCISSOR_TEST);
    gl.scissor(x, frameHeight - y - h, w, h);
  }

  // Gamepads (the Gamepad API): the browser is asked once a frame; what changed goes to the game.
  const padSeen = new Map();  // pad index -> { buttons: [pressed], axes: [value] }
  function pollGamepads() {
    if (!navigator.getGamepads) return;
    const pads = navigator.getGamepads();
    for (let i = 0; i < pads.length; ++i) {
      const pad = pads[i];
      if (!pad || !pad.connected || pad.mapping !== 'standard') {
        if (padSeen.has(i)) {
          padSeen.delete(i);
          Module._pellora_web_gamepad(4, i, 0);
        }
        continue;
      }
      let seen = padSeen.get(i);
      if (!seen) {
        seen = { buttons: [], axes: [] };
        padSeen.set(i, seen);
        Module._pellora_web_gamepad(3, i, 0);
      }
      pad.buttons.forEach((b, n) => {
        const pressed = b.pressed || b.value > 0.5;
        if (pressed !== !!seen.buttons[n]) Module._pellora_web_gamepad(pressed ? 0 : 1, n, 0);
        seen.buttons[n] = pressed;
      });
      pad.axes.slice(0, 4).forEach((v, n) => {
        if (Math.abs(v - (seen.axes[n] || 0)) > 0.01) Module._pellora_web_gamepad(2, n, v);
        seen.axes[n] = v;
      });
    }
  }

  web.running = false;  // the program is up and drawing: its functions may be called
  web.beginFrame = (w, h, clear) => {
    web.running = true;
    pollGamepads();
    frameHeight = h;
    skippedThisFrame = false;
    gl.viewport(0, 0, w, h);
    gl.uniform2f(uScreen, w, h);
    gl.disable(gl.SCISSOR_TEST);
    gl.clearColor((clear & 255) / 255, ((clear >>> 8) & 255) / 255, ((clear >>> 16) & 255) / 255, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
  };

  function drawArrays(texture, bytes, count) {
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.bufferData(gl.ARRAY_BUFFER, bytes, gl.STREAM_DRAW);
    gl.drawArrays(gl.TRIANGLES, 0, count);
  }

  web.triangles = (page, cx, cy, cw, ch, ptr, count) => {
    const texture = page < 0 ? white : pages[page];
    if (!texture) {
      skippedThisFrame = true;  // its page has not arrived yet
      return;
    }
    scissor(cx, cy, cw, ch);
    drawArrays(texture, HEAPU8.subarray(ptr, ptr + count * VERTEX_BYTES), count);
  };

  // --- text: glyphs drawn once per size into a cache canvas, then quads like any sprite ---
  const GLYPH_SIZE = 1024;
  const MIN_PX = 6;
  // Titles on a phone's dense screen reach 150 pixels: drawn at their size they stay sharp.
  const MAX_PX = 160;
  let glyphCanvas = null;
  let glyphContext = null;
  let glyphTexture = null;
  let glyphs = new Map();
  let shelfX = 0;
  let shelfY = 0;
  let shelfHeight = 0;
  let dirty = null;  // [x0, y0, x1, y1] of the cache not yet uploaded
  let textVertices = new Float32Array(6 * 5 * 256);

  function resetGlyphs() {
    glyphContext.clearRect(0, 0, GLYPH_SIZE, GLYPH_SIZE);
    glyphs = new Map();
    shelfX = shelfY = shelfHeight = 0;
    dirty = [0, 0, GLYPH_SIZE, GLYPH_SIZE];
  }

  // Each font, once it has come, redraws the glyphs drawn without it.
  if (typeof FontFace !== 'undefined' && document.fonts) {
    for (const code of CJK_FONTS) {
      const face = new FontFace('Pellora CJK ' + code, 'url(fonts/cjk-' + code + '.otf)');
      document.fonts.add(face);
      face.load().then(() => { if (glyphCanvas) resetGlyphs(); },
                       (err) => console.warn('the ' + code + ' font did not load: ' + err));
    }
  }

  function glyphOf(ch, px, bold) {
    const key = (bold ? 'b' : 'r') + px + ':' + ch;
    let g = glyphs.get(key);
    if (g) return g;
    if (!glyphCanvas) {
      glyphCanvas = document.createElement('canvas');
      glyphCanvas.width = glyphCanvas.height = GLYPH_SIZE;
      glyphContext = glyphCanvas.getContext('2d', { willReadFrequently: true });
      glyphTexture = makeTexture(gl.LINEAR);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, GLYPH_SIZE, GLYPH_SIZE, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
      resetGlyphs();
    }
    const c = glyphContext;
    c.font = (bold ? 'bold ' : '') + px + 'px ' + FONT;
    const advance = c.measureText(ch).width;
    const pad = Math.ceil(px * 0.15) + 1;
    const w = Math.ceil(advance) + 2 * pad;
    const h = Math.ceil(px * 1.3) + 2;
    if (shelfX + w > GLYPH_SIZE) {
      shelfX = 0;
      shelfY += shelfHeight;
      shelfHeight = 0;
    }
    if (shelfY + h > GLYPH_SIZE) {
      resetGlyphs();  // full: start again; what this frame already drew stays drawn
      web.glyphResets = (web.glyphResets || 0) + 1;
      c.font = (bold ? 'bold ' : '') + px + 'px ' + FONT;
    }
    const x = shelfX;
    const y = shelfY;
    shelfX += w;
    shelfHeight = Math.max(shelfHeight, h);
    c.fillStyle = '#fff';
    c.textBaseline = 'alphabetic';
    c.fillText(ch, x + pad, y + 1 + Math.round(px * 1.0));
    g = { x, y, w, h, pad, advance };
    glyphs.set(key, g);
    dirty = dirty ? [Math.min(dirty[0], x), Math.min(dirty[1], y), Math.max(dirty[2], x + w), Math.max(dirty[3], y + h)]
                  : [x, y, x + w, y + h];
    return g;
  }

  function upload() {
    if (!dirty) return;
    const x0 = dirty[0], y0 = dirty[1], x1 = dirty[2], y1 = dirty[3];
    dirty = null;
    if (x1 <= x0 || y1 <= y0) return;
    const pixels = glyphContext.getImageData(x0, y0, x1 - x0, y1 - y0);
    gl.bindTexture(gl.TEXTURE_2D, glyphTexture);
    // The canvas hands back white with alpha: colour comes from the vertices.
    gl.texSubImage2D(gl.TEXTURE_2D, 0, x0, y0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
  }

  function widthOf(text, px, bold, scale) {
    let w = 0;
    for (const ch of text) w += glyphOf(ch, px, bold).advance * scale;
    return w;
  }

  function wrap(line, px, bold, scale, maxWidth) {
    const words = line.split(' ');
    const out = [];
    let current = '';
    for (const word of words) {
      const tried = current ? current + ' ' + word : word;
      if (current && widthOf(tried, px, bold, scale) > maxWidth) {
        out.push(current);
        current = word;
      } else {
        current = tried;
      }
    }
    out.push(current);
    return out;
  }

  web.text = (text, fPtr, iPtr) => {
    const f = fPtr >> 2;
    const i = iPtr >> 2;
    const x = HEAPF32[f], y = HEAPF32[f + 1], size = HEAPF32[f + 2], rotation = HEAPF32[f + 3];
    const maxWidth = HEAPF32[f + 4], spacing = HEAPF32[f + 5];
    const rgba = HEAP32[i] >>> 0, alignment = HEAP32[i + 1], bold = HEAP32[i + 2] !== 0;
    // The line height of the font is about 1.17 of its size, as the desktop's font has it.
    const fontPx = size / 1.17;
    const px = Math.max(MIN_PX, Math.min(MAX_PX, Math.round(fontPx)));
    const scale = fontPx / px;
    let lines = [];
    for (const paragraph of text.split('\n')) {
      if (maxWidth > 0) lines = lines.concat(wrap(paragraph, px, bold, scale, maxWidth));
      else lines.push(paragraph);
    }
    const widths = lines.map((l) => widthOf(l, px, bold, scale));
    const lineHeight = size * spacing;
    const blockWidth = Math.max(0, ...widths);
    const blockHeight = lineHeight * (lines.length - 1) + size;
    const column = alignment % 3;
    const row = Math.floor(alignment / 3);
    const left = -column * blockWidth / 2;
    const top = -row * blockHeight / 2;
    const radians = rotation * Math.PI / 180;
    const cos = Math.cos(radians), sin = Math.sin(radians);
    const r = (rgba & 255) / 255, g = ((rgba >>> 8) & 255) / 255, b = ((rgba >>> 16) & 255) / 255, a = (rgba >>> 24) / 255;
    let n = 0;
    const put = (dx, dy, u, v) => {
      if ((n + 1) * 5 > textVertices.length) {
        const bigger = new Float32Array(textVertices.length * 2);
        bigger.set(textVertices);
        textVertices = bigger;
      }
      // Counter-clockwise on the screen, with y running down.
      textVertices[n * 5] = x + dx * cos + dy * sin;
      textVertices[n * 5 + 1] = y - dx * sin + dy * cos;
      textVertices[n * 5 + 2] = u;
      textVertices[n * 5 + 3] = v;
      n++;
    };
    lines.forEach((line, k) => {
      let pen = left + (column === 0 ? 0 : column === 1 ? (blockWidth - widths[k]) / 2 : blockWidth - widths[k]);
      const lineTop = top + k * lineHeight;
      for (const ch of line) {
        const gl_ = glyphOf(ch, px, bold);
        const gx = pen - gl_.pad * scale, gy = lineTop + (size - gl_.h * scale) / 2;
        const gw = gl_.w * scale, gh = gl_.h * scale;
        const u0 = gl_.x / GLYPH_SIZE, v0 = gl_.y / GLYPH_SIZE, u1 = (gl_.x + gl_.w) / GLYPH_SIZE, v1 = (gl_.y + gl_.h) / GLYPH_SIZE;
        if (ch !== ' ') {
          put(gx, gy + gh, u0, v1); put(gx, gy, u0, v0); put(gx + gw, gy, u1, v0);
          put(gx, gy + gh, u0, v1); put(gx + gw, gy, u1, v0); put(gx + gw, gy + gh, u1, v1);
        }
        pen += gl_.advance * scale;
      }
    });
    if (n === 0) return;
    upload();
    // The colour goes in as four bytes, like the game's own vertices.
    const bytes = new Uint8Array(n * VERTEX_BYTES);
    const floats = new Float32Array(bytes.buffer);
    const colour = new Uint8Array([Math.round(r * 255), Math.round(g * 255), Math.round(b * 255), Math.round(a * 255)]);
    for (let k = 0; k < n; ++k) {
      floats[k * 5] = textVertices[k * 5];
      floats[k * 5 + 1] = textVertices[k * 5 + 1];
      floats[k * 5 + 2] = textVertices[k * 5 + 2];
      floats[k * 5 + 3] = textVertices[k * 5 + 3];
      bytes.set(colour, k * VERTEX_BYTES + 16);
    }
    scissor(HEAP32[i + 3], HEAP32[i + 4], HEAP32[i + 5], HEAP32[i + 6]);
    drawArrays(glyphTexture, bytes, n);
  };

  // --- frames: the first complete one ends the loading screen; intervals for the figures ---
  const intervals = [];
  let lastFrameAt = 0;
  web.firstFrameAt = null;
  const work = [];  // milliseconds from the frame's start to its last draw call
  web.frameShown = () => {
    const now = performance.now();
    if (lastFrameAt) {
      intervals.push(now - lastFrameAt);
      if (intervals.length > 600) intervals.shift();
    }
    lastFrameAt = now;
  };
  web.endFrame = () => {
    work.push(performance.now() - lastFrameAt);
    if (work.length > 600) work.shift();
    if (web.firstFrameAt === null && !skippedThisFrame && pagesWanted > 0 && pagesLoaded === pagesWanted) {
      web.firstFrameAt = performance.now();
      if (Module.pelloraFirstFrame) Module.pelloraFirstFrame(web.firstFrameAt);
      // Only now the sounds: the player sees the game while they download.
      setTimeout(fetchSounds, 0);
    }
  };
  web.frameIntervals = () => intervals.slice();
  web.frameWork = () => work.slice();

  // --- sound ---
  let audio = null;
  const buffers = new Map();  // clip -> AudioBuffer, or a Promise while it decodes
  const playing = new Map();  // clip -> sounds of it now playing
  const voices = new Map();   // id -> { clip, volume, loop, source, gain }

  // The clips of the packed sound list, each fetched as Opus; read once it can be.
  let clips = null;
  function soundList() {
    if (clips) return clips;
    try {
      clips = Object.keys(JSON.parse(FS.readFile(SOUNDS_DIR + 'manifest.json', { encoding: 'utf8' })));
      return clips;
    } catch (e) {
      console.warn('the sound list cannot be read: ' + e);
      return [];
    }
  }
  const tracks = new Map();  // clip -> Promise of its encoded bytes
  function bytesOf(url) {
    return fetch(url).then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(url + ': HTTP ' + r.status))));
  }
  function trackBytes(clip) {
    if (!tracks.has(clip)) {
      const bytes = bytesOf(SOUNDS_URL + clip + '.opus');
      bytes.catch(() => {});  // reported when it is decoded
      tracks.set(clip, bytes);
    }
    return tracks.get(clip);
  }
  function fetchSounds() {
    const coming = soundList().map(trackBytes);
    Promise.allSettled(coming).then(() => { if (Module.pelloraLoaded) Module.pelloraLoaded(); });
  }
  // A browser that cannot decode Opus gets the clip's WAV instead.
  function decodeTrack(clip) {
    return trackBytes(clip).then((bytes) => audio.decodeAudioData(bytes))
      .catch(() => bytesOf(SOUNDS_URL + clip + '.wav').then((bytes) => audio.decodeAudioData(bytes)));
  }

  function unlock() {
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio = new Context();
    }
    if (audio.state !== 'running') audio.resume().then(() => voices.forEach((v, id) => startVoiceNow(id)));
    if (!web.decodingStarted) {
      // Every clip decoded up front, so the first shot of each is heard too.
      web.decodingStarted = true;
      soundList().forEach(bufferOf);
    }
  }
  web.soundsStarted = 0;
  web.audioState = () => (audio ? audio.state : 'none');
  // Seconds of every clip decoded so far, by name.
  web.decodedSeconds = () => {
    const out = {};
    buffers.forEach((b, clip) => { if (b instanceof AudioBuffer) out[clip] = b.duration; });
    return out;
  };

  function bufferOf(clip) {
    const have = buffers.get(clip);
    if (have instanceof AudioBuffer) return have;
    if (!have && audio) {
      if (!soundList().includes(clip)) {
        console.warn('no sound "' + clip + '" in the package');
        buffers.set(clip, Promise.resolve(null));
        return null;
      }
      const decoding = decodeTrack(clip);
      buffers.set(clip, decoding.then((decoded) => {
        buffers.set(clip, decoded);
        voices.forEach((v, id) => { if (v.clip === clip) startVoiceNow(id); });
        return decoded;
      }, (e) => console.warn('the sound "' + clip + '" cannot be loaded or decoded: ' + e)));
    }
    return null;
  }

  web.playOneShot = (clip, volume) => {
    if (!audio || audio.state !== 'running') return;  // locked until the first touch
    const decoded = bufferOf(clip);
    if (!decoded) return;
    const count = playing.get(clip) || 0;
    if (count >= MAX_PLAYS_PER_CLIP) return;
    const source = audio.createBufferSource();
    const gain = audio.createGain();
    source.buffer = decoded;
    gain.gain.value = volume;
    source.connect(gain).connect(audio.destination);
    playing.set(clip, count + 1);
    source.onended = () => playing.set(clip, (playing.get(clip) || 1) - 1);
    source.start();
    ++web.soundsStarted;
  };

  function startVoiceNow(id) {
    const v = voices.get(id);
    if (!v || v.source || !audio || audio.state !== 'running') return;
    const decoded = bufferOf(v.clip);
    if (!decoded) return;
    v.source = audio.createBufferSource();
    v.gain = audio.createGain();
    v.source.buffer = decoded;
    v.source.loop = v.loop;
    v.gain.gain.value = v.volume;
    v.source.connect(v.gain).connect(audio.destination);
    v.source.start();
    ++web.soundsStarted;
  }

  web.startVoice = (id, clip, volume, loop) => {
    web.stopVoice(id);
    voices.set(id, { clip, volume, loop, source: null, gain: null });
    startVoiceNow(id);
  };
  web.setVoiceVolume = (id, volume) => {
    const v = voices.get(id);
    if (!v) return;
    v.volume = volume;
    if (v.gain) v.gain.gain.value = volume;
  };
  web.stopVoice = (id) => {
    const v = voices.get(id);
    if (v && v.source) v.source.stop();
    voices.delete(id);
  };

  // --- input: positions in canvas pixels with y up, as the game counts them ---
  const KEYS = {
    Escape: 'Escape', Space: 'Space', Enter: 'Return', NumpadEnter: 'Return', Tab: 'Tab', Backspace: 'Backspace',
    Delete: 'Delete', ShiftLeft: 'LeftShift', ShiftRight: 'RightShift', ControlLeft: 'LeftControl',
    ControlRight: 'RightControl', AltLeft: 'LeftAlt', AltRight: 'RightAlt', ArrowUp: 'UpArrow',
    ArrowDown: 'DownArrow', ArrowLeft: 'LeftArrow', ArrowRight: 'RightArrow', Equal: 'Plus', NumpadAdd: 'Plus',
    Minus: 'Minus', NumpadSubtract: 'Minus',
  };
  function keyName(code) {
    if (KEYS[code]) return KEYS[code];
    let m = /^Key([A-Z])$/.exec(code) || /^Digit([0-9])$/.exec(code) || /^(F[1-9]|F1[0-2])$/.exec(code);
    return m ? m[1] : null;
  }

  function at(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    const x = (clientX - r.left) * canvas.width / Math.max(1, r.width);
    const y = canvas.height - (clientY - r.top) * canvas.height / Math.max(1, r.height);
    return [x, y];
  }

  // Browsers number touches with arbitrary identifiers; the game gets small stable ones.
  const fingers = new Map();
  const fingerAt = new Map();  // game finger -> where it was last
  function fingerOf(identifier, begin) {
    if (fingers.has(identifier)) return fingers.get(identifier);
    if (!begin) return null;
    let id = 0;
    const used = new Set(fingers.values());
    while (used.has(id)) ++id;
    fingers.set(identifier, id);
    return id;
  }

  function listen() {
    const touch = (kind) => (e) => {
      // No scrolling, zooming or mouse events made up from the touch (a cancel cannot be refused).
      if (e.cancelable) e.preventDefault();
      unlock();
      backPending = false;
      for (const t of e.changedTouches) {
        const id = fingerOf(t.identifier, kind === 0);
        if (id === null) continue;
        const p = at(t.clientX, t.clientY);
        Module._pellora_web_touch(kind, id, p[0], p[1]);
        fingerAt.set(id, p);
        if (kind >= 2) {
          fingers.delete(t.identifier);
          fingerAt.delete(id);
        }
      }
    };
    // Fingers the browser never said were lifted (the page went away under them) are cancelled,
    // or the game would wait for them and take no other touch for a click.
    const liftFingers = () => {
      fingers.forEach((id) => {
        const p = fingerAt.get(id) || [0, 0];
        Module._pellora_web_touch(3, id, p[0], p[1]);
      });
      fingers.clear();
      fingerAt.clear();
    };
    const options = { passive: false };
    canvas.addEventListener('touchstart', touch(0), options);
    canvas.addEventListener('touchmove', touch(1), options);
    canvas.addEventListener('touchend', touch(2), options);
    canvas.addEventListener('touchcancel', touch(3), options);
    const BUTTONS = { 0: 0, 2: 1, 1: 2 };
    const pointer = (kind) => (e) => {
      if (e.pointerType === 'touch') return;  // fingers come as touches
      if (kind === 0) {
        unlock();
        backPending = false;
        canvas.setPointerCapture(e.pointerId);
      }
      const button = kind === 1 ? 0 : BUTTONS[e.button];
      if (button === undefined) return;
      const p = at(e.clientX, e.clientY);
      Module._pellora_web_pointer(kind, button, p[0], p[1]);
    };
    canvas.addEventListener('pointerdown', pointer(0));
    canvas.addEventListener('pointermove', pointer(1));
    canvas.addEventListener('pointerup', pointer(2));
    // No long-press menu, on the canvas or the loading screen, and no page zoom by the pinch
    // gestures some browsers send besides the touches.
    window.addEventListener('contextmenu', (e) => e.preventDefault());
    document.addEventListener('gesturestart', (e) => e.preventDefault());
    const key = (down) => (e) => {
      const name = keyName(e.code);
      if (!name) return;
      e.preventDefault();
      if (down) {
        unlock();
        backPending = false;
      }
      if (down && e.repeat) return;
      Module.ccall('pellora_web_key', null, ['number', 'string'], [down ? 1 : 0, name]);
    };
    window.addEventListener('keydown', key(true));
    window.addEventListener('keyup', key(false));
    // A turned phone or a resized window: the canvas follows; the game reframes on its next frame.
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);
    if (window.screen && screen.orientation) screen.orientation.addEventListener('change', fit);
    // When the tab comes back the browser's first frame can be long: the game caps its step.
    if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);

    // Hidden (another tab, another app, the screen off): a level in play pauses, the sound stops
    // and the files go to storage at once, as the browser may end a hidden page without a word.
    // Back again, the sound goes on and the level waits on its pause panel for the player.
    const away = () => {
      if (!web.running) return;  // still loading: nothing to pause or keep yet
      liftFingers();
      Module._pellora_web_page_hidden();
      if (audio && audio.state === 'running') audio.suspend();
      web.syncFiles();
    };
    const back = () => {
      if (audio && audio.state === 'suspended') audio.resume().then(() => voices.forEach((v, id) => startVoiceNow(id)), () => {});
      keepAwake();  // the browser let the screen's lock go while hidden
    };
    document.addEventListener('visibilitychange', () => (document.visibilityState === 'hidden' ? away() : back()));
    window.addEventListener('pagehide', () => {
      away();
      web.releaseStorage();
    });
    window.addEventListener('pageshow', (e) => { if (e.persisted) back(); });

    // The phone's back gesture or button works as the game's back key (Escape): it pauses a level,
    // closes a page, and on the main menu ends the game and leaves the page. An entry of our own
    // in the history takes the gesture; it is put back at once for the next one.
    if (!history.state || history.state.pellora !== 'back') {  // a reload finds its entries there
      history.replaceState({ pellora: 'base' }, '');
      history.pushState({ pellora: 'back' }, '');
    }
    window.addEventListener('popstate', (e) => {
      if (!e.state || e.state.pellora !== 'base') return;
      if (!web.running) {
        history.back();  // still loading: the gesture leaves at once
        return;
      }
      web.backGestures = (web.backGestures || 0) + 1;
      backPending = true;
      Module.ccall('pellora_web_key', null, ['number', 'string'], [1, 'Escape']);
      Module.ccall('pellora_web_key', null, ['number', 'string'], [0, 'Escape']);
      history.pushState({ pellora: 'back' }, '');
    });
  }
  // While a level runs the screen stays on, though the player only watches the wave; paused, in
  // the menus or after the level the phone dims as it likes.
  let wantAwake = false;
  let wakeLock = null;  // the held lock, or 'asking'
  function keepAwake() {
    if (!navigator.wakeLock) return;
    if (wantAwake && !wakeLock && document.visibilityState === 'visible') {
      wakeLock = 'asking';
      navigator.wakeLock.request('screen').then((lock) => {
        wakeLock = lock;
        lock.addEventListener('release', () => { if (wakeLock === lock) wakeLock = null; });
        if (!wantAwake) keepAwake();
      }, () => { wakeLock = null; });
    } else if (!wantAwake && wakeLock && wakeLock !== 'asking') {
      const lock = wakeLock;
      wakeLock = null;
      lock.release();
    }
  }
  web.keepScreenOn = (on) => {
    wantAwake = on;
    keepAwake();
  };
  web.screenKeptOn = () => wakeLock !== null && wakeLock !== 'asking';

  // --- full screen: the browser's own, asked for in the frame of the player's press ---
  const fullScreenElement = () => document.fullscreenElement || document.webkitFullscreenElement || null;
  const toldFullScreen = () => Module._pellora_web_full_screen(fullScreenElement() ? 1 : 0);
  web.setFullScreen = (on) => {
    const page = document.documentElement;
    const ask = on ? (page.requestFullscreen || page.webkitRequestFullscreen)
                   : (document.exitFullscreen || document.webkitExitFullscreen);
    if (!ask || (on === !!fullScreenElement())) {
      toldFullScreen();  // nothing to change, or a browser without it: the game hears how it is
      return;
    }
    let asked;
    try {
      asked = on ? ask.call(page, { navigationUI: 'hide' }) : ask.call(document);
    } catch (e) {
      asked = Promise.reject(e);
    }
    // Refused (no press of the player's just before, or a browser that forbids it): the setting
    // follows what the page is.
    Promise.resolve(asked).catch((e) => {
      console.warn('full screen was refused: ' + e);
      toldFullScreen();
    });
  };
  document.addEventListener('fullscreenchange', toldFullScreen);
  document.addEventListener('webkitfullscreenchange', toldFullScreen);

  // --- share: the system's share sheet, else the clipboard; the game hears which ---
  // Answers: 0 the sheet, 1 the clipboard, 2 the player closed the sheet, 3 neither worked.
  web.share = (text) => {
    const answer = (outcome) => Module._pellora_web_share_done(outcome);
    const copyByHand = () => {
      // An older browser: a selected text area and the copy command.
      const area = document.createElement('textarea');
      area.value = text;
      area.style.position = 'fixed';
      area.style.opacity = '0';
      document.body.appendChild(area);
      area.select();
      let copied = false;
      try {
        copied = document.execCommand('copy');
      } catch (e) {
        copied = false;
      }
      area.remove();
      answer(copied ? 1 : 3);
    };
    const copy = () => {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).then(() => answer(1), copyByHand);
      } else {
        copyByHand();
      }
    };
    const data = { title: document.title, text };
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
      navigator.share(data).then(() => answer(0), (e) => (e && e.name === 'AbortError' ? answer(2) : copy()));
    } else {
      copy();
    }
  };

  // --- vibration, where the device has it ---
  web.vibrate = (ms) => {
    if (navigator.vibrate) navigator.vibrate(ms);
    web.vibrations = (web.vibrations || 0) + 1;
  };

  let backPending = false;  // until the player touches or types again
  web.gameEnded = () => {
    // Ended by the back gesture: on to the page before the game, past both of its entries.
    if (backPending && history.state && history.state.pellora === 'back') history.go(-2);
    if (Module.pelloraEnded) Module.pelloraEnded();
  };

  Module.preRun.push(() => {
    setUpGl();
    listen();
  });

  // --- for the page and its tests ---
  web.query = (what) => JSON.parse(Module.ccall('pellora_web_query', 'string', ['string'], [what]));
})();
