// SPDX-License-Identifier: GPL-3.0-or-later
// The whole suite by touch alone on a phone held upright (390x844):
//   node page_touch_test.mjs --site=build-web/site --zorvan=build/app/zorvan [--out=DIR]
// Two casts, each with its question typed on the phone's keyboard and its reading tapped
// through; the review paged with the row's PgPréc and PgSuiv; the construction's lines with
// the row's 0 and 1; the farewell, and Recommencer, which starts the titles again. The row
// shows each screen's keys within the page's width, down to 320 CSS pixels, and the reading
// view shows the judgement in large type, in step with the screen. axe-core finds no
// violation at the phone's size at the menu, the question, a reading screen and the farewell.
import {ServeFolder, Sleep, StartChromium, TempFolder} from './page_support.mjs';
import {Axe, Fail, Finish, Pass, Road, TestOptions} from './road.mjs';

const options = TestOptions('page_touch_test.mjs');
const kPhone = {width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2};
const kMostTaps = 60;

function Check(what, ok, detail = '') {
  if (ok) {
    Pass(what);
  } else {
    Fail(`${what}${detail ? ': ' + JSON.stringify(detail) : ''}`);
  }
}

// Waits, as a person would, until the program waits for the next tap with its screen still
// (or, on the titles, which take a tap as they go, for a moment).
async function Settle(road) {
  await road.page.waitForFunction(
      () => Module.zorvanPage.peekInput() === null && Module.zorvanPage.awaitingKey,
      {timeout: 3000}).catch(() => {});
  await Sleep(50);
}

async function Tap(road, key) {
  if (key === 'screen') {
    await road.TapScreen();
  } else {
    await road.TapKey(key);
  }
  await Settle(road);
}

// Taps the screen until the words match pattern; false when kMostTaps did not bring them.
async function TapUntil(road, pattern) {
  for (let i = 0; i < kMostTaps; ++i) {
    if (pattern.test((await road.ScreenWords()).join('\n'))) return true;
    await Tap(road, 'screen');
  }
  return pattern.test((await road.ScreenWords()).join('\n'));
}

// The row's keys as shown, and whether they all stand within the page's width.
async function RowKeys(page) {
  return page.evaluate(() => {
    const buttons = Array.from(document.querySelectorAll('#touches button'));
    return {
      keys: buttons.map((b) => b.dataset.touche || (b.dataset.clavier !== undefined ? 'clavier' :
        'recommencer')),
      within: buttons.every((b) => {
        const box = b.getBoundingClientRect();
        return box.left >= 0 && box.right <= window.innerWidth && box.bottom <= window.innerHeight;
      }),
    };
  });
}

async function Cast(road, question, checkAxe) {
  Check(`cast "${question}": the menu`, await TapUntil(road, /Nouveau tirage/));
  if (checkAxe) await Axe(road, 'the menu');
  await Tap(road, '1');
  await Tap(road, 'N');
  Check(`cast "${question}": the question`, await TapUntil(road, /Formulez votre question/));
  if (checkAxe) await Axe(road, 'the question');
  await road.TapScreen();  // brings up the keyboard
  await road.TapKey('clavier');
  await road.page.keyboard.sendCharacter(question);
  await Settle(road);
  const row = await RowKeys(road.page);
  Check('the row shows ⌫ and the keyboard while a question is typed',
      row.keys.includes('Backspace') && row.keys.includes('clavier'), row);
  await Tap(road, 'Enter');
  await road.page.evaluate(() => document.activeElement.blur());  // the keyboard down
}

// Before the page's own script: the layout's shifts, recorded; CLS counts those that no tap
// of the half second before asked for (the reading view's switch moves the screen, as asked).
function ShiftRecorder() {
  window.zorvanShifts = {cls: 0, all: 0, count: 0};
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (!entry.hadRecentInput) window.zorvanShifts.cls += entry.value;
      window.zorvanShifts.all += entry.value;
      ++window.zorvanShifts.count;
    }
  }).observe({type: 'layout-shift', buffered: true});
}

