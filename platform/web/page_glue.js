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
  var image = null;    // the program's pixels at factor 1, as the canvas reads them
  var kViewKey = 'zavlakos.view';
  zav.interrupted = false;
  zav.waiting = false;
  zav.timed = false;
  zav.text = '';
  zav.cellsAt = 0;
  zav.tones = [];  // every tone asked: pitch, length, when
  zav.finished = null;
  zav.firstWaitAt = null;  // when the program first waited for a key (performance.now)
  zav.drawnAt = null;      // when the canvas last changed
  // How the player set the picture up (the settings shared with the window:
  // platform/raster/view_settings.h), kept in the browser's storage; the
  // defaults until the program has read them.
  zav.view = {scale: 1, fill: false, fullScreenFill: true, aspect43: false, nineDot: false, fullScreen: false,
              mute: false};
  // The picture at factor 1, 640 or 720 x 400: what the canvas shows
  // enlarged, and what a screenshot holds.
  zav.picture = null;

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
    var name = String(event.key || ''), code = String(event.code || '');
    var at = newString(name), codeAt = newString(code);
    var r = _zav_page_key(at, codeAt, mods);
    _free(at);
    _free(codeAt);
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
    return {kept: (r & 0x800) !== 0, command: zav.commands[(r >> 12) & 15]};
  };
  // The page's own keys (platform/web/page_keys.h, PageCommand).
  zav.commands = [null, 'fill', 'aspect', 'nineDot', 'mute', 'screenshot', 'fullScreen', 'copyText'];
  function newString(text) {
    var size = lengthBytesUTF8(text) + 1;
    var at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
  }

  // The settings as the browser keeps them: their text, read by the program
  // (a damaged text gives the defaults), or '' when the browser keeps none
  // or refuses its storage to the page.
  zav.storedView = function () {
    try {
      return String(window.localStorage.getItem(kViewKey) || '');
    } catch (e) {
      return '';
    }
  };
  // The program's reading of them: the picture is drawn so from its first
  // frame.
  zav.setView = function (view) {
    zav.view = view;
    zav.ready = true;
    if (page().viewChanged) page().viewChanged();
  };
  // A change of the player's: the look changes at once (the game is woken
  // to draw 9-dot cells), and the browser keeps it for the next load.
  zav.changeView = function (changes) {
    var was = zav.view;
    zav.view = Object.assign({}, was, changes);
    var v = zav.view;
    var at = _zav_view_text(v.scale, v.fill, v.fullScreenFill, v.aspect43, v.nineDot, v.fullScreen, v.mute);
    try {
      window.localStorage.setItem(kViewKey, UTF8ToString(at));
    } catch (e) {
      // A browser that keeps nothing for the page: the look holds until the tab closes.
    }
    if (v.nineDot !== was.nineDot) wakeGame();
    if (page().viewChanged) page().viewChanged();
  };
  // Where the picture stands in an area of the device's pixels, in the mode
  // of the tab or of full screen (`full`: the page is shown full screen
  // now): the whole factor of its enlargement and the rectangle it is shown
  // in, centred (the window's own fitting, platform/raster).
  zav.fit = function (width, height, full) {
    if (!zav.ready) return null;
    var v = zav.view;
    var at = _zav_fit(width, height, v.fill, v.fullScreenFill, v.aspect43, v.nineDot, full ? 1 : 0) >> 2;
    return {factor: HEAP32[at], x: HEAP32[at + 1], y: HEAP32[at + 2], width: HEAP32[at + 3], height: HEAP32[at + 4]};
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

  // The rows of the picture that changed, from the program's pixels (RGBA,
  // `width` x 400): into the picture at factor 1, and from it into the
  // canvas at its whole factor, every pixel repeated alike.
  zav.drawRows = function (pixels, width, spans) {
    var canvas = page().canvas;
    if (!canvas) return;
    var picture = zav.picture || (zav.picture = document.createElement('canvas'));
    var resized = picture.width !== width || picture.height !== 400;
    if (resized) {
      picture.width = width;
      picture.height = 400;
    }
    if (!image || image.data.buffer !== HEAPU8.buffer || image.at !== pixels || image.width !== width) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * 400 * 4), width, 400);
      image.at = pixels;
    }
    var ctx = picture.getContext('2d');
    var cell = width / 80;
    for (var r = 0; r < 25; r++) {
      var from = HEAP32[(spans >> 2) + 2 * r], to = HEAP32[(spans >> 2) + 2 * r + 1];
      if (to < from) continue;
      ctx.putImageData(image, 0, 0, from * cell, r * 16, (to - from + 1) * cell, 16);
      if (!resized) zav.showPicture(from * cell, r * 16, (to - from + 1) * cell, 16);
    }
    // A new width is a new size of the canvas: the page fits it again, and
    // the whole picture is shown.
    if (resized) {
      if (page().viewChanged) page().viewChanged();
      zav.showPicture(0, 0, width, 400);
    }
    zav.drawnAt = performance.now();
  };
  // A part of the picture shown on the canvas, enlarged by the canvas's
  // whole factor (the canvas is that factor's image; the browser scales it
  // smoothly to the rectangle it stands in, if any further).
  zav.showPicture = function (x, y, w, h) {
    var canvas = page().canvas, picture = zav.picture;
    if (!canvas || !picture || !picture.width) return;
    var k = canvas.width / picture.width;
    var ctx = canvas.getContext('2d');
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(picture, x, y, w, h, x * k, y * k, w * k, h * k);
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
  // The game's tone; none while the player has the tones muted (the game is
  // held for its length all the same).
  zav.tone = function (hz, seconds) {
    zav.tones.push({hz: hz, seconds: seconds, at: performance.now(), muted: zav.view.mute});
    if (!zav.view.mute && audio && audio.state === 'running') zav.squareTone(audio, hz, seconds, audio.currentTime);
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

  // Export (1) and Import (2) of slot `digit`, and the screenshot (3):
  // served by the game at its next wait; the promise gives the archive (the
  // PNG), or the refusal as an Error.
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
