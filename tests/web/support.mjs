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

// A browser of its own for one test, closed and its profile removed after.
export async function withBrowser(body) {
  const profile = freshFolder('profile');
  const context = await openBrowser(profile);
  try {
    await body(context);
  } finally {
    await context.close();
    removeFolder(profile);
  }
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

// A VGA colour (0-15) as its red, green and blue.
export const vgaColour = (c) => [kVga[c] >> 16, (kVga[c] >> 8) & 255, kVga[c] & 255];

// The picture the canvas should hold for `cells` (a character and an
// attribute each), blinking characters in the phase `blinkOn`: RGBA bytes,
// at the whole factor `factor`. With `nineDot` a cell is 9 pixels wide, its
// ninth column blank but for the line-drawing codes 0xC0-0xDF, which repeat
// their eighth, as the VGA drew them.
export function paintCells(cells, glyphs, blinkOn, {nineDot = false, factor = 1} = {}) {
  const cellWidth = nineDot ? 9 : 8;
  const width = 80 * cellWidth * factor, height = 400 * factor;
  const out = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) {
      const px = Math.floor(x / factor), py = Math.floor(y / factor);
      const cell = Math.floor(py / 16) * 80 + Math.floor(px / cellWidth);
      const ch = cells[2 * cell], attr = cells[2 * cell + 1];
      let column = px % cellWidth;
      if (column === 8) column = ch >= 0xC0 && ch <= 0xDF ? 7 : -1;
      let lit = column < 0 ? 0 : (glyphs[ch][py % 16] >> (7 - column)) & 1;
      if ((attr & 0x80) && !blinkOn) lit = 0;
      const rgb = kVga[lit ? attr & 15 : (attr >> 4) & 7];
      const at = (y * width + x) * 4;
      out[at] = rgb >> 16;
      out[at + 1] = (rgb >> 8) & 255;
      out[at + 2] = rgb & 255;
      out[at + 3] = 255;
    }
  return out;
}

// The canvas's pixels (all of them, at its whole factor) and the cells it
// was drawn from, read together.
export async function canvasAndCells(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen');
    const pixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    // Typed arrays, which the driver carries as they are (an array of a
    // million numbers would take it seconds).
    return {pixels, cells: Module.zav.cells(), width: c.width, height: c.height};
  });
}

// The canvas holds exactly the cells it shows, drawn afresh here from the
// glyph table at the canvas's whole factor (in whichever phase blinking
// characters stand), in cells of 8 dots or, with `nineDot`, 9.
export async function assertCanvasIsCells(page, glyphs, nineDot = false) {
  const {pixels, cells, width, height} = await canvasAndCells(page);
  const factor = height / 400;
  assert.equal(width, (nineDot ? 720 : 640) * factor, 'the canvas is the picture at a whole factor');
  const on = differingPixels(pixels, paintCells(cells, glyphs, true, {nineDot, factor}));
  const off = differingPixels(pixels, paintCells(cells, glyphs, false, {nineDot, factor}));
  assert.ok(on === 0 || off === 0, `${Math.min(on, off)} bytes of the canvas differ from its cells`);
}

export function differingPixels(a, b) {
  if (a.length !== b.length) return Math.max(a.length, b.length);
  let n = 0;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) n++;
  return n;
}

// Where the canvas stands, the factor of its own pixels, and the area it
// may take: the tab less the controls below it, or the whole screen.
export async function geometry(page) {
  return page.evaluate(() => {
    const c = document.getElementById('screen');
    const r = c.getBoundingClientRect();
    let below = 0;
    for (const id of ['controls', 'touch-keys', 'ended']) {
      const e = document.getElementById(id);
      if (e && !document.fullscreenElement && e.getClientRects().length) below += e.getBoundingClientRect().height + 12;
    }
    return {x: r.left, y: r.top, width: r.width, height: r.height, backing: [c.width, c.height],
            area: [innerWidth, innerHeight - below], full: !!document.fullscreenElement,
            smooth: c.classList.contains('smooth'), tab: innerWidth};
  });
}

// The picture's place for the look: whole factors (`fill` false) or
// filling the area, in its shape of 640 or 720 x 400 or at 4:3, centred
// across the tab; the canvas the image at the largest whole factor that
// fits in what is shown.
export function assertPlaced(g, {fill, aspect43, nineDot}, what) {
  const width = nineDot ? 720 : 640, height = aspect43 ? width * 3 / 4 : 400;
  const [areaW, areaH] = g.area;
  if (fill) {
    const s = Math.min(areaW / width, areaH / height);
    assert.ok(Math.abs(g.width - width * s) <= 1 && Math.abs(g.height - height * s) <= 1,
              `${what}: ${g.width} x ${g.height} fills ${areaW} x ${areaH} at ${width} x ${height}`);
  } else {
    const k = Math.max(1, Math.floor(Math.min(areaW / width, areaH / height)));
    assert.deepEqual([g.width, g.height], [width * k, height * k], `${what}: whole factor ${k}`);
  }
  assert.ok(Math.min(Math.abs(g.width - g.height * width / height), Math.abs(g.height - g.width * height / width)) <= 1,
            `${what}: the aspect kept`);
  assert.ok(Math.abs(g.x - (g.tab - g.x - g.width)) <= 1, `${what}: centred`);
  assert.ok(g.y >= 0 && g.y + g.height <= g.area[1] + 0.5, `${what}: within the area`);
  const factor = Math.max(1, Math.floor(Math.min(g.width / width, g.height / 400) + 1e-9));
  assert.deepEqual(g.backing, [width * factor, 400 * factor], `${what}: the canvas at whole factor ${factor}`);
  assert.equal(g.smooth, g.width !== g.backing[0] || g.height !== g.backing[1], `${what}: smooth only beyond it`);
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
