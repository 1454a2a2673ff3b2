// SPDX-License-Identifier: GPL-3.0-or-later
// The page in Debian's headless Chromium: its screens are the headless
// console's, its canvas the cells drawn through the glyph table, its keys
// the game's alone, Greek typed as Greek, its tones a square wave of the
// pitch and length asked, every request to its own origin, Ctrl+C the end
// with an offer to start again, and the help viewer's page.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import * as s from './support.mjs';

let site;
let glyphs;
before(async () => {
  site = await s.startSite();
  glyphs = s.glyphTable();
  assert.equal(glyphs.length, 256);
});
after(() => site.server.close());

const withBrowser = s.withBrowser;

const assertCanvasIsCells = (page) => s.assertCanvasIsCells(page, glyphs);

test('the title and the main screen are the headless console\'s, the canvas pixel for pixel', async () => {
  const want = s.headlessScreens('Space');
  await withBrowser(async (context) => {
    const page = await s.openPage(context, `${site.origin}/index.html`);
    assert.equal(await s.screenText(page), want[0]);
    await assertCanvasIsCells(page);
    await s.keys(page, 'Space');
    assert.equal(await s.screenText(page), want[1]);
    await assertCanvasIsCells(page);
    // What screen readers read is the settled screen.
    assert.equal(await page.textContent('#screen-text'), want[1]);
    // Idle is idle: waiting for a key at the main menu, the page sets no
    // timer and asks for no frame.
    await page.evaluate(() => {
      window.asked = {timers: 0, frames: 0};
      const setTimer = window.setTimeout, frame = window.requestAnimationFrame;
      window.setTimeout = (...a) => { window.asked.timers++; return setTimer(...a); };
      window.setInterval = () => { window.asked.timers++; };
      window.requestAnimationFrame = (...a) => { window.asked.frames++; return frame(...a); };
    });
    await new Promise((r) => setTimeout(r, 2000));
    assert.deepEqual(await page.evaluate(() => window.asked), {timers: 0, frames: 0});
    // Sharp whole factors, centred, again after the tab is resized.
    for (const [w, h, k] of [[1400, 900, 2], [700, 500, 1], [2000, 1300, 3]]) {
      await page.setViewportSize({width: w, height: h});
      await page.waitForFunction((k) => document.getElementById('screen').getBoundingClientRect().width === 640 * k, k,
                                 {timeout: 2000}).catch(() => {});
      const g = await s.geometry(page);
      assert.deepEqual([g.width, g.height], [640 * k, 400 * k], `${w} x ${h}`);
      s.assertPlaced(g, {fill: false}, `${w} x ${h}`);
      await assertCanvasIsCells(page);
    }
    assert.deepEqual(page.errors, []);
  });
});

