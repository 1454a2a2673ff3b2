// SPDX-License-Identifier: GPL-3.0-or-later
// The picture as the player sets it up, in Debian's headless Chromium on a
// laptop's 1366 x 768: fill mode, the monitor's 4:3, 9-dot cells and full
// screen, each the canvas's size and place and its pixels the cells; the
// page's own keys kept from the game and the browser; the settings kept
// across a reload and a damaged one giving the defaults; mute; the
// screenshot's PNG and the screen's text on the clipboard.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {PNG} from 'pngjs';
import * as s from './support.mjs';

let site;
let glyphs;
before(async () => {
  site = await s.startSite();
  glyphs = s.glyphTable();
});
after(() => site.server.close());

const kWidth = 1366, kHeight = 768;
const kDefaults = {scale: 1, fill: false, fullScreenFill: true, aspect43: false, nineDot: false, fullScreen: false,
                   mute: false};

const withBrowser = s.withBrowser;

// Does `act` and waits until the page has taken the full screen it brings
// or ends (the page's own handler runs first), full screen `on` then.
async function fullScreenChange(page, act, on) {
  await page.evaluate(() => {
    window.fullScreenChanged = new Promise((r) => document.addEventListener('fullscreenchange', r, {once: true}));
  });
  await act();
  await page.evaluate(() => window.fullScreenChanged);
  assert.equal(await page.evaluate(() => !!document.fullscreenElement), on);
}
// The game's page on the laptop's screen.
async function openGame(context) {
  const page = await s.openPage(context, `${site.origin}/index.html`);
  await page.setViewportSize({width: kWidth, height: kHeight});
  return page;
}

test('fill, 4:3, 9-dot cells and full screen: the canvas\'s size, place and pixels; the keys the page\'s own', async () => {
  await withBrowser(async (context) => {
    const page = await openGame(context);
    // The first menu open: its frame's double lines and its items' letters.
    await s.keys(page, 'Space Enter');
    const shown = await s.screenText(page);
    await page.evaluate(() => {
      window.kept = [];
      addEventListener('keydown', (e) => { if (e.key !== 'Alt') window.kept.push(e.defaultPrevented); });
    });
    const press = async (key) => {
      await page.keyboard.press(key);
      await s.settled(page);
    };
    // The tab at whole factors by default; filled (the largest whole
    // factor, then smoothly on) after Alt+F.
    const look = {fill: false, aspect43: false, nineDot: false};
    s.assertPlaced(await s.geometry(page), look, 'whole factors');
    await s.assertCanvasIsCells(page, glyphs);
    const steps = [['Alt+KeyF', {fill: true}, 'filled'], ['Alt+KeyA', {aspect43: true}, 'filled at 4:3'],
                   ['Alt+KeyF', {fill: false}, 'whole factors at 4:3'], ['Alt+KeyA', {aspect43: false}, 'whole factors'],
                   ['Alt+KeyF', {fill: true}, 'filled'], ['Alt+KeyF', {fill: false}, 'whole factors']];
    for (const [key, change, what] of steps) {
      await press(key);
      Object.assign(look, change);
      const g = await s.geometry(page);
      s.assertPlaced(g, look, what);
      if (look.aspect43) assert.ok(Math.abs(g.height - g.width * 3 / 4) <= 1, `${what}: 4:3 within a pixel`);
      await s.assertCanvasIsCells(page, glyphs);
    }

    // 9-dot cells: 720 x 400 at factor 1, the frame's ═ running on through
    // its ninth column, a letter's ninth column its background.
    await press('Alt+Digit9');
    look.nineDot = true;
    let g = await s.geometry(page);
    s.assertPlaced(g, look, '9-dot cells');
    assert.deepEqual([g.width, g.height], [720, 400]);
    await s.assertCanvasIsCells(page, glyphs, true);
    const {pixels, cells} = await s.canvasAndCells(page);
    const ninth = (index) => {
      const at = (y) => (y * 720 + (index % 80) * 9 + 8) * 4;
      const row = Math.floor(index / 80) * 16;
      return glyphs[cells[2 * index]].map((bits, line) => [bits & 1, Array.from(pixels.slice(at(row + line), at(row + line) + 3))]);
    };
    const fg = (index) => s.vgaColour(cells[2 * index + 1] & 15), bg = (index) => s.vgaColour((cells[2 * index + 1] >> 4) & 7);
    const line = cells.findIndex((c, i) => i % 2 === 0 && c === 0xCD) / 2;
    const letter = cells.findIndex((c, i) => i % 2 === 0 && c === 0x80) / 2;  // Α
    assert.ok(line > 0 && letter > 0);
    for (const [lit, rgb] of ninth(line)) assert.deepEqual(rgb, lit ? fg(line) : bg(line), 'the line\'s ninth column');
    assert.ok(ninth(line).some(([lit]) => lit));
    for (const [, rgb] of ninth(letter)) assert.deepEqual(rgb, bg(letter), 'the letter\'s ninth column');

    // Full screen (the Fullscreen API) has a mode of its own: filled by
    // default, at least 90 % of the screen's width or height, the aspect
    // kept; whole factors after Alt+F there. Alt+F in one state leaves the
    // other as it was.
    const fullScreen = async (on) => {
      await press('Alt+Enter');
      await page.waitForFunction((on) => !!document.fullscreenElement === on && zavlakos.view.fullScreen === on, on);
      const g = await s.geometry(page);
      if (on) {
        assert.deepEqual(g.area, [kWidth, kHeight]);
        assert.ok(!(await page.isVisible('#controls')));
      }
      return g;
    };
    g = await fullScreen(true);
    s.assertPlaced(g, {...look, fill: true}, 'full screen, filled');
    assert.ok(g.width >= 0.9 * kWidth || g.height >= 0.9 * kHeight, `full screen: ${g.width} x ${g.height}`);
    await s.assertCanvasIsCells(page, glyphs, true);
    await press('Alt+KeyF');
    s.assertPlaced(await s.geometry(page), look, 'full screen, whole factors after Alt+F');
    await s.assertCanvasIsCells(page, glyphs, true);
    s.assertPlaced(await fullScreen(false), look, 'the tab still at whole factors');
    await press('Alt+KeyF');
    s.assertPlaced(await s.geometry(page), {...look, fill: true}, 'the tab filled after Alt+F');
    s.assertPlaced(await fullScreen(true), look, 'full screen still at whole factors');
    await press('Alt+KeyF');
    g = await fullScreen(false);
    s.assertPlaced(g, {...look, fill: true}, 'the tab still filled');
    assert.deepEqual(await page.evaluate(() => [zavlakos.view.fill, zavlakos.view.fullScreenFill]), [true, true]);
    await press('Alt+KeyF');
    await press('Alt+Digit9');
    g = await s.geometry(page);
    await s.assertCanvasIsCells(page, glyphs);

    // None of the page's keys reached the game, nor the browser.
    assert.equal(await s.screenText(page), shown);
    const kept = await page.evaluate(() => window.kept);
    assert.equal(kept.length, 16);
    assert.ok(kept.every((k) => k), 'every one of the page\'s keys kept from the browser');
    assert.equal(await page.evaluate(() => zavlakos.view.fullScreen), false);

    // The pointer: hidden over the picture while keys are typed, shown when
    // the mouse moves.
    const cursor = () => page.evaluate(() => getComputedStyle(document.getElementById('screen')).cursor);
    assert.equal(await cursor(), 'none');
    await page.mouse.move(kWidth / 2, g.y + 50);
    await page.mouse.move(kWidth / 2 + 10, g.y + 60);
    assert.notEqual(await cursor(), 'none');
    await s.keys(page, 'Down');
    assert.equal(await cursor(), 'none');
    assert.deepEqual(page.errors, []);
  });
});

