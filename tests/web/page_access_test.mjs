// SPDX-License-Identifier: GPL-3.0-or-later
// The page for those who cannot see it or use a mouse, and its layout and policy:
//   node page_access_test.mjs --site=build-web/site --zorvan=build/app/zorvan [--out=DIR]
// A whole consultation by keyboard at a desktop's size (the phone's is page_touch_test's):
// axe-core finds no violation at the menu, the question, the reading's first screen and the
// farewell; the accessibility tree holds the menu's words and, after the cast, the reading's
// first screen's words as the plain console says them; F1 and the page's "?" at the menu bring
// up the help card, its words read, and after a key the menu is as it was; Tab reaches every
// control and Échap then Tab leaves the screen; the page never scrolls at the common sizes;
// nothing shifts (CLS 0); the strict Content-Security-Policy is never violated.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';

import {
  CanvasPng, ServeFolder, Sleep, StartChromium, TempFolder, WaitForCanvasEqualTo,
} from './page_support.mjs';
import {
  Axe, Fail, Finish, FolderWith, kScreenTimeoutMs, Pass, ReadingKeys, Road, TestOptions,
} from './road.mjs';

const options = TestOptions('page_access_test.mjs');
const kQuestion = 'Faut-il partir cet été ?';

const kDesktop = {width: 1366, height: 768};
const kPhone = {width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2};
const kSizes = [
  kDesktop, {width: 1920, height: 1080}, kPhone,
  {width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 2},
];

function Check(what, ok, detail = '') {
  if (ok) {
    Pass(what);
  } else {
    Fail(`${what}${detail ? ': ' + JSON.stringify(detail) : ''}`);
  }
}

// Before the page's own script: the policy's violations and the layout's shifts, recorded.
function Recorders() {
  window.zorvanViolations = [];
  document.addEventListener('securitypolicyviolation', (event) => {
    window.zorvanViolations.push(`${event.violatedDirective} ${event.blockedURI}`);
  });
  window.zorvanShifts = {all: 0, count: 0};
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.zorvanShifts.all += entry.value;
      ++window.zorvanShifts.count;
    }
  }).observe({type: 'layout-shift', buffered: true});
}

async function NoScrollbar(road, what) {
  const sizes = await road.page.evaluate(() => ({
    width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight,
    innerWidth, innerHeight,
  }));
  Check(`${road.name}: no page scrollbar ${what}`,
      sizes.width <= sizes.innerWidth && sizes.height <= sizes.innerHeight, sizes);
}

// Every name in the accessibility tree, as a screen reader finds them.
async function TreeNames(page) {
  const client = await page.createCDPSession();
  const {nodes} = await client.send('Accessibility.getFullAXTree');
  await client.detach();
  return nodes.filter((node) => !node.ignored && node.name && node.name.value)
      .map((node) => node.name.value);
}

// The first screen of the review of the cast in dir, as the plain console says it.
function PlainFirstScreen(zorvan, dir) {
  const run = spawnSync(zorvan, ['--console=plain', '--mute', `--dir=${dir}`, 'DAVRIN1'],
      {input: '', encoding: 'utf8'});
  return run.stdout.split('\n').filter((line) => line !== '');
}

// Presses key and waits until the program has taken every key and its words are still.
async function PressAndSettle(road, key) {
  await road.page.keyboard.press(key);
  await road.page.waitForFunction(() => Module.zorvanPage.peekInput() === null);
  await Sleep(150);
}

