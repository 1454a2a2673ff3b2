// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's tests share: the site served on 127.0.0.1, Debian's
// Chromium driven headless through playwright-core on a profile of the
// test's own, the game's keys as the recordings name them, and the screens
// the headless console shows for the same keys (the wasm replayer).
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import assert from 'node:assert/strict';
import {chromium} from 'playwright-core';
import {serveFolder} from '../../tools/web-server.mjs';

export const buildDir = process.env.ZAV_WEB_BUILD || new URL('../../build-web', import.meta.url).pathname;
export const sourceDir = process.env.ZAV_SOURCE_DIR || new URL('../..', import.meta.url).pathname;

const browserPath = ['/usr/bin/chromium', '/usr/bin/chromium-headless-shell'].find((p) => existsSync(p));

// The site of the build on a free port of 127.0.0.1.
export async function startSite() {
  const server = await serveFolder(join(buildDir, 'site'), 0);
  return {server, origin: `http://127.0.0.1:${server.address().port}`};
}

export function freshFolder(name) { return mkdtempSync(join(tmpdir(), `zav-${name}-`)); }
export function removeFolder(dir) { rmSync(dir, {recursive: true, force: true}); }

// Chromium headless on the profile `profile` (a folder: the same one again
// is the same browser's storage after a restart). The sandbox stays on
// unless the tests run as root, where Chromium refuses it.
export async function openBrowser(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: browserPath,
    headless: true,
    chromiumSandbox: process.getuid() !== 0,
    viewport: {width: 1280, height: 800},
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// Opens the page and waits for the program's first wait for a key.
export async function openPage(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(url);
  await settled(page);
  return page;
}

// Until the program waits for a key with no deadline (the help viewer's
// clock aside), the screen settled.
export async function settled(page, timeout = 30000) {
  await page.waitForFunction(() => window.zavlakos && window.zavlakos.waiting &&
                                   (!window.zavlakos.timedWait || document.body.dataset.program === 'helpview'),
                             null, {timeout, polling: 5});
}
export const screenText = (page) => page.evaluate(() => window.zavlakos.screenText());
export async function row(page, n) { return (await screenText(page)).split('\n')[n - 1]; }

const kNames = {Space: 'Space', Enter: 'Enter', Esc: 'Escape', Tab: 'Tab', BS: 'Backspace', Up: 'ArrowUp',
                Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', PgUp: 'PageUp', PgDn: 'PageDown',
                Home: 'Home', End: 'End', Ins: 'Insert', Del: 'Delete', F1: 'F1', F2: 'F2'};

// Presses the keys of `script` (names as in the recordings, "Down*11" for
// eleven), each after the game settled at its wait for a key.
export async function keys(page, script) {
  for (const word of script.trim().split(/\s+/)) {
    const [name, times] = word.split('*');
    for (let i = 0; i < Number(times || 1); i++) {
      await settled(page);
      await page.keyboard.press(kNames[name] || name);
    }
  }
  await settled(page);
}

// A matchday from the main menu at the fastest speed ("+" four times from
// the new game's 5), through its results screens.
export async function playMatchday(page, opening = 'Left G') {
  await keys(page, opening.split(' ').slice(0, -1).join(' '));
  await page.keyboard.press(opening.split(' ').pop());
  for (let i = 0; i < 4; i++) await page.keyboard.press('+');
  await settled(page, 60000);
  assert.match(await screenText(page), /Ημίχρονο/);
  await page.keyboard.press('Space');
  await settled(page, 60000);
  assert.match(await screenText(page), /Τέλος Αγώνα/);
  await keys(page, 'Space*7');
}

// Greek text typed as a Greek keyboard's key events (CDP), one character a key.
export async function typeGreek(page, text) {
  const cdp = await page.context().newCDPSession(page);
  for (const ch of text) {
    await settled(page);
    await cdp.send('Input.dispatchKeyEvent', {type: 'keyDown', key: ch, text: ch, unmodifiedText: ch});
    await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', key: ch});
  }
  await cdp.detach();
  await settled(page);
}

// The screens the headless console shows for `keys` from start-up (seed
// 43201), as the wasm replayer plays them: page 0 at each wait, in order.
export function headlessScreens(keyScript) {
  const dir = freshFolder('rec');
  try {
    const file = join(dir, 'r.txt');
    writeFileSync(file, `seed 43201\nkeys\n${keyScript}\nend keys\n`);
    const out = execFileSync('node', [join(buildDir, 'replay.js'), '--data', join(sourceDir, 'data'), 'screens', file, '1'],
                             {encoding: 'utf8'});
    return out.split(/^screen \d+ .*\n/m).slice(1).map((s) => s.replace(/\n$/, ''));
  } finally {
    removeFolder(dir);
  }
}

// The game folder the headless console leaves after `keys` (its saves).
export function headlessFolder(keyScript) {
  const dir = freshFolder('rec');
  const file = join(dir, 'r.txt');
  writeFileSync(file, `seed 43201\nkeys\n${keyScript}\nend keys\n`);
  execFileSync('node', [join(buildDir, 'replay.js'), '--data', join(sourceDir, 'data'), 'folder', file, join(dir, 'out')]);
  return join(dir, 'out');
}

// The files of a ustar archive, by name.
export function untar(data) {
  const bytes = Uint8Array.from(data);
  const files = new Map();
  for (let at = 0; at + 512 <= bytes.length;) {
    const h = bytes.subarray(at, at + 512);
    if (h.every((b) => b === 0)) break;
    const name = Buffer.from(h.subarray(0, 100)).toString('latin1').replace(/\0.*$/s, '');
    const size = parseInt(Buffer.from(h.subarray(124, 136)).toString('latin1'), 8);
    files.set(name, Buffer.from(bytes.subarray(at + 512, at + 512 + size)));
    at += 512 + Math.ceil(size / 512) * 512;
  }
  return files;
}

// The glyph table the build made (mkfont's output), code by code.
export function glyphTable() {
  const text = readFileSync(join(buildDir, 'font', 'cp737_font.cpp'), 'utf8');
  return [...text.matchAll(/\{\{((?:0x[0-9A-F]{2}, ){15}0x[0-9A-F]{2})\}\}/g)].map((m) => m[1].split(', ').map(Number));
}

// The VGA's palette, written out here afresh.
const kVga = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF];

