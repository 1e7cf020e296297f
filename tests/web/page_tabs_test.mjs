// SPDX-License-Identifier: GPL-3.0-or-later
// Two tabs of the page open at once keep every cast:
//   node page_tabs_test.mjs --site=build-web/site --zorvan=build/app/zorvan [--out=DIR]
// Two tabs open at the menu make ten casts in turn, each going back to the menu after its
// reading; the stored journal holds all ten, in order, and each tab's review ("Revoir le
// précédent") shows the last one made. The journal saved from the page is the stored one;
// restored into a page with no casts it is that page's journal, the one it replaced kept;
// a file that is no journal is refused with its name and changes nothing. The sheets saved
// from the page (the last consultation's, a chosen entry's) are the command's own export. The
// share link of the last cast opens its reading, the same screens as the headless console's
// for its record; a link tampered with is said, and the page starts as ever.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import {
  HeadlessShot, HeadlessTrace, ServeFolder, Sleep, StartChromium, TempFolder,
} from './page_support.mjs';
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
    // The sheets saved from the page: the last consultation's, and the one of an entry chosen
    // in the journal's panel, each the document the command writes from the same folder.
    const folder = TempFolder('folder');
    for (const [name, bytes] of Object.entries(await tabs[0].StoredFolder())) {
      fs.writeFileSync(path.join(folder, name), bytes);
    }
    await tabs[0].page.select('#choix-fiche', '3');
    await tabs[0].page.click('#enregistrer-fiche');
    await tabs[0].page.click('#bouton-fiche');
    for (const [file, entry] of [['fiche.html', null], ['fiche-3.html', 3]]) {
      const sheet = path.join(downloads, file);
      for (let i = 0; i < 100 && !fs.existsSync(sheet); ++i) await Sleep(100);
      const written = path.join(folder, 'export.html');
      const args = [`--dir=${folder}`, `--export=${written}`];
      if (entry) args.push(`--entry=${entry}`);
      const command = spawnSync(options.zorvan, args, {encoding: 'utf8'});
      Check(`${file} saved from the page is what zorvan --export${entry ? ' --entry=' + entry : ''} writes`,
          command.status === 0 && fs.existsSync(sheet) &&
          fs.readFileSync(sheet).equals(fs.readFileSync(written)), command.stderr);
    }
    fs.rmSync(folder, {recursive: true, force: true});

    // The share link of the last cast opens its reading: screen for screen what the headless
    // console shows for the record, to the menu; a link tampered with is said, and the page
    // starts as ever.
    await tabs[0].page.click('#bouton-partage');
    await tabs[0].page.waitForFunction(() => document.getElementById('lien-partage').value);
    const link = new URL(await tabs[0].page.$eval('#lien-partage', (input) => input.value));
    const fields = new URLSearchParams(link.hash.slice(1));
    const record = fields.get('tirage') || '';
    Check('the share link holds the last cast: its program, its question, its record',
        fields.get('programme') === 'LUMERA1' && fields.get('question') === questions[kCasts - 1] &&
        record !== '' && journal.toString('latin1').trimEnd().endsWith(record), link.hash);
    const shared = new Road(browser, server, 'shared');
    await shared.Open({query: link.hash});
    const said = await shared.Notice();
    Check('the shared reading says its question', said &&
        said.text.includes(`\u00ab ${questions[kCasts - 1]} \u00bb`), said);
    for (let count = 0; count <= 40; ++count) {
      const keys = 'x'.repeat(count);
      const recordOption = [`--record=${record}`];
      const {events} = HeadlessTrace(options.zorvan, {keys, program: 'LUMERA1', options: recordOption});
      if (!await shared.Expect(`the shared reading after ${count} keys`, HeadlessShot(options.zorvan,
          {keys, program: 'LUMERA1', options: recordOption}))) {
        break;
      }
      if (events.some((e) => e.ev === 'start' && e.program === 'MELUSOR')) break;
      await shared.Press('x');
    }
    await shared.Close();
    const tampered = new Road(browser, server, 'tampered');
    // The primary figure's first digit turned over: no longer the digits of the line codes.
    const fieldsOfRecord = record.split(',');
    fieldsOfRecord[2] = fieldsOfRecord[2].replace(/^"(.)/, (all, digit) => `"${1 - digit}`);
    await tampered.Open({query: `#programme=LUMERA1&tirage=${
      encodeURIComponent(fieldsOfRecord.join(','))}&question=${encodeURIComponent(questions[0])}`});
    const tamperedSaid = await tampered.Notice();
    Check('a share link tampered with is said in French', tamperedSaid &&
        /Le lien ne donne pas de lecture.*chiffres/.test(tamperedSaid.text), tamperedSaid);
    Check('a share link tampered with: the page starts as ever, to the menu',
        await ToTheMenu(tampered));
    await tampered.Close();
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
