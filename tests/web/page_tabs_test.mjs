// SPDX-License-Identifier: GPL-3.0-or-later
// Two tabs of the page open at once keep every cast:
//   node page_tabs_test.mjs --site=build-web/site --zorvan=build/app/zorvan [--out=DIR]
// Two tabs open at the menu make ten casts in turn, each going back to the menu after its
// reading; the stored journal holds all ten, in order, and each tab's review ("Revoir le
// précédent") shows the last one made.
import {ServeFolder, Sleep, StartChromium, TempFolder} from './page_support.mjs';
import {Fail, Finish, Pass, Road, TestOptions} from './road.mjs';

const options = TestOptions('page_tabs_test.mjs');
const kCasts = 10;

function Check(what, ok, detail = '') {
  if (ok) {
    Pass(what);
  } else {
    Fail(`${what}${detail ? ': ' + JSON.stringify(detail) : ''}`);
  }
}

async function Settle(road) {
  await road.page.waitForFunction(
      () => Module.zorvanPage.peekInput() === null && Module.zorvanPage.awaitingKey,
      {timeout: 3000}).catch(() => {});
}

// Presses x, a key at a time as the screens ask for one, until the menu waits.
async function ToTheMenu(road) {
  for (let i = 0; i < 120; ++i) {
    await Settle(road);
    if (await road.WaitForWords(/Nouveau tirage/, 0) &&
        await road.page.evaluate(() => Module.zorvanPage.awaitingKey)) {
      return true;
    }
    await road.Press('x');
  }
  return false;
}

// The questions of the journal's casts, in order.
function JournalQuestions(bytes) {
  return bytes.toString('latin1').split('\r\n').filter((line) => line.startsWith('"tirage"'))
      .map((line) => line.split('","')[2]);
}

async function Main() {
  const server = await ServeFolder(options.site);
  const profile = TempFolder('profile');
  const browser = await StartChromium(profile);
  try {
    const tabs = [new Road(browser, server, 'tab-1'), new Road(browser, server, 'tab-2')];
    for (const tab of tabs) {
      await tab.Open();
      Check(`${tab.name}: at the menu`, await ToTheMenu(tab));
    }
    const questions = [];
    for (let cast = 1; cast <= kCasts; ++cast) {
      const tab = tabs[(cast - 1) % 2];
      await tab.page.bringToFront();
      const question = `Question numero ${cast}`;
      questions.push(question);
      await tab.Press('1', 'n');
      await tab.WaitForWords(/Formulez votre question/);
      await tab.page.focus('#saisie');
      await tab.Type(question);
      await tab.Press('Enter', '1', '2', '3', '4', '5', '6');
      // The cast is kept; the tab reads it through and comes back to the menu.
      await tab.page.waitForFunction(() => document.getElementById('mots').textContent
          .includes('Rappel de votre dernier tirage') || Module.zorvanPage.awaitingKey,
      {timeout: 60000});
      if (!await ToTheMenu(tab)) {
        Fail(`${tab.name}: cast ${cast} never came back to the menu`);
        return;
      }
    }
    await Sleep(500);
    const journal = (await tabs[0].StoredFolder())['carnet.dat'];
    const kept = journal ? JournalQuestions(journal) : [];
    Check(`the stored journal holds the ${kCasts} casts in order`,
        JSON.stringify(kept) === JSON.stringify(questions), kept);
    for (const tab of tabs) {
      await tab.page.bringToFront();
      await tab.Press('2');
      const last = questions[questions.length - 1];
      Check(`${tab.name}: its review shows the last cast made`,
          await tab.WaitForWords(new RegExp(`${last}[\\s\\S]*Tirage ${kCasts} sur ${kCasts}`)),
          await tab.ScreenWords());
    }
    for (const tab of tabs) await tab.Close();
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
Finish('page_tabs_test');
