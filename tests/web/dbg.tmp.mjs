import * as s from './support.mjs';
const site = await s.startSite();
const prof = s.freshFolder('p');
const ctx = await s.openBrowser(prof);
const page = await s.openPage(ctx, site.origin + '/index.html');
await s.keys(page, 'Space Enter N 4 Enter Right Down*11 Enter');
await s.keys(page, 'Left');
await page.keyboard.press('G');
for (let i = 0; i < 4; i++) await page.keyboard.press('+');
for (let i = 0; i < 4; i++) { await new Promise(r => setTimeout(r, 4000)); console.log(await page.evaluate(() => zavlakos.waiting), (await s.screenText(page)).split('\n').filter(r => !r.startsWith('☺☺☺☺☺☺☺☺☺☺')).slice(0,30).join('\n')); }
await ctx.close(); site.server.close(); s.removeFolder(prof);
