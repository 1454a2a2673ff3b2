// SPDX-License-Identifier: GPL-3.0-or-later
// The page's saves in Debian's headless Chromium: kept in the browser across
// a reload and a restart of the browser, whole when the tab is closed at any
// moment of a save or two tabs save one slot at once, and a slot leaving the
// browser as a ustar archive the desktop game loads, and coming back.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import * as s from './support.mjs';

let site, url;
before(async () => {
  site = await s.startSite();
  url = `${site.origin}/index.html`;
});
after(() => site.server.close());

// The keys of the recorded games: a new game in slot d leaves its menu
// open, a matchday leaves the bar closed, a load leaves its menu open.
const kNewGame = (digit, down = 11) => `Space Enter N ${digit} Enter Right Down*${down} Enter`;
const kLoad = (digit) => `Enter F ${digit} Enter`;

test('a new game, a live matchday, a save, a reload, the load: the same club and matchday, after a browser restart too', async () => {
  const profile = s.freshFolder('profile');
  try {
    let context = await s.openBrowser(profile);
    let page = await s.openPage(context, url);
    await s.keys(page, kNewGame(3));
    await s.playMatchday(page, 'Left G');
    const status = await s.row(page, 2);
    assert.match(status, /ΑΓΩΝΙΣΤΙΚΗ: 2/);
    await s.keys(page, 'Enter S');
    await page.reload();
    await s.settled(page);
    await s.keys(page, `Space ${kLoad(3)}`);
    assert.equal(await s.row(page, 2), status);
    await context.close();
    context = await s.openBrowser(profile);
    page = await s.openPage(context, url);
    await s.keys(page, `Space ${kLoad(3)}`);
    assert.equal(await s.row(page, 2), status);
    assert.deepEqual(page.errors, []);
    await context.close();
  } finally {
    s.removeFolder(profile);
  }
});

// Two whole games in slot 4 of the page's folder, A at matchday 1 and B
// after one matchday: the clubs, the players and both files of the game's
// scalars differ between them (the cup and the fixtures, and the empty
// history, do not), so a slot of some of each is told from either.
async function twoGames(context) {
  const page = await s.openPage(context, url);
  await s.keys(page, kNewGame(4));
  await s.keys(page, 'Esc Enter S');
  const a = await s.exportSlot(page, 4);
  await s.playMatchday(page, 'Left G');
  await s.keys(page, 'Enter S');
  const b = await s.exportSlot(page, 4);
  await page.close();
  for (const name of s.slotNames(4).slice(0, 4)) assert.ok(!a.get(name).equals(b.get(name)), name);
  return {a, b};
}
const tarOf = (files) => {
  const dir = s.freshFolder('slot');
  try {
    for (const [name, data] of files) writeFileSync(join(dir, name), data);
    return s.tarFolder(dir, [...files.keys()]);
  } finally {
    s.removeFolder(dir);
  }
};
const which = (got, games) => Object.keys(games).find((k) => s.sameFiles(got, games[k])) || 'a mix';

test('tabs closed at random moments of a save: the slot is always the old game or the new one, and loads', async () => {
  const profile = s.freshFolder('profile');
  const context = await s.openBrowser(profile);
  try {
    const games = await twoGames(context);
    const tars = {a: tarOf(games.a), b: tarOf(games.b)};
    // How long a save of B over A takes, to spread the closes over it.
    const timeSave = async () => {
      const page = await s.openPage(context, url);
      assert.equal(await s.importSlot(page, 4, tars.b), '');
      await s.keys(page, `Space ${kLoad(4)}`);
      assert.equal(await s.importSlot(page, 4, tars.a), '');
      return page;
    };
    let page = await timeSave();
    const started = Date.now();
    await s.keys(page, 'S');
    const saveMs = Date.now() - started;
    await page.close();
    const seen = {a: 0, b: 0};
    for (let i = 0; i < 24; i++) {
      page = await timeSave();
      await page.keyboard.press('S');
      await new Promise((r) => setTimeout(r, Math.random() * saveMs * 1.3));
      await page.close();
      const after = await s.openPage(context, url);
      const got = which(await s.exportSlot(after, 4), games);
      assert.notEqual(got, 'a mix', `close ${i}`);
      seen[got]++;
      await s.keys(after, `Space ${kLoad(4)}`);
      assert.match(await s.row(after, 2), got === 'a' ? /ΑΓΩΝΙΣΤΙΚΗ: 1 / : /ΑΓΩΝΙΣΤΙΚΗ: 2 /, `close ${i} loads`);
      await after.close();
    }
    console.log(`closes during a save of ${saveMs} ms: ${seen.a} left the old game, ${seen.b} the new one`);
  } finally {
    await context.close();
    s.removeFolder(profile);
  }
});

