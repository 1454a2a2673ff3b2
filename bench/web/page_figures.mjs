// SPDX-License-Identifier: GPL-3.0-or-later
// The page's figures in Debian's headless Chromium on 127.0.0.1 (docs/web.md):
// the bytes of the game page gzipped, page load to the title waiting for a
// key, the tab's processor time idle at the main menu, key to canvas
// changed (at factor 1, and filling a tab of 1920 x 1080), a menu save with
// its syncs, and a whole matchday at the fastest speed. Run after
// `bash tools/web build`:  node bench/web/page_figures.mjs
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import * as s from '../../tests/web/support.mjs';

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const site = await s.startSite();
const url = `${site.origin}/index.html`;
const profile = s.freshFolder('figures');
const context = await s.openBrowser(profile);
try {
  let gz = 0;
  for (const f of ['index.html', 'page.js', 'page.css', 'zavlakos.js', 'zavlakos.wasm'])
    gz += gzipSync(readFileSync(join(s.buildDir, 'site', f)), {level: 9}).length;
  console.log(`game page, gzip -9: ${(gz / 1024).toFixed(1)} KiB (${gz} bytes)`);

  // Load to the title waiting for a key: the first load on a new profile,
  // then the median of ten reloads.
  const loads = [];
  const page = await context.newPage();
  for (let i = 0; i < 11; i++) {
    if (i === 0) await page.goto(url); else await page.reload();
    await s.settled(page);
    loads.push(await page.evaluate(() => Module.zav.firstWaitAt));
  }
  console.log(`load to the title's wait: first ${loads[0].toFixed(0)} ms, reloads median ${median(loads.slice(1)).toFixed(0)} ms`);

  // Idle at the main menu: the tab's main-thread task time over 10 s.
  await s.keys(page, 'Space');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const t0 = await task();
  await new Promise((r) => setTimeout(r, 10000));
  const busy = (await task()) - t0;
  console.log(`idle at the main menu, 10 s: ${(busy * 1000).toFixed(1)} ms of tasks, ${(busy / 10 * 100).toFixed(3)} % of a core`);

  // Key to canvas changed: the menu bar moved by Left and Right, 100 times;
  // in the tab of 1280 x 800 (the canvas at factor 1), then filling a
  // 1920 x 1080 one (Alt+F: factor 2, scaled on by the browser).
  await page.evaluate(() => addEventListener('keydown', (e) => { window.keyAt = e.timeStamp; }));
  for (const [width, height] of [[1280, 800], [1920, 1080]]) {
    await page.setViewportSize({width, height});
    if (width === 1920) await s.keys(page, 'Alt+KeyF');
    const delays = [];
    for (let i = 0; i < 100; i++) {
      await page.keyboard.press(i % 2 ? 'ArrowLeft' : 'ArrowRight');
      await s.settled(page);
      delays.push(await page.evaluate(() => Module.zav.drawnAt - window.keyAt));
    }
    const factor = await page.evaluate(() => document.getElementById('screen').height / 400);
    console.log(`key to canvas changed, ${width} x ${height} (factor ${factor}): median ${median(delays).toFixed(2)} ms, ` +
                `worst ${Math.max(...delays).toFixed(2)} ms`);
  }
  await s.keys(page, 'Alt+KeyF');
  await page.setViewportSize({width: 1280, height: 800});

  // A menu save with its syncs, ten times.
  await s.keys(page, 'Enter N 3 Enter Right Down*11 Enter Esc');
  const saves = [];
  for (let i = 0; i < 10; i++) {
    await s.keys(page, 'Enter');
    const at = Date.now();
    await page.keyboard.press('S');
    await s.settled(page);
    saves.push(Date.now() - at);
    await s.keys(page, 'Esc');
  }
  console.log(`menu save with its syncs: median ${median(saves)} ms, worst ${Math.max(...saves)} ms`);

  // A whole matchday at the fastest speed, its boxes answered at once.
  const started = Date.now();
  await s.playMatchday(page, 'Left G');
  console.log(`a whole matchday at speed 1: ${((Date.now() - started) / 1000).toFixed(2)} s`);
} finally {
  await context.close();
  site.server.close();
  s.removeFolder(profile);
}
