// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's tests share beyond the browser and the server: the checks as lines of the
// Test Anything Protocol, the page's clock set to the headless console's, a browser that
// refuses writes, and a Road: one tab of the page driven as a person would, its canvas
// compared with the headless console's shots, its stored files read back.
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';

import {
  CanvasPng, HeadlessTrace, PressAtOnce, Sleep, TempFolder, TypeCharacters, WaitForCanvasEqualTo,
} from './page_support.mjs';

export const kScreenTimeoutMs = 60000;
const kAxe = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

export const tap = {out: null, checks: 0, failures: 0, stops: 0};

// The page's clock, set to the headless console's start (2000-01-01 12:00:00) and running at a
// tenth of the real speed, so that the cast's date and time read as the headless ones.
export function FixedClock() {
  const RealDate = Date;
  const realStart = RealDate.now();
  const start = RealDate.UTC(2000, 0, 1, 12, 0, 0);
  const now = () => start + Math.floor((RealDate.now() - realStart) / 10);
  class PageDate extends RealDate {
    constructor(...args) {
      if (args.length === 0) {
        super(now());
      } else {
        super(...args);
      }
    }
    static now() {
      return now();
    }
  }
  globalThis.Date = PageDate;
}

// The browser refuses every write to IndexedDB, as when it is full.
export function RefusedWrites() {
  const refuse = function () {
    throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
  };
  IDBObjectStore.prototype.put = refuse;
  IDBObjectStore.prototype.add = refuse;
}


// A check's words on one line: control characters (a kept file's CR LF) shown escaped.
export function OneLine(text) {
  return String(text).replace(/[\x00-\x1f\x7f-\x9f]/g,
      (c) => `\\x${c.charCodeAt(0).toString(16).padStart(2, '0')}`);
}

export function Pass(what) {
  ++tap.checks;
  console.log(`ok ${tap.checks} - ${OneLine(what)}`);
}

// The first line says what failed; the rest (a stack) follows as comment lines.
export function Fail(message) {
  ++tap.checks;
  ++tap.failures;
  const [first, ...rest] = String(message).split('\n');
  console.log(`not ok ${tap.checks} - ${OneLine(first)}`);
  for (const line of rest) console.log(`# ${OneLine(line)}`);
}

export class Road {
  constructor(browser, server, name) {
    this.browser = browser;
    this.server = server;
    this.name = name;
    this.browserRequests = [];
  }

  async Open({refuseWrites = false, query = '', viewport = {width: 1024, height: 768},
    before = null} = {}) {
    this.page = await this.browser.newPage();
    await this.page.setViewport(viewport);
    await this.page.emulateTimezone('UTC');
    await this.page.evaluateOnNewDocument(FixedClock);
    if (before) await this.page.evaluateOnNewDocument(before);
    if (refuseWrites) await this.page.evaluateOnNewDocument(RefusedWrites);
    this.page.on('request', (request) => this.browserRequests.push(request.url()));
    this.page.on('pageerror', (error) => Fail(`${this.name}: page error ${error.message}`));
    await this.page.goto(`${this.server.origin}/index.html${query}`);
    await this.page.waitForFunction(
        () => Number(document.getElementById('ecran').dataset.images || 0) > 0,
        {timeout: kScreenTimeoutMs});
  }

  async Press(...keys) {
    for (const key of keys) await this.page.keyboard.press(key);
  }

  async Type(text) {
    await TypeCharacters(this.page, text);
  }

  async PressAtOnce(text) {
    await PressAtOnce(this.page, text);
  }

  async TapScreen() {
    const box = await this.page.$eval('#ecran', (canvas) => {
      const rect = canvas.getBoundingClientRect();
      return {x: rect.x + rect.width / 2, y: rect.y + rect.height / 2};
    });
    await this.page.touchscreen.tap(box.x, box.y);
  }

  // A key of the row under the screen: its label's key, or the system keyboard's.
  async TapKey(key) {
    const selector = key === 'clavier' ? '#touches [data-clavier]' :
        key === 'recommencer' ? '#touches [data-recommencer]' : `#touches [data-touche="${key}"]`;
    await this.page.waitForSelector(selector, {visible: true});
    const box = await (await this.page.$(selector)).boundingBox();
    await this.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  }

  // The canvas must come to show the headless console's screen for the same keys.
  async Expect(what, reference) {
    ++tap.stops;
    const differing = await WaitForCanvasEqualTo(this.page, reference, kScreenTimeoutMs);
    if (differing !== 0) {
      const base = path.join(tap.out, `${this.name}-${tap.stops}`);
      fs.writeFileSync(`${base}-page.png`, await CanvasPng(this.page));
      fs.writeFileSync(`${base}-headless.png`, reference);
      Fail(`${this.name}: ${what}: ${differing} pixels differ from the headless console ` +
          `(${base}-page.png, ${base}-headless.png)`);
      return false;
    }
    Pass(`${this.name}: ${what}`);
    return true;
  }