// The oscillators the page starts, whatever it records of its own.
async function countOscillators(context) {
  await context.addInitScript(() => {
    window.oscillators = [];
    const start = OscillatorNode.prototype.start;
    OscillatorNode.prototype.start = function (...args) {
      window.oscillators.push(this.frequency.value);
      return start.apply(this, args);
    };
  });
}
const oscillators = (page) => page.evaluate(() => window.oscillators.slice());
const tones = (page) => page.evaluate(() => Module.zav.tones.length);

test('the settings are kept across a reload, a damaged one gives the defaults; mute silences the tones', async () => {
  await withBrowser(async (context) => {
    await countOscillators(context);
    const page = await openGame(context);
    assert.deepEqual(await page.evaluate(() => zavlakos.view), kDefaults);
    // "αΓώνας" with no game only sounds the refusal: heard, then muted.
    await s.keys(page, 'Space Left Enter G');
    assert.deepEqual(await oscillators(page), [100]);
    await s.keys(page, 'Alt+KeyM');
    const heard = await tones(page);
    await s.keys(page, 'G');
    assert.equal(await tones(page), heard + 1, 'the game asked for its tone');
    assert.deepEqual(await oscillators(page), [100], 'and none sounded');

    for (const key of ['Alt+KeyF', 'Alt+KeyA', 'Alt+Digit9']) await s.keys(page, key);
    const want = {...kDefaults, fill: true, aspect43: true, nineDot: true, mute: true};
    assert.deepEqual(await page.evaluate(() => zavlakos.view), want);
    await page.reload();
    await s.settled(page);
    assert.deepEqual(await page.evaluate(() => zavlakos.view), want);
    s.assertPlaced(await s.geometry(page), want, 'after the reload');
    await s.assertCanvasIsCells(page, glyphs, true);
    await s.keys(page, 'Space Left Enter G');
    assert.deepEqual(await oscillators(page), [], 'still muted');
    await s.keys(page, 'Alt+KeyM');
    await s.keys(page, 'G');
    assert.deepEqual(await oscillators(page), [100], 'heard again');

    // Full screen too, with its own mode (whole factors after Alt+F
    // there): the browser allows full screen only on a key, so the first
    // key after the load takes it again, as it was left; the tab keeps its
    // own mode.
    await fullScreenChange(page, () => s.keys(page, 'Alt+Enter'), true);
    s.assertPlaced(await s.geometry(page), want, 'full screen, filled');
    await s.keys(page, 'Alt+KeyF');
    assert.equal(await page.evaluate(() => localStorage.getItem('zavlakos.view')),
                 'scale = 1\nfill = yes\nfullscreenfill = no\naspect43 = yes\nninedot = yes\nfullscreen = yes\nmute = no\n');
    await page.reload();
    await s.settled(page);
    assert.deepEqual(await page.evaluate(() => zavlakos.view),
                     {...want, fullScreenFill: false, fullScreen: true, mute: false});
    await fullScreenChange(page, () => s.keys(page, 'Space'), true);
    let g = await s.geometry(page);
    assert.deepEqual(g.area, [kWidth, kHeight]);
    s.assertPlaced(g, {...want, fill: false}, 'full screen after the reload, whole factors');
    await fullScreenChange(page, () => s.keys(page, 'Alt+Enter'), false);
    s.assertPlaced(await s.geometry(page), want, 'the tab after the reload, filled');

    // Settings kept before full screen had a mode of its own: their fill
    // is the tab's, and full screen fills.
    await page.evaluate(() => localStorage.setItem('zavlakos.view',
        'scale = 1\nfill = yes\naspect43 = no\nninedot = no\nfullscreen = no\nmute = no\n'));
    await page.reload();
    await s.settled(page);
    assert.deepEqual(await page.evaluate(() => zavlakos.view), {...kDefaults, fill: true});
    await fullScreenChange(page, () => s.keys(page, 'Alt+Enter'), true);
    g = await s.geometry(page);
    s.assertPlaced(g, {fill: true}, 'full screen from the old settings, filled');
    assert.ok(g.smooth, 'full screen from the old settings, filled');
    await fullScreenChange(page, () => s.keys(page, 'Alt+Enter'), false);

    // Damaged settings: the defaults, and the game starts.
    for (const damaged of ['\u0000\u00ff\ufffd fill\nnineDot: yes\n= on\n' + '☺'.repeat(100000), 'fill = on = off\nmute\n']) {
      await page.evaluate((text) => localStorage.setItem('zavlakos.view', text), damaged);
      await page.reload();
      await s.settled(page);
      assert.match(await s.screenText(page), /SPACE/);
      assert.deepEqual(await page.evaluate(() => zavlakos.view), kDefaults);
      s.assertPlaced(await s.geometry(page), kDefaults, 'the defaults');
      await s.assertCanvasIsCells(page, glyphs);
    }
    assert.deepEqual(page.errors, []);
  });
});