test('two tabs saving one slot at once: one whole game wins; a held lock shows the busy box, then the save goes through', async () => {
  const profile = s.freshFolder('profile');
  const context = await s.openBrowser(profile);
  try {
    const games = await twoGames(context);
    const holding = async (game) => {
      const page = await s.openPage(context, url);
      assert.equal(await s.importSlot(page, 4, tarOf(game)), '');
      await s.keys(page, `Space ${kLoad(4)}`);
      return page;
    };
    const p = await holding(games.b), q = await holding(games.a);
    for (let round = 0; round < 5; round++) {
      await Promise.all([p.keyboard.press('S'), q.keyboard.press('S')]);
      await Promise.all([s.settled(p), s.settled(q)]);
      assert.notEqual(which(await s.exportSlot(p, 4), games), 'a mix', `round ${round}`);
    }
    // Another tab holds the folder's lock longer than a save waits.
    const other = await context.newPage();
    await other.goto(`${site.origin}/page.css`);
    await other.evaluate(() => {
      window.held = new Promise((taken) => navigator.locks.request('zavlakos-folder', () => {
        taken();
        return new Promise((release) => { window.release = release; });
      }));
      return window.held;
    });
    await p.keyboard.press('S');
    await p.waitForFunction(() => zavlakos.waiting && zavlakos.screenText().includes('Άλλο παιχνίδι σώζει στην δισκέτα'),
                            null, {timeout: 10000});
    await other.evaluate(() => window.release());
    await s.keys(p, 'Enter');
    assert.ok(s.sameFiles(await s.exportSlot(q, 4), games.b), 'the save went through once the lock was free');
  } finally {
    await context.close();
    s.removeFolder(profile);
  }
});

test('Export gives the desktop game\'s own save, tar -xf unpacks it; Import loads a desktop save; a damaged one is refused by name', async () => {
  const profile = s.freshFolder('profile');
  const context = await s.openBrowser(profile);
  const desktop = s.headlessFolder(`${kNewGame(3)} Esc Enter S`);
  const other = s.headlessFolder(`${kNewGame(3, 10)} Esc Enter S`);
  try {
    const page = await s.openPage(context, url);
    const names = s.slotNames(3);
    // An empty slot has nothing to export: refused in the load's words.
    assert.equal(await page.evaluate(() => zavlakos.exportSlot(9).then(() => '', (e) => e.message)),
                 'Το αρχείο Omsav.9 δεν βρέθηκε');
    assert.equal(await s.importSlot(page, 3, s.tarFolder(desktop, names)), '');
    await s.keys(page, `Space ${kLoad(3)}`);
    const want = s.headlessScreens(`${kNewGame(3)} Esc Enter S`);
    assert.equal(await s.row(page, 2), want[want.length - 1].split('\n')[1], 'the desktop game is loaded');
    // Saved in the page over another game, the slot is the desktop's byte
    // for byte.
    assert.equal(await s.importSlot(page, 3, s.tarFolder(other, names)), '');
    assert.ok(!readFileSync(join(other, 'OMSAV.3')).equals(readFileSync(join(desktop, 'OMSAV.3'))));
    await s.keys(page, 'S');
    const exported = await page.evaluate(async () => Array.from(await zavlakos.exportSlot(3)));
    const unpacked = s.freshFolder('unpacked');
    writeFileSync(join(unpacked, 'slot.tar'), Buffer.from(exported));
    execFileSync('tar', ['-xf', 'slot.tar'], {cwd: unpacked});
    for (const name of names)
      assert.ok(readFileSync(join(unpacked, name)).equals(readFileSync(join(desktop, name))), name);
    s.removeFolder(unpacked);

    // Damaged: metsav2 cut short; the slot stays as it was.
    const before = await s.exportSlot(page, 3);
    const damaged = s.freshFolder('damaged');
    for (const name of names) writeFileSync(join(damaged, name), readFileSync(join(desktop, name)));
    writeFileSync(join(damaged, 'metsav2.3'), readFileSync(join(desktop, 'metsav2.3')).subarray(0, 300));
    assert.equal(await s.importSlot(page, 3, s.tarFolder(damaged, names)), 'Το αρχείο metsav2.3 είναι κατεστραμμένο');
    assert.match(await s.importSlot(page, 3, s.tarFolder(damaged, names.slice(0, 5))), /History\.3/);
    assert.match(await s.importSlot(page, 3, Buffer.from('not an archive at all')), /tar/);
    s.removeFolder(damaged);
    assert.ok(s.sameFiles(await s.exportSlot(page, 3), before), 'the slot is unchanged');
  } finally {
    await context.close();
    s.removeFolder(profile);
    s.removeFolder(join(desktop, '..'));
    s.removeFolder(join(other, '..'));
  }
});

test('the browser refusing to store the folder for its quota shows the disk-full box, the slot as it was', async () => {
  const profile = s.freshFolder('profile');
  const context = await s.openBrowser(profile);
  try {
    const page = await s.openPage(context, url);
    await s.keys(page, `${kNewGame(6)} Esc Enter S`);
    const before = await s.exportSlot(page, 6);
    // Every write into IndexedDB refused as over the quota, as the browser
    // refuses a full origin.
    await page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      window.quotaFull = true;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.quotaFull) throw new DOMException('the quota is exceeded', 'QuotaExceededError');
        return put.apply(this, args);
      };
    });
    await s.playMatchday(page, 'Left G');
    await s.keys(page, 'Enter S');
    assert.match(await s.screenText(page), /Δεν υπάρχει χώρος στην δισκέτα/);
    await page.evaluate(() => { window.quotaFull = false; });
    const after = await s.openPage(context, url);
    assert.ok(s.sameFiles(await s.exportSlot(after, 6), before), 'the slot is the old game');
    await after.close();
    // Room again: "Eντάξει" tries again, and the save goes through.
    await s.keys(page, 'Enter');
    assert.ok(!s.sameFiles(await s.exportSlot(page, 6), before), 'the new game is saved');
  } finally {
    await context.close();
    s.removeFolder(profile);
  }
});