// A consultation in a browser context of its own (its own stored files).
async function Consultation(browser, server, name, viewport) {
  const road = new Road(await browser.createBrowserContext(), server, name);
  await road.Open({viewport, before: Recorders});
  for (let i = 0; i < 40 && !(await road.WaitForWords(/Nouveau tirage/, 300)); ++i) {
    await road.Press('x');
  }
  Check(`${name}: the menu's words are on the page`, await road.WaitForWords(/Nouveau tirage/));
  await Axe(road, 'the menu');
  const menuNames = (await TreeNames(road.page)).join('\n');
  Check(`${name}: the accessibility tree holds "Nouveau tirage"`, /Nouveau tirage/.test(menuNames));
  // The help card over the menu, by F1 and by the page's "?": its words are read, and after a
  // key the screen is the menu as it was.
  const menu = await CanvasPng(road.page);
  for (const [how, file] of [['F1', 'f1'], ['"?"', 'bouton']]) {
    if (how === 'F1') {
      await road.Press('F1');
    } else {
      await road.page.click('#bouton-aide');
    }
    const card = await road.WaitForWords(/AIDE DU ZORVAN[\s\S]*Une touche ferme cette aide/);
    const names = (await TreeNames(road.page)).join('\n');
    Check(`${name}: ${how} at the menu shows the help card, its words in the tree`,
        card && /AIDE DU ZORVAN/.test(names) && /Une touche ferme cette aide/.test(names), names);
    if (options.out) await road.page.screenshot({path: `${options.out}/${name}-aide-${file}.png`});
    if (how !== 'F1') {
      await road.page.click('#bouton-aide');  // the page's panel closed
      await road.page.focus('#saisie');
    }
    await road.Press('x');
    Check(`${name}: after a key, the menu as it was before ${how}`,
        await WaitForCanvasEqualTo(road.page, menu, kScreenTimeoutMs) === 0 &&
        !/AIDE DU ZORVAN/.test((await road.ScreenWords()).join('\n')));
  }
  await road.Press('1', 'n');
  Check(`${name}: the question's words`, await road.WaitForWords(/Formulez votre question/));
  await Axe(road, 'the question');
  await road.page.focus('#saisie');
  await road.Type(kQuestion);
  await road.Press('Enter', '1', '2', '3', '4', '5', '6');
  const cast = await road.WaitForStoredFile('session.dat');
  const dir = FolderWith(await road.StoredFolder());
  const plain = PlainFirstScreen(options.zorvan, dir);
  await road.Press('x');
  const end = Date.now() + 60000;
  let words = [];
  while (Date.now() < end) {
    words = await road.ScreenWords();
    if (words.join('\n') === plain.join('\n')) break;
    await Sleep(100);
  }
  Check(`${name}: the reading's first screen in words, as the plain console says it`,
      cast && plain.length > 3 && words.join('\n') === plain.join('\n'), {words, plain});
  // The tree holds each text with its runs of blanks as one.
  const Blanks = (text) => text.replace(/\s+/g, ' ').trim();
  const treeNames = new Set((await TreeNames(road.page)).map(Blanks));
  const missing = plain.filter((line) => !treeNames.has(Blanks(line)));
  Check(`${name}: the accessibility tree holds the reading's first screen`, missing.length === 0,
      missing);
  await Axe(road, 'a reading screen');
  for (const key of ReadingKeys(options.zorvan, dir)) await PressAndSettle(road, key);
  Check(`${name}: back at the menu`, await road.WaitForWords(/Nouveau tirage/));
  await road.Press('4');
  Check(`${name}: the farewell`, await road.WaitForWords(/^(?![\s\S]*Nouveau tirage)[\s\S]+$/));
  await Axe(road, 'the farewell');
  await NoScrollbar(road, 'at the farewell');
  await road.Press('k');
  await road.page.waitForFunction(() => document.getElementById('avis').className === 'fin');
  await Axe(road, 'the end');
  const {violations, shifts} = await road.page.evaluate(
      () => ({violations: window.zorvanViolations, shifts: window.zorvanShifts}));
  Check(`${name}: no Content-Security-Policy violation over the consultation`,
      violations.length === 0, violations);
  Check(`${name}: the layout never shifted (CLS 0)`, shifts.all === 0, shifts);
  fs.rmSync(dir, {recursive: true, force: true});
  return road;
}

async function Main() {
  const server = await ServeFolder(options.site);
  const profile = TempFolder('profile');
  const browser = await StartChromium(profile);
  try {
    const desktop = await Consultation(browser, server, 'desktop', kDesktop);
    await desktop.Close();
    await desktop.browser.close();

    // No scrollbar at the common sizes, the screen as large as the room lets it be.
    for (const viewport of kSizes) {
      const road = new Road(browser, server, `${viewport.width}x${viewport.height}`);
      await road.Open({viewport});
      await NoScrollbar(road, 'at the start');
      if (options.out) await road.page.screenshot({path: `${options.out}/${road.name}.png`});
      await road.Close();
    }

    // Keyboard only: Tab is the program's while the screen has the focus; Échap then Tab
    // leaves it, and Tab then reaches every control of the page, each with a name.
    const keys = new Road(browser, server, 'keyboard');
    await keys.Open({viewport: kDesktop});
    await keys.page.focus('#saisie');
    await keys.Press('Tab');
    Check('keyboard: Tab on the screen stays the program\'s',
        await keys.page.evaluate(() => document.activeElement.id) === 'saisie');
    await keys.Press('Escape', 'Tab');
    const reached = ['saisie'];
    for (let i = 0; i < 12; ++i) {
      const at = await keys.page.evaluate(() => {
        const element = document.activeElement;
        if (element && element.id === 'bouton-aide' && element.getAttribute('aria-expanded') === 'false') {
          element.click();  // the help panel, with the source's link
        }
        return element ? (element.id || element.getAttribute('href') || element.tagName) : '';
      });
      reached.push(at);
      await keys.Press('Tab');
    }
    const controls = await keys.page.evaluate(() => Array.from(
        document.querySelectorAll('button, a[href], input, textarea'))
        .filter((element) => element.getClientRects().length > 0)
        .map((element) => ({id: element.id || element.getAttribute('href'),
          named: Boolean((element.getAttribute('aria-label') || element.textContent).trim())})));
    const unreached = controls.filter((control) => !reached.includes(control.id));
    Check('keyboard: Échap then Tab leaves the screen', reached[1] !== 'saisie', reached);
    Check('keyboard: Tab reaches every control', unreached.length === 0, {unreached, reached});
    Check('keyboard: every control has a name', controls.every((control) => control.named),
        controls);
    const ring = await keys.page.evaluate(() => {
      document.getElementById('saisie').focus();
      return getComputedStyle(document.getElementById('boite')).outlineStyle;
    });
    Check('keyboard: the screen shows a focus ring', ring !== 'none', ring);
    await keys.Close();
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

try {
  await Main();
} catch (error) {
  Fail(error.stack || String(error));
}
Finish('page_access_test');
