// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the console, the folder and its lock, built into each
// program as emscripten's pre-js: it runs inside the program's module, so it
// reaches the heap, the file system and IDBFS. The page around it
// (site/page.js) hands it the canvas and hears from it through
// Module.zavPage; the C++ side calls it through Module.zav (page_console.cpp,
// page_files.cpp, page_run.cpp). Plain ES2017, as emscripten's optimizer
// reads it.
Module.zav = (function () {
  'use strict';
  var zav = {};
  var keys = [];       // the game's keys, waiting to be read
  var wake = null;     // ends the game's wait
  var requests = [];   // the page's Export and Import, waiting for the game
  var current = null;  // the request being served
  var lockRelease = null;
  var persistAsked = false;
  var audio = null;
  var image = null;
  zav.interrupted = false;
  zav.waiting = false;
  zav.timed = false;
  zav.text = '';
  zav.cellsAt = 0;
  zav.tones = [];  // every tone asked: pitch, length, when
  zav.finished = null;
  zav.firstWaitAt = null;  // when the program first waited for a key (performance.now)
  zav.drawnAt = null;      // when the canvas last changed

  function page() { return Module.zavPage || {}; }
  function wakeGame() {
    if (wake) {
      var w = wake;
      wake = null;
      w();
    }
  }

  // The game's one wait: until a key, Ctrl+C, a request of the page or `ms`
  // milliseconds (none when negative: no timer at all).
  zav.wait = function (ms) {
    return new Promise(function (resolve) {
      if (keys.length || zav.interrupted || requests.length) return resolve();
      var timer = null;
      wake = function () {
        if (timer !== null) clearTimeout(timer);
        resolve();
      };
      if (ms >= 0) timer = setTimeout(function () { wake = null; resolve(); }, ms);
    });
  };

  // A key event of the page (or a key of the touch row, as {key: name}):
  // true when the browser is to be kept from its own meaning of it.
  zav.pressKey = function (event) {
    var mods = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0) |
               (event.getModifierState && event.getModifierState('AltGraph') ? 16 : 0);
    // Called straight, not through ccall: the game is asleep in its wait,
    // and this call only translates.
    var name = String(event.key || '');
    var size = lengthBytesUTF8(name) + 1;
    var at = _malloc(size);
    stringToUTF8(name, at, size);
    var r = _zav_page_key(at, mods);
    _free(at);
    startAudio();
    if (r & 0x400) {
      zav.interrupted = true;
      wakeGame();
    }
    if (r & 0x3ff) {
      keys.push(r & 0x3ff);
      setWaiting(false, false, false);
      wakeGame();
    }
    return (r & 0x800) !== 0;
  };
  zav.takeKey = function () { return keys.length ? keys.shift() : -1; };
  zav.dropKeys = function () { keys.length = 0; };

  // Whether the program waits for a key with none queued, and whether that
  // wait has a deadline (the live match's minute, the viewer's clock); a
  // settled screen (a wait with no deadline, or one of a second or more) is
  // given to screen readers.
  function setWaiting(w, timed, settled) {
    zav.waiting = w && keys.length === 0;
    zav.timed = zav.waiting && timed;
    if (zav.waiting && zav.firstWaitAt === null) zav.firstWaitAt = performance.now();
    if (page().waiting) page().waiting(zav.waiting && settled, zav.text);
  }
  zav.setWaiting = setWaiting;

  // The rows of the picture that changed, from the program's pixels (RGBA).
  zav.drawRows = function (pixels, spans) {
    var canvas = page().canvas;
    if (!canvas) return;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.at !== pixels) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, 640 * 400 * 4), 640, 400);
      image.at = pixels;
    }
    var ctx = canvas.getContext('2d');
    for (var r = 0; r < 25; r++) {
      var from = HEAP32[(spans >> 2) + 2 * r], to = HEAP32[(spans >> 2) + 2 * r + 1];
      if (to >= from) ctx.putImageData(image, 0, 0, from * 8, r * 16, (to - from + 1) * 8, 16);
    }
    zav.drawnAt = performance.now();
  };
  zav.showText = function (text, cells) {
    zav.text = text;
    zav.cellsAt = cells;
  };
  // Page 0's cells as last drawn: a character and an attribute each.
  zav.cells = function () { return HEAPU8.slice(zav.cellsAt, zav.cellsAt + 4000); };

  // The speaker: a square wave of `hz` for `seconds` from `at` on the audio
  // context `ctx` (the page's, or a test's offline one). Silence beyond half
  // the sample rate, as the speaker's tone would be beyond hearing.
  zav.squareTone = function (ctx, hz, seconds, at) {
    if (!(hz > 0) || hz >= ctx.sampleRate / 2 || !(seconds > 0)) return null;
    var osc = ctx.createOscillator();
    osc.type = 'square';
    osc.frequency.value = hz;
    var gain = ctx.createGain();
    gain.gain.value = 0.15;
    osc.connect(gain);
    gain.connect(ctx.destination);
    osc.start(at);
    osc.stop(at + seconds);
    return osc;
  };
  // Browsers give no sound before the first key: the audio starts there.
  function startAudio() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!audio && Context) audio = new Context();
    if (audio && audio.state === 'suspended') audio.resume();
  }
  zav.tone = function (hz, seconds) {
    zav.tones.push({hz: hz, seconds: seconds, at: performance.now()});
    if (audio && audio.state === 'running') zav.squareTone(audio, hz, seconds, audio.currentTime);
  };

  // The folder kept in IndexedDB. A store is one IndexedDB transaction,
  // done only when the browser has the files; a refusal for the quota is the
  // disk-full failure (61), any other the device's (57).
  var folder = '';
  var syncing = null;  // ends the sync under way with the error met
  function syncfs(populate) {
    return new Promise(function (resolve) {
      syncing = function (err) {
        syncing = null;
        if (!err) return resolve(0);
        var name = err.name || (err.target && err.target.error && err.target.error.name);
        resolve(name === 'QuotaExceededError' ? 61 : 57);
      };
      FS.syncfs(populate, function (err) {
        if (syncing) syncing(err);
      });
      watchTransactions();
    });
  }
  // IDBFS opens one transaction a sync. Each writing one is made strict, so
  // that it is done only once the browser has the files on its disk; and
  // an aborted one (the quota) ends the sync with its error, which IDBFS
  // would not pass on.
  function watchTransactions() {
    var db = IDBFS.dbs[folder];
    if (!db || db.zavWatched) return;
    var open = db.transaction.bind(db);
    db.transaction = function (stores, mode) {
      var t = mode === 'readwrite' ? open(stores, mode, {durability: 'strict'}) : open(stores, mode);
      t.addEventListener('abort', function () {
        if (syncing) syncing(t.error || new Error('the browser did not store the folder'));
      });
      return t;
    };
    db.zavWatched = true;
  }
  zav.mountFolder = function (path) {
    folder = path;
    try {
      FS.mkdir(path);
      FS.mount(IDBFS, {}, path);
    } catch (e) {
      return Promise.resolve(57);
    }
    return syncfs(true);
  };
  function holdsSave() {
    try {
      return FS.readdir(folder).some(function (n) { return /^omsav\.\d$/i.test(n); });
    } catch (e) {
      return false;
    }
  }
  zav.syncFolder = function (populate) {
    return syncfs(populate).then(function (code) {
      // After the first save the browser is asked to keep the page's storage.
      if (!populate && code === 0 && !persistAsked && holdsSave() && navigator.storage && navigator.storage.persist) {
        persistAsked = true;
        navigator.storage.persist().catch(function () {});
      }
      return code;
    });
  };
  zav.freeBytes = function () {
    if (!navigator.storage || !navigator.storage.estimate) return Promise.resolve(-1);
    return navigator.storage.estimate().then(function (e) { return Math.max(0, e.quota - e.usage); },
                                             function () { return -1; });
  };

  // The folder's lock: one Web Lock of the page's origin, waited for `ms`
  // milliseconds (1 when taken, 0 when another tab held it all that time).
  // The browser lets it go when the tab closes, however it closes.
  zav.takeLock = function (ms) {
    if (!navigator.locks) return Promise.resolve(1);
    return new Promise(function (resolve) {
      var abort = new AbortController();
      var timer = setTimeout(function () { abort.abort(); }, ms);
      navigator.locks.request('zavlakos-folder', {signal: abort.signal}, function () {
        clearTimeout(timer);
        resolve(1);
        return new Promise(function (release) { lockRelease = release; });
      }).catch(function () { resolve(0); });
    });
  };
  zav.dropLock = function () {
    if (lockRelease) {
      var r = lockRelease;
      lockRelease = null;
      r();
    }
  };

  // Export (1) and Import (2) of slot `digit`: served by the game at its
  // next wait; the promise gives the archive, or the refusal as an Error.
  zav.request = function (kind, digit, bytes) {
    if (zav.finished) return Promise.reject(new Error('the game has ended'));
    return new Promise(function (resolve, reject) {
      requests.push({kind: kind, digit: digit, bytes: bytes, resolve: resolve, reject: reject});
      wakeGame();
    });
  };
  zav.nextRequest = function () {
    current = requests.shift() || null;
    return current ? current.kind * 16 + current.digit : 0;
  };
  zav.requestBytes = function () { return current.bytes; };
  zav.answer = function (ok, data, message) {
    var r = current;
    current = null;
    if (ok) r.resolve(data);
    else r.reject(new Error(message));
  };

  zav.ended = function (status, message, error) {
    zav.finished = {status: status, message: message, error: error};
    requests.forEach(function (r) { r.reject(new Error('the game has ended')); });
    requests = [];
    zav.waiting = false;
    if (page().ended) page().ended(status, message, error);
  };
  return zav;
})();
