// SPDX-License-Identifier: GPL-3.0-or-later
// The page installed and used without a network:
//   node page_offline_test.mjs --site=build-web/site --zorvan=build/app/zorvan [--out=DIR]
// Chromium's own checks find the web app manifest valid and the page installable; after one
// visit the page reloaded with the network cut reaches the menu; a new build's files, once
// served, replace the cached ones (and are what opens offline after that); the loading sign
// goes once the first frame is drawn. The titles, which start before the stored files are in
// the folder, are drawn with a title font the folder holds, as the headless console's.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {HeadlessShot, ServeFolder, Sleep, StartChromium, TempFolder} from './page_support.mjs';
import {Fail, Finish, Pass, Road, TestOptions} from './road.mjs';

const options = TestOptions('page_offline_test.mjs');
const kSource = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

function Check(what, ok, detail = '') {
  if (ok) {
    Pass(what);
  } else {
    Fail(`${what}${detail ? ': ' + JSON.stringify(detail) : ''}`);
  }
}

// Waits until the page's service worker controls it with its files cached.
async function Controlled(page) {
  await page.waitForFunction(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    return names.some((name) => name.startsWith('zorvan-'));
  }, {timeout: 60000});
  return page.evaluate(() => caches.keys());
}

async function ReachesMenu(road) {
  await road.page.waitForFunction(
      () => Number(document.getElementById('ecran').dataset.images || 0) > 0, {timeout: 60000});
  for (let i = 0; i < 40 && !(await road.WaitForWords(/Nouveau tirage/, 300)); ++i) {
    await road.Press('x');
  }
  return road.WaitForWords(/Nouveau tirage/, 1000);
}

async function Main() {
  // A copy of the site, which the test builds anew in place.
  const site = TempFolder('site');
  for (const name of fs.readdirSync(options.site)) {
    fs.copyFileSync(path.join(options.site, name), path.join(site, name));
  }
  const server = await ServeFolder(site);
  const profile = TempFolder('profile');
  const browser = await StartChromium(profile);
  try {
    const road = new Road(browser, server, 'offline');
    await road.Open();
    const loading = await road.page.evaluate(() => ({
      hidden: document.getElementById('chargement').hidden,
      progress: document.getElementById('progression').value,
    }));
    Check('the loading sign went with the first frame, its progress full',
        loading.hidden && loading.progress === 100, loading);

    const client = await road.page.createCDPSession();
    const manifest = await client.send('Page.getAppManifest');
    Check('Chromium reads the manifest without error', manifest.errors.length === 0 &&
        manifest.data && JSON.parse(manifest.data).lang === 'fr', manifest.errors);
    const first = await Controlled(road.page);
    Check(`the page's files are cached (${first.join(', ')})`, first.length === 1, first);
    const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
    Check('Chromium finds the page installable', installabilityErrors.length === 0,
        installabilityErrors);
    await client.detach();

    // The network cut: the reload comes from the cache.
    server.state.down = true;
    await road.page.reload();
    Check('reloaded with the network cut, the page reaches the menu', await ReachesMenu(road));
    server.state.down = false;

    // A new build served: its files replace the cached ones.
    const marker = '<!-- une nouvelle version -->';
    fs.appendFileSync(path.join(site, 'index.html'), marker + '\n');
    const built = spawnSync('cmake', [`-DSITE=${site}`, `-DTEMPLATE=${kSource}/web/sw.js`, '-P',
      `${kSource}/web/service_worker.cmake`], {encoding: 'utf8'});
    if (built.status !== 0) throw new Error(`the service worker was not made: ${built.stderr}`);
    await road.page.reload();
    await road.page.waitForFunction(async (old) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] !== old;
    }, {timeout: 60000}, first[0]);
    const second = await road.page.evaluate(() => caches.keys());
    Check(`the new build has a cache of its own, the old one gone (${second.join(', ')})`,
        second.length === 1 && second[0] !== first[0], second);
    server.state.down = true;
    await road.page.reload();
    const html = await road.page.content();
    Check('offline, the page is the new build', html.includes(marker));
    Check('and reaches the menu', await ReachesMenu(road));
    server.state.down = false;
    await road.Close();

    // The titles start before the stored files are in the folder, on the word of the last
    // visit that it holds none of their fonts; a folder that turns out to hold one (the third
    // title's font, here another's) starts the page again, which then draws the titles with
    // it, as the headless console does.
    const context = await browser.createBrowserContext();
    const fonts = new Road(context, server, 'fonts');
    await fonts.Open();
    const font = fs.readFileSync(path.join(kSource, 'data', 'TF001.FNT'));
    await fonts.page.evaluate((bytes) => new Promise((resolve, reject) => {
      const open = indexedDB.open('/zorvan');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const transaction = open.result.transaction('FILE_DATA', 'readwrite');
        transaction.objectStore('FILE_DATA').put(
            {timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(bytes)},
            '/zorvan/TF002.FNT');
        transaction.oncomplete = () => resolve();
        transaction.onerror = () => reject(transaction.error);
      };
    }), Array.from(font));
    let loads = 0;
    fonts.page.on('load', () => ++loads);
    await fonts.page.reload();
    const dir = TempFolder('fonts');
    fs.writeFileSync(path.join(dir, 'TF002.FNT'), font);
    const titles = HeadlessShot(options.zorvan, {keys: '', dir, of: 'VORANDE'});
    fs.rmSync(dir, {recursive: true, force: true});
    for (let i = 0; i < 600 && loads < 2; ++i) await Sleep(100);
    await fonts.page.waitForFunction(
        () => Number(document.getElementById('ecran').dataset.images || 0) > 0, {timeout: 60000});
    await fonts.Expect('a title font in the folder: the titles drawn with it', titles);
    Check('the page started again once, on finding the font', loads === 2, loads);
    await fonts.page.reload();
    await fonts.Expect('and at the next visit, at once', titles);
    Check('without starting again', loads === 3, loads);
    await fonts.Close();
    await context.close();
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(site, {recursive: true, force: true});
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

try {
  await Main();
} catch (error) {
  Fail(error.stack || String(error));
}
Finish('page_offline_test');
