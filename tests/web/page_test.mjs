// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's web page in Debian's Chromium, headless, against the headless console:
//   node page_test.mjs --site=build-web/site --zorvan=build/app/zorvan [--out=DIR]
// A whole road with keys (the intro, the menu, a cast with a French question typed with
// accents, its review, the reading to its end, the menu, the construction and its reading,
// the farewell), the canvas equal pixel for pixel to the headless console's shot for the same
// keys at each stop; the page reloaded finds the cast again through "Revoir le précédent"; a
// write the browser refuses is said on the page and loses the cast stored before; keys pressed
// all at once and a whole question from the phone's keyboard all arrive; ?no-blink shows the
// blinking lines steady and bright, as --no-blink does; the sound scheduled for a trigram's
// cue; and nothing asked for outside the page's folder.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import {
  HeadlessShot, HeadlessTrace, ServeFolder, Sleep, StartChromium, TempFolder,
  WaitForCanvasEqualTo,
} from './page_support.mjs';
import {
  Cp437, Fail, FolderWith, kScreenTimeoutMs, Pass, ReadingKeys, Road, tap,
} from './road.mjs';

const options = Object.fromEntries(process.argv.slice(2).map((arg) => {
  const [name, ...value] = arg.replace(/^--/, '').split('=');
  return [name, value.join('=')];
}));
if (!options.site || !options.zorvan) {
  console.error('usage: node page_test.mjs --site=DIR --zorvan=PATH [--out=DIR]');
  process.exit(1);
}
const out = options.out || TempFolder('page-test');
fs.mkdirSync(out, {recursive: true});
tap.out = out;
console.log('TAP version 13');

// The question as typed, and as the console keeps it (code page 437: œ as oe, ’ as ', the
// ellipsis as three dots).
const kQuestion = 'Quel avenir pour l’œuvre ? Été, hélas… à ça';
const kQuestionKept = "Quel avenir pour l'oeuvre ? Été, hélas... à ça";
// Questions that come as more keys at once than the PC's keyboard held (fifteen).
const kPhoneQuestion = 'Une autre question, venue du clavier du téléphone';
const kBurstQuestion = 'Que dira le Livre de ce voyage en mer, cet été ?';


// The keys that take the reading of the cast in dir from DAVRIN1's first screen to a screen
// with blinking text (the mutable lines).
function MutableLinesKeys(zorvan, dir) {
  for (let count = 1; count <= 20; ++count) {
    const keys = 'xkn' + 'x'.repeat(count);
    const {events} = HeadlessTrace(zorvan, {keys, dir, program: 'DAVRIN1'});
    const screens = events.filter((e) => e.ev === 'screen');
    const last = screens[screens.length - 1];
    const blinks = last && last.mode === 0 && last.attrs.some(
        (row) => row.match(/../g).some((attr) => (parseInt(attr, 16) & 0x80) !== 0));
    if (blinks) return keys;
  }
  throw new Error('the reading of the cast shows no blinking text');
}

// The construction's road from the menu: six lines (111000 gives the Earth's cue first, 523
// Hz), the classic method, the reading to its end, then the menu's farewell.
const kConstructionLines = ['1', '1', '1', '0', '0', '0'];
const kConstructionReading = 'knk' + 'x'.repeat(16);