  // The files the page keeps in IndexedDB (the folder's database), by name.
  async StoredFiles() {
    return this.page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/zorvan');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) {
          resolve({});
          return;
        }
        const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
        const files = {};
        const cursor = store.openCursor();
        cursor.onerror = () => reject(cursor.error);
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) {
            db.close();
            resolve(files);
            return;
          }
          if (at.value.contents) files[at.key] = Array.from(at.value.contents);
          at.continue();
        };
      };
    }));
  }

  // The files kept, by their names in the folder, as a headless run's folder holds them.
  async StoredFolder() {
    const files = {};
    for (const [name, bytes] of Object.entries(await this.StoredFiles())) {
      files[name.replace(/^\/zorvan\//, '')] = Buffer.from(bytes);
    }
    return files;
  }

  async WaitForStoredFile(name, changedFrom) {
    const end = Date.now() + kScreenTimeoutMs;
    for (;;) {
      const files = await this.StoredFiles();
      const bytes = files[`/zorvan/${name}`];
      if (bytes && (!changedFrom || !Buffer.from(bytes).equals(changedFrom))) {
        return Buffer.from(bytes);
      }
      if (Date.now() > end) return null;
      await Sleep(100);
    }
  }

  // The screen's words as the page holds them for screen readers: its rows that say something.
  async ScreenWords() {
    return this.page.evaluate(() => Array.from(document.querySelectorAll('#mots p'))
        .map((row) => row.textContent).filter((text) => text !== ''));
  }

  // Waits until the screen's words match pattern; false when they never did.
  async WaitForWords(pattern, timeoutMs = kScreenTimeoutMs) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      if (pattern.test((await this.ScreenWords()).join('\n'))) return true;
      if (Date.now() > end) return false;
      await Sleep(50);
    }
  }

  async Notice() {
    return this.page.evaluate(() => {
      const notice = document.getElementById('avis');
      return notice.hidden ? null : {kind: notice.className, text: notice.textContent};
    });
  }

  async SoundLog() {
    return this.page.evaluate(() => Module.zorvanPage.sound.log);
  }

  async Close() {
    await this.page.close();
  }
}

export function Cp437(text) {
  const table = {
    'é': 0x82, 'É': 0x90, 'è': 0x8A, 'ê': 0x88, 'ë': 0x89, 'à': 0x85, 'â': 0x83, 'ç': 0x87,
    'î': 0x8C, 'ï': 0x8B, 'ô': 0x93, 'ù': 0x97, 'û': 0x96, 'ü': 0x81,
  };
  return Buffer.from(Array.from(text).map((c) => table[c] ?? c.charCodeAt(0)));
}

export function FolderWith(files) {
  const dir = TempFolder('files');
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  return dir;
}

// axe-core's checks of the page as it stands: a check that fails names each violation.
export async function Axe(road, where) {
  // Given to the page through the browser's protocol, which the page's policy does not govern.
  if (!await road.page.evaluate(() => Boolean(window.axe))) await road.page.evaluate(kAxe);
  const violations = await road.page.evaluate(async () => {
    const result = await window.axe.run(document);
    return result.violations.map((v) => ({id: v.id, nodes: v.nodes.map((n) => n.target.join(' '))}));
  });
  if (violations.length === 0) {
    Pass(`${road.name}: axe-core at ${where}: no violation`);
  } else {
    Fail(`${road.name}: axe-core at ${where}: ${JSON.stringify(violations)}`);
  }
}

// The closing lines of the protocol, and the status: 1 when any check failed.
export function Finish(what) {
  console.log(`1..${tap.checks}`);
  console.log(`# tests ${tap.checks}`);
  console.log(`# pass ${tap.checks - tap.failures}`);
  console.log(`# fail ${tap.failures}`);
  if (tap.failures > 0) {
    console.error(`${what}: ${tap.failures} failure(s); pictures in ${tap.out}`);
    process.exit(1);
  }
}

// The command's --name=value options, with --site and --zorvan required.
export function TestOptions(usage) {
  const options = Object.fromEntries(process.argv.slice(2).map((arg) => {
    const [name, ...value] = arg.replace(/^--/, '').split('=');
    return [name, value.join('=')];
  }));
  if (!options.site || !options.zorvan) {
    console.error(`usage: node ${usage} --site=DIR --zorvan=PATH [--out=DIR]`);
    process.exit(1);
  }
  tap.out = options.out || TempFolder('page-test');
  fs.mkdirSync(tap.out, {recursive: true});
  console.log('TAP version 13');
  return options;
}

// The keys that take the reading of the cast in dir from DAVRIN1's first screen to the menu.
export function ReadingKeys(zorvan, dir) {
  for (let count = 1; count <= 80; ++count) {
    const keys = 'xkn' + 'x'.repeat(count);
    const {events} = HeadlessTrace(zorvan, {keys, dir, program: 'DAVRIN1'});
    if (events.some((e) => e.ev === 'start' && e.program === 'MELUSOR')) return keys;
  }
  throw new Error('the reading of the cast never came back to the menu');
}

