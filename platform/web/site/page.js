// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the program (index.html, helpview.html): the canvas
// fitted to the tab as the player set the picture up, the keyboard kept for
// the game, the page's own keys (the picture's look, full screen, mute, the
// screenshot, the screen's text), the touch keys, Export and Import of a
// slot, the end with its offer to start again, and window.zavlakos for tests
// and assistive tools. The program's own side is
// platform/web/page_glue.js (Module.zav).
'use strict';
(function () {
  const canvas = document.getElementById('screen');
  const reader = document.getElementById('screen-text');
  const status = document.getElementById('status');
  const program = document.body.dataset.program;

  function zav() { return window.Module && Module.zav; }

  // The picture in the tab beside the controls (in full screen, the whole
  // screen), in the device's pixels: the canvas holds the picture at the
  // largest whole factor that fits, every pixel repeated alike, and stands
  // in the rectangle the program's fitting gives (platform/raster): that
  // image itself with whole factors only, or scaled on smoothly to fill
  // the area in fill mode (the tab's own, or full screen's) or to the
  // monitor's 4:3. Again when the tab is
  // resized, full screen comes or goes, or the player changes the look.
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    let below = 0;
    if (!document.fullscreenElement)
      for (const id of ['controls', 'touch-keys', 'ended']) {
        const e = document.getElementById(id);
        if (e && !e.hidden) below += e.offsetHeight + 12;
      }
    const area = [Math.floor(innerWidth * dpr), Math.max(1, Math.floor((innerHeight - below) * dpr))];
    const width = zav() && zav().view.nineDot ? 720 : 640;
    // Before the program has started: its first picture, whole factors.
    const k = Math.max(1, Math.floor(Math.min(area[0] / width, area[1] / 400)));
    const at = (zav() && zav().fit(area[0], area[1], !!document.fullscreenElement)) ||
               {factor: k, width: width * k, height: 400 * k};
    if (canvas.width !== width * at.factor || canvas.height !== 400 * at.factor) {
      canvas.width = width * at.factor;
      canvas.height = 400 * at.factor;
      if (zav()) zav().showPicture(0, 0, width, 400);
    }
    canvas.style.width = at.width / dpr + 'px';
    canvas.style.height = at.height / dpr + 'px';
    canvas.classList.toggle('smooth', at.width !== canvas.width || at.height !== canvas.height);
  }
  addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', () => {
    const full = !!document.fullscreenElement;
    // The game's Escape stays the game's in full screen (held down, it leaves).
    if (full && navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(() => {});
    if (zav() && zav().view.fullScreen !== full) zav().changeView({fullScreen: full});
    fit();
  });
  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen({navigationUI: 'hide'}).catch(() => {});
    }
  }

  // The screenshot: the picture at factor 1 (640 or 720 x 400, without the
  // 4:3), the window's PNG made by the program, named by the local time of
  // the key.
  function screenshot() {
    const two = (n) => String(n).padStart(2, '0');
    const t = new Date();
    const name = `zavlakos-${t.getFullYear()}${two(t.getMonth() + 1)}${two(t.getDate())}-` +
                 `${two(t.getHours())}${two(t.getMinutes())}${two(t.getSeconds())}.png`;
    zav().request(3, 0, null).then((png) => {
      download(new Blob([png], {type: 'image/png'}), name);
      say(`Screenshot ${name}`);
    }, (e) => say(e.message, true));
  }
  function download(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
  }

  // The screen's 25 rows on the clipboard, as Unicode text.
  function copyText() {
    const text = api.screenText();
    const copied = () => say('The screen\'s text is on the clipboard');
    const refused = () => say('The browser refused the clipboard', true);
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(copied, refused);
      return;
    }
    // A page the browser gives no clipboard API (not served from a secure
    // origin): the older way, a selection copied.
    const field = document.createElement('textarea');
    field.value = text;
    field.className = 'reader';
    document.body.appendChild(field);
    field.select();
    const done = document.execCommand('copy');
    field.remove();
    canvas.focus();
    if (done) copied(); else refused();
  }

  function command(name) {
    const v = zav().view;
    // Alt+F: the mode of the state the picture is in, the tab or full
    // screen; the other keeps its own.
    if (name === 'fill' && document.fullscreenElement) zav().changeView({fullScreenFill: !v.fullScreenFill});
    else if (name === 'fill') zav().changeView({fill: !v.fill});
    else if (name === 'aspect') zav().changeView({aspect43: !v.aspect43});
    else if (name === 'nineDot') zav().changeView({nineDot: !v.nineDot});
    else if (name === 'mute') zav().changeView({mute: !v.mute});
    else if (name === 'fullScreen') toggleFullScreen();
    else if (name === 'screenshot') screenshot();
    else if (name === 'copyText') copyText();
  }

  // The pointer is hidden over the picture while keys are typed, and shown
  // again when the mouse moves (not when the page moves under it).
  let pointerAt = null;
  canvas.addEventListener('mousemove', (event) => {
    const at = `${event.screenX},${event.screenY}`;
    if (at !== pointerAt) canvas.classList.remove('typing');
    pointerAt = at;
  });

  // Every key of the game is the game's alone (F1 opens no help of the
  // browser, Backspace does not go back, Tab stays on the canvas); the
  // page's own controls keep theirs.
  let keyCame = false;
  document.addEventListener('keydown', (event) => {
    const t = event.target;
    if (t && t !== canvas && t !== document.body && t.id !== 'touch-text' &&
        /^(INPUT|SELECT|BUTTON|TEXTAREA)$/.test(t.tagName)) return;
    if (!zav() || zav().finished) return;
    // The system keyboard's characters arrive as the text field's input.
    if (t && t.id === 'touch-text' && [...event.key].length === 1) return;
    if (t && t.id !== 'touch-text' && !keyCame) {
      keyCame = true;
      touchRow.hidden = true;
      fit();
      // The last visit ended in full screen: the first key (the browser
      // allows full screen only on one) takes it again.
      if (zav().view.fullScreen && !document.fullscreenElement) toggleFullScreen();
    }
    canvas.classList.add('typing');
    const press = zav().pressKey(event);
    if (press.kept) event.preventDefault();
    // A page key held down acts once (no run of screenshots).
    if (press.command && !event.repeat) command(press.command);
  });

  // A touch screen and no key yet: a row of the game's keys, and the
  // system's keyboard for letters.
  const touchRow = document.getElementById('touch-keys');
  const touchKeys = [['←', 'ArrowLeft'], ['↑', 'ArrowUp'], ['↓', 'ArrowDown'], ['→', 'ArrowRight'],
                     ['Enter', 'Enter'], ['Esc', 'Escape'], ['Space', ' '], ['F1', 'F1'], ['+', '+'], ['−', '-']];
  if (('ontouchstart' in window) || navigator.maxTouchPoints > 0) {
    for (const [label, key] of touchKeys) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = label;
      b.addEventListener('click', () => { if (zav()) zav().pressKey({key}); canvas.focus(); });
      touchRow.appendChild(b);
    }
    const text = document.createElement('input');
    text.id = 'touch-text';
    text.setAttribute('autocapitalize', 'off');
    text.setAttribute('autocomplete', 'off');
    text.addEventListener('input', () => {
      for (const ch of text.value) if (zav()) zav().pressKey({key: ch});
      text.value = '';
    });
    const letters = document.createElement('button');
    letters.type = 'button';
    letters.textContent = '⌨';
    letters.setAttribute('aria-label', 'keyboard');
    letters.addEventListener('click', () => text.focus());
    touchRow.append(letters, text);
    touchRow.hidden = false;
  }

  function say(text, refused) {
    if (!status) return;
    status.textContent = text;
    status.classList.toggle('refused', !!refused);
  }

  // A ustar archive of loose files chosen for Import (the program reads it
  // as it reads an exported slot).
  function tarOf(files) {
    const parts = [];
    const octal = (h, at, width, value) => {
      const s = value.toString(8).padStart(width - 1, '0');
      for (let i = 0; i < width - 1; i++) h[at + i] = s.charCodeAt(i);
    };
    for (const f of files) {
      const h = new Uint8Array(512);
      const name = new TextEncoder().encode(f.name).slice(0, 100);
      h.set(name, 0);
      octal(h, 100, 8, 0o644);
      octal(h, 108, 8, 0);
      octal(h, 116, 8, 0);
      octal(h, 124, 12, f.bytes.length);
      octal(h, 136, 12, Math.floor(Date.now() / 1000));
      h[156] = 48;
      h.set(new TextEncoder().encode('ustar\u000000'), 257);
      for (let i = 148; i < 156; i++) h[i] = 32;
      let sum = 0;
      for (const b of h) sum += b;
      octal(h, 148, 7, sum);
      parts.push(h, f.bytes, new Uint8Array((512 - f.bytes.length % 512) % 512));
    }
    parts.push(new Uint8Array(1024));
    const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of parts) {
      out.set(p, at);
      at += p.length;
    }
    return out;
  }

  const api = {
    // The 25 rows as the screen shows them, in Unicode.
    screenText: () => (zav() ? zav().text : ''),
    // True exactly while the program waits for a key (the live match's
    // minutes and the viewer's clock too) and none is queued.
    get waiting() { return !!(zav() && zav().waiting); },
    // True while that wait has a deadline: the live match's minute, the
    // horse race's step, the help viewer's clock.
    get timedWait() { return !!(zav() && zav().timed); },
    // How the program ended ({status, message, error}), or null.
    get ended() { return (zav() && zav().finished) || null; },
    // Slot d as a ustar archive (Uint8Array) of its six files.
    exportSlot: (d) => zav().request(1, d, null),
    // How the picture is set up: {scale, fill, fullScreenFill, aspect43,
    // nineDot, fullScreen, mute}, as the browser keeps it (fill: the tab's
    // mode, fullScreenFill: full screen's).
    get view() { return zav() ? Object.assign({}, zav().view) : null; },
    // Takes an archive of a slot's six files into slot d; refused with the
    // load's message naming the damaged file, the slot unchanged.
    importSlot: (d, bytes) => zav().request(2, d, new Uint8Array(bytes)),
  };
  window.zavlakos = api;

  const slot = document.getElementById('slot');
  if (slot) {
    for (let d = 0; d <= 9; d++) slot.add(new Option(String(d), String(d)));
    document.getElementById('export').addEventListener('click', async () => {
      const d = Number(slot.value);
      try {
        const bytes = await api.exportSlot(d);
        download(new Blob([bytes], {type: 'application/x-tar'}), `zavlakos-slot${d}.tar`);
        say(`Slot ${d} exported`);
      } catch (e) {
        say(e.message, true);
      }
      canvas.focus();
    });
    const file = document.getElementById('import-file');
    document.getElementById('import').addEventListener('click', () => file.click());
    file.addEventListener('change', async () => {
      const d = Number(slot.value);
      const chosen = [...file.files];
      file.value = '';
      if (!chosen.length) return;
      try {
        const read = await Promise.all(chosen.map(async (f) => ({name: f.name, bytes: new Uint8Array(await f.arrayBuffer())})));
        const one = read.length === 1 && /\.tar$/i.test(read[0].name);
        await api.importSlot(d, one ? read[0].bytes : tarOf(read));
        say(`Slot ${d} imported`);
      } catch (e) {
        say(e.message, true);
      }
      canvas.focus();
    });
  }

  const ended = document.getElementById('ended');
  document.getElementById('restart').addEventListener('click', () => location.reload());

  window.Module = {
    zavPage: {
      canvas,
      // The look was read from the browser's storage or changed: the canvas
      // is fitted again.
      viewChanged: fit,
      // The screen has settled at a wait for a key: screen readers read it.
      waiting(w, text) {
        if (w && reader.textContent !== text) reader.textContent = text;
      },
      ended(code, message, error) {
        const words = [message, error].filter(Boolean).join('\n');
        document.getElementById('ended-text').textContent =
            (words ? words + '\n' : '') + (program === 'helpview' ? 'The help viewer has ended.' : 'The game has ended.');
        ended.hidden = false;
        fit();
        document.getElementById('restart').focus();
      },
    },
    print: (s) => console.log(s),
    printErr: (s) => console.warn(s),
  };
  fit();
  canvas.focus();
})();