function CheckSound(log) {
  // The trigram's cue: a tone of 0 ticks (one tick, 1/18.2 s) at 523 Hz, then "O0L2CP1":
  // C of octave 0 for a half note at tempo 120 (1 s), sounding 7/8 of it, then a whole rest.
  const start = log.findIndex((e) => Math.abs(e.hz - 523) < 1e-9);
  if (start < 0) {
    Fail(`sound: no 523 Hz tone scheduled (${JSON.stringify(log.slice(0, 8))})`);
    return;
  }
  const [tone, note, after, rest] = log.slice(start, start + 4);
  const near = (a, b) => Math.abs(a - b) < 1e-6;
  const checks = [
    ['the tone lasts one tick', near(tone.seconds, 1 / 18.2)],
    ['O0 C is 65.406 Hz', Math.abs(note.hz - 440 * Math.pow(2, -33 / 12)) < 1e-6],
    ['the half note sounds 7/8 of a second', near(note.seconds, 0.875)],
    ['then falls silent for 1/8', after.hz === 0 && near(after.seconds, 0.125)],
    ['P1 rests a whole note, 2 s', rest.hz === 0 && near(rest.seconds, 2)],
    // The tone is a foreground sound of its own: the notes come once it has sounded.
    ['the notes start once the tone has sounded', tone.at !== null &&
        note.at >= tone.at + tone.seconds - 1e-6 && note.at < tone.at + tone.seconds + 0.25],
    ['the notes follow one another on the audio clock',
        near(after.at, note.at + note.seconds) && near(rest.at, after.at + after.seconds)],
  ];
  for (const [what, ok] of checks) {
    if (ok) {
      Pass(`sound: ${what}`);
    } else {
      Fail(`sound: ${what}: ${JSON.stringify([tone, note, after, rest])}`);
    }
  }
}