// The picture the canvas should hold for `cells` (a character and an
// attribute each), blinking characters in the phase `blinkOn`: RGBA bytes.
export function paintCells(cells, glyphs, blinkOn) {
  const out = new Uint8Array(640 * 400 * 4);
  for (let y = 0; y < 400; y++)
    for (let x = 0; x < 640; x++) {
      const cell = Math.floor(y / 16) * 80 + Math.floor(x / 8);
      const ch = cells[2 * cell], attr = cells[2 * cell + 1];
      let lit = (glyphs[ch][y % 16] >> (7 - (x % 8))) & 1;
      if ((attr & 0x80) && !blinkOn) lit = 0;
      const rgb = kVga[lit ? attr & 15 : (attr >> 4) & 7];
      const at = (y * 640 + x) * 4;
      out[at] = rgb >> 16;
      out[at + 1] = (rgb >> 8) & 255;
      out[at + 2] = rgb & 255;
      out[at + 3] = 255;
    }
  return out;
}

// The canvas's pixels and the cells it was drawn from, read together.
export async function canvasAndCells(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen');
    const pixels = c.getContext('2d').getImageData(0, 0, 640, 400).data;
    return {pixels: Array.from(pixels), cells: Array.from(Module.zav.cells())};
  });
}

export function differingPixels(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) n++;
  return n;
}

// The six files of slot `digit` as the save names them.
export const slotNames = (digit) => ['OMSAV', 'ONSAV', 'metsav', 'metsav2', 'kypsav', 'HISTORY'].map((n) => `${n}.${digit}`);

// A ustar archive made by the system's tar of `names` in `folder`.
export function tarFolder(folder, names) {
  return execFileSync('tar', ['--format=ustar', '-cf', '-', '-C', folder, ...names]);
}

// Slot `digit` exported by the page, as a map of its files.
export async function exportSlot(page, digit) {
  return untar(await page.evaluate(async (d) => Array.from(await zavlakos.exportSlot(d)), digit));
}
export async function importSlot(page, digit, tarBytes) {
  return page.evaluate(async ([d, bytes]) => {
    try {
      await zavlakos.importSlot(d, new Uint8Array(bytes));
      return '';
    } catch (e) {
      return e.message;
    }
  }, [digit, Array.from(tarBytes)]);
}
export function sameFiles(a, b) {
  return a.size === b.size && [...a].every(([name, data]) => b.has(name) && data.equals(b.get(name)));
}