async function Main() {
  const server = await ServeFolder(options.site);
  const profile = TempFolder('profile');
  const browser = await StartChromium(profile);
  try {
    const road = new Road(browser, server, 'touch');
    await road.Open({viewport: kPhone, before: ShiftRecorder});
    await Cast(road, 'Faut-il partir ?', true);
    Check('first cast: its reading tapped through to the menu', await TapUntil(road, /JUGEMENT/) &&
        await TapUntil(road, /Nouveau tirage/));
    await Cast(road, 'Faut-il rester ?', false);
    // The six presses of the cast, then its recall: the review pages back to the first.
    Check('second cast: the review', await TapUntil(road, /Tirage 2 sur 2/));
    const reviewRow = await RowKeys(road.page);
    Check('the review\'s row has PgPréc and PgSuiv',
        reviewRow.keys.includes('PageUp') && reviewRow.keys.includes('PageDown'), reviewRow);
    await Tap(road, 'PageUp');
    Check('PgPréc shows the first cast', await road.WaitForWords(/Faut-il partir/));
    await Tap(road, 'PageDown');
    Check('PgSuiv shows the second again', await road.WaitForWords(/Faut-il rester/));
    Check('second cast: the judgement', await TapUntil(road, /JUGEMENT/));
    await Axe(road, 'a reading screen');

    // The reading view: the same words, in large type, beside the screen's.
    await road.page.tap('#bouton-lecture');
    const view = await road.page.evaluate(() => {
      const row = Array.from(document.querySelectorAll('#mots p'))
          .find((p) => p.textContent.startsWith('JUGEMENT'));
      const box = row.getBoundingClientRect();
      return {size: parseFloat(getComputedStyle(row).fontSize), top: box.top, bottom: box.bottom,
        height: window.innerHeight, text: row.textContent};
    });
    Check(`the reading view shows the judgement at ${view.size} CSS pixels`,
        view.size >= 16 && view.top >= 0 && view.top < view.height, view);
    if (options.out) await road.page.screenshot({path: `${options.out}/reading-view-390x844.png`});
    await road.page.tap('#bouton-lecture');
    Check('second cast: back at the menu', await TapUntil(road, /Nouveau tirage/));

    // The construction, its lines by the row's 0 and 1.
    await Tap(road, '3');
    const lines = ['1', '1', '1', '0', '0', '0'];
    const constructionRow = await RowKeys(road.page);
    Check('the construction\'s row has 0, 1, O and I',
        ['0', '1', 'O', 'I'].every((k) => constructionRow.keys.includes(k)), constructionRow);
    for (const line of lines) {
      await Tap(road, line);
      await Tap(road, 'Enter');
    }
    Check('the construction read through to the menu', await TapUntil(road, /JUGEMENT/) &&
        await TapUntil(road, /Nouveau tirage/));
    await Tap(road, '4');
    await Tap(road, 'screen');
    await road.page.waitForFunction(() => document.getElementById('avis').className === 'fin');
    await Axe(road, 'the farewell');
    const shifts = await road.page.evaluate(() => window.zorvanShifts);
    Check('nothing shifted over the consultations by touch (CLS 0)', shifts.cls === 0, shifts);
    const farewellRow = await RowKeys(road.page);
    Check('after the farewell the row holds Recommencer',
        farewellRow.keys.join() === 'recommencer', farewellRow);
    if (options.out) await road.page.screenshot({path: `${options.out}/farewell-390x844.png`});
    const before = await road.page.evaluate(() => performance.timeOrigin);
    await road.TapKey('recommencer');
    await road.page.waitForFunction((origin) => performance.timeOrigin !== origin &&
        Number(document.getElementById('ecran').dataset.images || 0) > 0, {}, before);
    Check('Recommencer starts the titles again', await road.page.evaluate(
        () => Module.zorvanPage.programNow() === 'VORANDE'));
    await road.Close();

    // The widest row (the construction's) within 320 CSS pixels.
    const narrow = new Road(browser, server, 'narrow');
    await narrow.Open({viewport: {...kPhone, width: 320, height: 640}});
    await TapUntil(narrow, /Nouveau tirage/);
    await Tap(narrow, '3');
    const row = await RowKeys(narrow.page);
    const scroll = await narrow.page.evaluate(() => document.documentElement.scrollWidth);
    Check('at 320 CSS pixels the construction\'s row stands within the page',
        row.within && row.keys.length >= 7 && scroll <= 320, {row, scroll});
    if (options.out) await narrow.page.screenshot({path: `${options.out}/row-320x640.png`});
    await narrow.Close();
  } finally {
    await browser.close();
    await server.close();
  }
}

try {
  await Main();
} catch (error) {
  Fail(error.stack || String(error));
}
Finish('page_touch_test');