async function Main() {
  const server = await ServeFolder(options.site);
  const profile = TempFolder('profile');
  const browser = await StartChromium(profile);
  const zorvan = options.zorvan;
  const reference = (keys, extra = {}) => HeadlessShot(zorvan, {keys, ...extra});
  const roads = [];
  try {
    // --- the whole road --------------------------------------------------------------------
    const road = new Road(browser, server, 'road');
    roads.push(road);
    await road.Open();
    await road.Press('x', 'y', 'z');
    await road.Expect('the intro leads to the menu', reference('xyz'));
    await road.Press('1');
    await road.Expect('a new cast: its method', reference('xyz1'));
    await road.Press('n');
    await road.Expect('the question asked', reference('xyz1n'));
    await road.Type(kQuestion);
    await road.Expect('the question typed with its accents',
        reference('xyz1n' + kQuestionKept.replaceAll('{', '{{')));
    await road.Press('Enter', '1', '2', '3', '4', '5', '6');
    const cast = await road.WaitForStoredFile('session.dat');
    if (!cast) {
      Fail('road: the cast was not kept in IndexedDB');
      return;
    }
    Pass(`road: the cast kept in IndexedDB: ${cast.toString('latin1')}`);
    if (!cast.includes(Cp437(kQuestionKept))) {
      Fail(`road: session.dat does not hold the question as typed: ${cast.toString('latin1')}`);
    }
    // The files the page keeps (session.dat, the journal of casts) are the headless runs'.
    const castDir = FolderWith(await road.StoredFolder());
    const fromCast = {dir: castDir, program: 'DAVRIN1'};
    await road.Press('x');
    await road.Expect('the review recalls the cast', reference('', fromCast));
    // From here on every key's screen is compared, which also paces the keys as a person
    // would.
    let keys = '';
    const Step = async (what, browserKey, scriptKey = browserKey) => {
      await road.Press(browserKey);
      keys += scriptKey;
      return road.Expect(what, reference(keys, fromCast));
    };
    const readingKeys = ReadingKeys(zorvan, castDir);
    for (const key of readingKeys) {
      if (!await Step(`the reading of the cast, key ${keys.length + 1}`, key)) return;
    }
    await Step('the construction', '3');
    for (const line of kConstructionLines) {
      await road.Press(line);
      keys += line;
      await Step(`the construction: line ${line}`, 'Enter', '{Enter}');
    }
    let heard = false;
    for (const key of kConstructionReading) {
      if (!await Step(`the construction's reading, key ${key}`, key)) return;
      if (!heard && (await road.SoundLog()).some((e) => Math.abs(e.hz - 523) < 1e-9)) {
        heard = true;
        CheckSound(await road.SoundLog());
      }
    }
    if (!heard) CheckSound(await road.SoundLog());
    await Step('the farewell', '4');
    await road.Press('k');
    await road.page.waitForFunction(
        () => document.getElementById('avis').className === 'fin', {timeout: kScreenTimeoutMs});
    Pass('road: the page says the consultation is over');
    await road.Close();

    // --- the page again: the cast is still there -------------------------------------------
    const again = new Road(browser, server, 'reload');
    roads.push(again);
    await again.Open();
    const keptDir = FolderWith(await again.StoredFolder());
    const keptCast = fs.readFileSync(path.join(keptDir, 'session.dat'));
    if (!keptCast.includes(Cp437(kQuestionKept))) {
      Fail(`reload: the kept session.dat has lost the question: ${keptCast.toString('latin1')}`);
    }
    await again.Press('x', 'y', 'z');
    await again.Expect('the menu', reference('xyz'));
    // By touch: a tap on the screen is Entrée (the menu waits on), and brings the row of keys.
    await again.TapScreen();
    await again.Expect('a tap on the screen at the menu', reference('xyz{Enter}'));
    await again.TapKey('2');
    await again.Expect('"Revoir le précédent" finds the cast',
        reference('2', {dir: keptDir, program: 'MELUSOR'}));
    await again.Close();

    // --- a write the browser refuses -------------------------------------------------------
    const refused = new Road(browser, server, 'refused');
    roads.push(refused);
    await refused.Open({refuseWrites: true});
    await refused.Press('x', 'y', 'z');
    await refused.Expect('the menu', reference('xyz'));
    await refused.Press('1', 'n');
    await refused.Expect('the question asked', reference('xyz1n'));
    // The question typed on the system keyboard that the row's "Clavier" brings up, which
    // hands it over whole, in one go.
    await refused.TapScreen();
    await refused.TapKey('clavier');
    await refused.page.keyboard.sendCharacter(kPhoneQuestion);
    await refused.Expect('the question typed on the phone\'s keyboard, whole',
        reference('xyz1n' + kPhoneQuestion));
    await refused.Press('Enter', '1', '2', '3', '4', '5', '6');
    const end = Date.now() + kScreenTimeoutMs;
    let notice = null;
    while (Date.now() < end && !(notice && notice.kind === 'stockage')) {
      notice = await refused.Notice();
      await Sleep(100);
    }
    if (notice && notice.kind === 'stockage' && /enregistrer vos fichiers/.test(notice.text)) {
      Pass(`refused: the page says so: ${notice.text}`);
    } else {
      Fail(`refused: no notice of the refused write (${JSON.stringify(notice)})`);
    }
    await refused.Close();
    const after = new Road(browser, server, 'after-refusal');
    roads.push(after);
    await after.Open();
    const kept = await after.StoredFolder();
    const before = fs.readdirSync(keptDir);
    if (!before.every((name) => kept[name] && kept[name].equals(fs.readFileSync(path.join(keptDir, name)))) ||
        Object.keys(kept).length !== before.length) {
      Fail('after-refusal: the files stored before are not there as they were');
    } else {
      Pass(`after-refusal: the files stored before are kept whole (${before.join(', ')})`);
    }
    await after.Press('x', 'y', 'z', '2');
    await after.Expect('"Revoir le précédent" still finds the first cast',
        reference('2', {dir: keptDir, program: 'MELUSOR'}));
    await after.Close();

    // --- keys pressed all at once, before the program takes any: none is lost --------------
    const burst = new Road(browser, server, 'burst');
    roads.push(burst);
    await burst.Open();
    await burst.Press('x', 'y', 'z', '1', 'n');
    await burst.Expect('the question asked', reference('xyz1n'));
    await burst.PressAtOnce(kBurstQuestion);
    await burst.Expect(`${Array.from(kBurstQuestion).length} keys pressed at once`,
        reference('xyz1n' + kBurstQuestion));
    await burst.Close();

    // --- ?no-blink: the reading's blinking lines steady and bright, as --no-blink ----------
    const steady = new Road(browser, server, 'no-blink');
    roads.push(steady);
    await steady.Open({query: '?no-blink'});
    const toTheMutableLines = '2' + MutableLinesKeys(zorvan, keptDir);
    const steadyShot = reference(toTheMutableLines,
        {dir: keptDir, program: 'MELUSOR', options: ['--no-blink']});
    if (steadyShot.equals(reference(toTheMutableLines, {dir: keptDir, program: 'MELUSOR'}))) {
      Fail('no-blink: the headless console shows the blinking lines alike with --no-blink');
    }
    await steady.Press('x', 'y', 'z', ...toTheMutableLines);
    if (await steady.Expect('the mutable lines, bright', steadyShot)) {
      // Over two seconds, some four blinks: every look finds the lines shown.
      let hidden = 0;
      for (let look = 0; look < 20; ++look) {
        if (await WaitForCanvasEqualTo(steady.page, steadyShot, 0) !== 0) ++hidden;
        await Sleep(100);
      }
      if (hidden > 0) {
        Fail(`no-blink: the lines blinked (${hidden} of 20 looks found them otherwise)`);
      } else {
        Pass('no-blink: the lines stayed shown through 20 looks over 2 s');
      }
    }
    await steady.Close();

    // --- a console error: said on the page in French and in English, the canvas not blank --
    const context = await browser.createBrowserContext();
    const broken = await context.newPage();
    broken.on('request', (request) => after.browserRequests.push(request.url()));
    await broken.goto(`${server.origin}/index.html`);
    await broken.waitForFunction(
        () => Number(document.getElementById('ecran').dataset.images || 0) > 0,
        {timeout: kScreenTimeoutMs});
    // A title font of a few bytes in the page's folder takes the place of the built-in one.
    await broken.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/zorvan');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const transaction = open.result.transaction('FILE_DATA', 'readwrite');
        transaction.objectStore('FILE_DATA').put(
            {timestamp: new Date(), mode: 0o100666, contents: new Uint8Array([1, 2, 3])},
            '/zorvan/TF001.FNT');
        transaction.oncomplete = () => resolve();
        transaction.onerror = () => reject(transaction.error);
      };
    }));
    await broken.reload();
    await broken.waitForFunction(() => document.getElementById('avis').className === 'erreur',
        {timeout: kScreenTimeoutMs});
    const said = await broken.evaluate(() => document.getElementById('avis').textContent);
    const lit = await broken.evaluate(() => {
      const canvas = Module.zorvanPage.frameCanvas;
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let count = 0;
      for (let i = 0; i < pixels.length; i += 4) count += pixels[i] | pixels[i + 1] | pixels[i + 2] ? 1 : 0;
      return count;
    });
    if (/erreur de la console/.test(said) && /console error/.test(said) && /TF001\.FNT/i.test(said) &&
        lit > 0) {
      Pass(`console error: said on the page (${said}), ${lit} pixels lit`);
    } else {
      Fail(`console error: the page says "${said}" with ${lit} pixels lit`);
    }
    await context.close();
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }

  // --- nothing from elsewhere ----------------------------------------------------------------
  const site = new Set(fs.readdirSync(options.site));
  const outside = [];
  for (const road of roads) {
    for (const url of road.browserRequests) {
      const parsed = new URL(url);
      const name = parsed.pathname.replace(/^\//, '');
      if (parsed.origin !== server.origin || !site.has(name)) outside.push(url);
    }
  }
  if (outside.length > 0 || server.misses.length > 0) {
    Fail(`the page asked for what is not in its folder: ${[...outside, ...server.misses].join(' ')}`);
  } else {
    Pass(`every request was for a file of the folder (${[...new Set(server.requests)].join(' ')})`);
  }
}

try {
  await Main();
} catch (error) {
  Fail(error.stack || String(error));
}
console.log(`1..${tap.checks}`);
console.log(`# tests ${tap.checks}`);
console.log(`# pass ${tap.checks - tap.failures}`);
console.log(`# fail ${tap.failures}`);
if (tap.failures > 0) {
  console.error(`${tap.failures} failure(s); pictures in ${out}`);
  process.exit(1);
}
console.log(`# all ${tap.stops} screens as the headless console shows them`);