test('Alt+S downloads the picture at factor 1 as a PNG; Ctrl+Shift+C puts the screen\'s text on the clipboard', async () => {
  await withBrowser(async (context) => {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: site.origin});
    const page = await openGame(context);
    await s.keys(page, 'Space Enter');
    // With 9-dot cells and the 4:3 on: 720 x 400, not stretched; then 8-dot.
    for (const [keys, width] of [[['Alt+Digit9', 'Alt+KeyA'], 720], [['Alt+Digit9', 'Alt+KeyF'], 640]]) {
      for (const key of keys) await s.keys(page, key);
      const downloaded = page.waitForEvent('download');
      const asked = Date.now();
      await page.keyboard.press('Alt+KeyS');
      const file = await downloaded;
      const name = file.suggestedFilename();
      const m = name.match(/^zavlakos-(\d{4})(\d\d)(\d\d)-(\d\d)(\d\d)(\d\d)\.png$/);
      assert.ok(m, name);
      const when = new Date(m[1], m[2] - 1, m[3], m[4], m[5], m[6]).getTime();
      assert.ok(when >= Math.floor(asked / 1000) * 1000 - 1000 && when <= Date.now() + 1000, `${name} is now`);
      const png = PNG.sync.read(readFileSync(await file.path()));
      assert.deepEqual([png.width, png.height], [width, 400]);
      const {cells} = await s.canvasAndCells(page);
      const nineDot = width === 720;
      const on = s.differingPixels(png.data, s.paintCells(cells, glyphs, true, {nineDot}));
      const off = s.differingPixels(png.data, s.paintCells(cells, glyphs, false, {nineDot}));
      assert.ok(on === 0 || off === 0, `${Math.min(on, off)} bytes of the screenshot differ from the cells`);
    }

    // The screen's 25 rows as Unicode; Ctrl+Shift+C is not Ctrl+C's end.
    await page.keyboard.press('Control+Shift+KeyC');
    await page.waitForFunction(() => /clipboard/.test(document.getElementById('status').textContent));
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, await s.screenText(page));
    assert.equal(copied.split('\n').length, 25);
    assert.match(copied, /╔═+╗/);
    assert.match(copied, /Νέο   παιχνίδι/);
    assert.equal(await page.evaluate(() => zavlakos.ended), null);
    assert.deepEqual(page.errors, []);
  });
});