test('the game\'s keys never reach the browser, and Greek is typed as Greek', async () => {
  const script = 'Space Enter Down Enter Down Enter "Νέα Σμύρνη" Enter';
  const want = s.headlessScreens(script);
  await withBrowser(async (context) => {
    const page = await s.openPage(context, `${site.origin}/index.html`);
    await s.keys(page, 'Space');
    await page.evaluate(() => {
      window.kept = [];
      addEventListener('keydown', (e) => window.kept.push([e.key, e.defaultPrevented]));
    });
    // F1, Backspace and Tab at the main menu: the game's, not the browser's
    // (no help, no going back, the canvas keeps the focus).
    for (const key of ['F1', 'Backspace', 'Tab', 'Shift+Tab', 'Escape']) await page.keyboard.press(key);
    await s.settled(page);
    assert.deepEqual(await page.evaluate(() => window.kept.filter(([k]) => k !== 'Shift')),
                     [['F1', true], ['Backspace', true], ['Tab', true], ['Tab', true], ['Escape', true]]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    assert.equal(page.url(), `${site.origin}/index.html`);
    assert.equal(await s.screenText(page), want[1], 'the keys the main menu ignores changed nothing');
    // A club renamed in the base data, its new name typed on a Greek
    // keyboard (the key events carry the Greek letters).
    await s.keys(page, 'Enter Down Enter Down Enter');
    await s.typeGreek(page, 'Νέα Σμύρνη');
    await s.keys(page, 'Enter');
    assert.equal(await s.screenText(page), want[want.length - 1]);
    assert.match(await s.screenText(page), /Νέα Σμύρνη/);
  });
});

test('a touch screen with no key yet: the row of the game\'s keys plays, and goes once a key comes', async () => {
  const want = s.headlessScreens('Space Enter Down');
  await withBrowser(async (context) => {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    await page.goto(`${site.origin}/index.html`);
    await s.settled(page);
    assert.ok(await page.isVisible('#touch-keys'));
    for (const label of ['Space', 'Enter', '↓']) {
      await page.click(`#touch-keys button:text-is("${label}")`);
      await s.settled(page);
    }
    assert.equal(await s.screenText(page), want[3]);
    await page.keyboard.press('Escape');
    await s.settled(page);
    assert.ok(!(await page.isVisible('#touch-keys')));
  });
});

test('tones: the refusal as the recorded call, and the square wave of the pitch and length asked', async () => {
  await withBrowser(async (context) => {
    const page = await s.openPage(context, `${site.origin}/index.html`);
    // "αΓώνας" with no game in progress only sounds the refusal.
    await s.keys(page, 'Space Left Enter G');
    const tones = await page.evaluate(() => Module.zav.tones.map((t) => [t.hz, t.seconds]));
    assert.equal(tones.length, 1);
    assert.equal(tones[0][0], 100);
    assert.ok(Math.abs(tones[0][1] - 1 / 18.2) < 1e-9);
    // The same wave rendered offline: its pitch from the crossings, its
    // length from the last sound.
    for (const [hz, seconds] of [[100, 1 / 18.2], [880, 3 / 18.2]]) {
      const got = await page.evaluate(async ([hz, seconds]) => {
        const rate = 48000;
        const ctx = new OfflineAudioContext(1, Math.ceil(rate * (seconds + 0.1)), rate);
        Module.zav.squareTone(ctx, hz, seconds, 0.05);
        const samples = (await ctx.startRendering()).getChannelData(0);
        let first = -1, last = -1, rises = 0;
        for (let i = 1; i < samples.length; i++) {
          if (samples[i] !== 0) {
            if (first < 0) first = i;
            last = i;
          }
          if (samples[i - 1] <= 0 && samples[i] > 0) rises++;
        }
        return {length: (last - first + 1) / rate, rises};
      }, [hz, seconds]);
      assert.ok(Math.abs(got.length - seconds) < 0.002, `${hz} Hz lasts ${got.length} s, not ${seconds}`);
      assert.ok(Math.abs(got.rises - hz * seconds) <= 1.5, `${got.rises} periods of ${hz} Hz in ${seconds} s`);
    }
  });
});

test('every request goes to the page\'s own origin; Ctrl+C ends the game and the page offers to start again', async () => {
  await withBrowser(async (context) => {
    const requests = [];
    context.on('request', (r) => requests.push(r.url()));
    const page = await s.openPage(context, `${site.origin}/index.html`);
    await s.keys(page, 'Space');
    await page.keyboard.press('Control+C');
    await page.waitForSelector('#ended:not([hidden])');
    assert.equal(await page.evaluate(() => zavlakos.ended.status), 130);
    await page.click('#restart');
    await s.settled(page);
    assert.match(await s.screenText(page), /SPACE/);
    const help = await s.openPage(context, `${site.origin}/helpview.html`);
    await help.close();
    assert.ok(requests.length >= 6);
    for (const url of requests) assert.ok(url.startsWith(`${site.origin}/`) || url.startsWith('data:'), url);
  });
});

test('the help viewer\'s page shows the help text and pages through it', async () => {
  await withBrowser(async (context) => {
    const page = await s.openPage(context, `${site.origin}/helpview.html`);
    const first = await s.screenText(page);
    await assertCanvasIsCells(page);
    await s.keys(page, 'PgDn');
    const second = await s.screenText(page);
    assert.notEqual(second, first);
    await s.keys(page, 'PgUp');
    // The viewer's clock may have turned a second meanwhile: the text rows.
    assert.deepEqual((await s.screenText(page)).split('\n').slice(1, 24), first.split('\n').slice(1, 24));
    await page.keyboard.press('Escape');
    await page.waitForSelector('#ended:not([hidden])');
    assert.equal(await page.evaluate(() => zavlakos.ended.status), 0);
  });
});
