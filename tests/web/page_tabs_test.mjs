// SPDX-License-Identifier: GPL-3.0-or-later
// Two tabs of the page open at once keep every cast:
//   node page_tabs_test.mjs --site=build-web/site --zorvan=build/app/zorvan [--out=DIR]
// Two tabs open at the menu make ten casts in turn, each going back to the menu after its
// reading; the stored journal holds all ten, in order, and each tab's review ("Revoir le
// précédent") shows the last one made. The journal saved from the page is the stored one;
// restored into a page with no casts it is that page's journal, the one it replaced kept;
// a file that is no journal is refused with its name and changes nothing.
import fs from 'node:fs';
import path from 'node:path';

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
    // The journal taken away.
    const downloads = TempFolder('downloads');
    const client = await tabs[0].page.createCDPSession();
    await client.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await tabs[0].page.bringToFront();
    await tabs[0].page.click('#bouton-carnet');
    await tabs[0].page.click('#enregistrer-carnet');
    const saved = path.join(downloads, 'carnet.dat');
    for (let i = 0; i < 100 && !fs.existsSync(saved); ++i) await Sleep(100);
    Check('the journal saved from the page is the stored one',
        fs.existsSync(saved) && fs.readFileSync(saved).equals(journal));
    for (const tab of tabs) await tab.Close();

    // Brought back into a page of its own, which has no journal yet.
    const context = await browser.createBrowserContext();
    const fresh = new Road(context, server, 'restored');
    await fresh.Open();
    Check('restored: at the menu', await ToTheMenu(fresh));
    const notJournal = path.join(downloads, 'notes.txt');
    fs.writeFileSync(notJournal, 'Une liste de courses\r\n');
    await fresh.page.click('#bouton-carnet');
    const input = await fresh.page.$('#restaurer-carnet');
    await input.uploadFile(notJournal);
    await fresh.page.waitForFunction(() => document.getElementById('carnet-dit').textContent);
    const refusal = await fresh.page.$eval('#carnet-dit', (p) => p.textContent);
    Check(`a file that is no journal is refused: ${refusal}`, /notes\.txt/.test(refusal) &&
        !(await fresh.StoredFolder())['carnet.dat']);
    for (let time = 1; time <= 2; ++time) {
      await fresh.page.$eval('#carnet-dit', (p) => {
        p.textContent = '';
      });
      await input.uploadFile(saved);
      await fresh.page.waitForFunction(
          () => /carnet-avant-restauration/.test(document.getElementById('carnet-dit').textContent));
    }
    const files = await fresh.StoredFolder();
    Check('the restored journal is the saved one; restored again, the one it replaced is kept',
        files['carnet.dat'] && files['carnet.dat'].equals(journal) &&
        files['carnet-avant-restauration.dat'] && files['carnet-avant-restauration.dat'].equals(journal),
        Object.keys(files));
    await fresh.page.focus('#saisie');
    await fresh.Press('2');
    Check('restored: the review shows the journal\'s last cast', await fresh.WaitForWords(
        new RegExp(`${questions[kCasts - 1]}[\\s\\S]*Tirage ${kCasts} sur ${kCasts}`)),
    await fresh.ScreenWords());
    await fresh.Close();
    await context.close();
    fs.rmSync(downloads, {recursive: true, force: true});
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
