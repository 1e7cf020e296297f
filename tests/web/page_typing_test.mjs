// SPDX-License-Identifier: GPL-3.0-or-later
// Words typed into the page reach the casting whole, however the browser hands them over:
//   node page_typing_test.mjs --site=build-web/site --zorvan=build/app/zorvan [--out=DIR]
// A question of the longest length the casting takes, with é, œ, ’ and …, inserted in one
// event (as a phone's suggestion or voice typing gives it), composed through an input
// method's steps then committed, and pasted with Ctrl+V: each is in session.dat and in the
// journal as the shared text mapping gives it. A longer one gets the casting's own "Texte trop
// long", and a mouse click in the middle of a question does not end it.
import {HeadlessShot, ServeFolder, StartChromium, TempFolder} from './page_support.mjs';
import {Cp437, Fail, Finish, Pass, Road, TestOptions} from './road.mjs';

const options = TestOptions('page_typing_test.mjs');

// What the shared mapping makes of typed text, for the characters these questions hold.
function Mapped(text) {
  return text.replaceAll('œ', 'oe').replaceAll('’', "'").replaceAll('…', '...');
}

// 70 bytes as the casting counts them (its longest), 67 characters as typed.
const kLongest = 'L’œuvre de ma mère, à Noël… faut-il la reprendre ou partir cet été?';
// 100 characters: too long.
const kTooLong = 'Que dira le Livre de ce voyage en mer que je prépare depuis deux ans avec mon frère ' +
    'cet été à Noël ?';
const kComposed = 'Partir';
const kPasted = 'Faut-il répondre à la lettre reçue hier ? Oui, ou l’oublier…';

function Check(what, ok, detail = '') {
  if (ok) {
    Pass(what);
  } else {
    Fail(`${what}${detail ? ': ' + detail : ''}`);
  }
}

async function Main() {
  if (Mapped(kLongest).length !== 70 || Array.from(kTooLong).length !== 100) {
    throw new Error(`the questions are not of their lengths: ${Mapped(kLongest).length}, ` +
        `${Array.from(kTooLong).length}`);
  }
  const server = await ServeFolder(options.site);
  const profile = TempFolder('profile');
  const browser = await StartChromium(profile);
  await browser.defaultBrowserContext().overridePermissions(server.origin,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  // Typed text in a key script: its braces doubled.
  const typed = (text) => text.replaceAll('{', '{{');
  const reference = (keys) => HeadlessShot(options.zorvan, {keys});
  let journal = Buffer.alloc(0);
  let session = null;
  try {
    // A cast whose question comes by give(road); the files afterwards hold it as mapped.
    const Cast = async (name, question, give) => {
      const road = new Road(browser, server, name);
      await road.Open();
      await road.Press('x', 'y', 'z', '1', 'n');
      await road.Expect('the question asked', reference('xyz1n'));
      await road.page.focus('#saisie');
      await give(road);
      await road.Expect('the question shown whole', reference('xyz1n' + typed(Mapped(question))));
      await road.Press('Enter', '1', '2', '3', '4', '5', '6');
      const kept = Cp437(Mapped(question));
      const cast = await road.WaitForStoredFile('session.dat', session);
      session = cast;
      Check(`${name}: session.dat holds the question whole`, cast && cast.includes(kept),
          cast ? cast.toString('latin1') : 'no session.dat');
      const carnet = await road.WaitForStoredFile('carnet.dat', journal);
      Check(`${name}: the journal holds it whole, after the casts before`,
          carnet && carnet.includes(kept) && carnet.subarray(0, journal.length).equals(journal),
          carnet ? carnet.toString('latin1') : 'no carnet.dat');
      if (carnet) journal = carnet;
      await road.Close();
    };

    await Cast('inserted', kLongest, async (road) => {
      const client = await road.page.createCDPSession();
      await client.send('Input.insertText', {text: kLongest});
      await client.detach();
    });

    await Cast('composed', kComposed, async (road) => {
      // An input method shows each step in the field; only the committed word is typed.
      const client = await road.page.createCDPSession();
      for (let i = 1; i <= kComposed.length; ++i) {
        const step = kComposed.slice(0, i);
        await client.send('Input.imeSetComposition',
            {text: step, selectionStart: step.length, selectionEnd: step.length});
      }
      await client.send('Input.insertText', {text: kComposed});
      await client.detach();
    });

    await Cast('pasted', kPasted, async (road) => {
      await road.page.evaluate((text) => navigator.clipboard.writeText(text), kPasted);
      await road.page.focus('#saisie');
      await road.page.keyboard.down('Control');
      await road.page.keyboard.press('v');
      await road.page.keyboard.up('Control');
    });

    // Too long: the casting says so, and the question is not cut to fit.
    const long = new Road(browser, server, 'too-long');
    await long.Open();
    await long.Press('x', 'y', 'z', '1', 'n');
    await long.Expect('the question asked', reference('xyz1n'));
    await long.page.focus('#saisie');
    const client = await long.page.createCDPSession();
    await client.send('Input.insertText', {text: kTooLong});
    await client.detach();
    await long.Expect('a question of 100 characters shown whole', reference('xyz1n' + typed(kTooLong)));
    await long.Press('Enter');
    await long.Expect('"Texte trop long"', reference('xyz1n' + typed(kTooLong) + '{Enter}'));
    await long.Close();

    // A mouse click on the screen while a question is typed gives the focus, not Entrée.
    const clicked = new Road(browser, server, 'click');
    await clicked.Open();
    await clicked.Press('x', 'y', 'z', '1', 'n');
    await clicked.Expect('the question asked', reference('xyz1n'));
    await clicked.Type('Rester ');
    const box = await (await clicked.page.$('#ecran')).boundingBox();
    await clicked.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await clicked.Type('ou partir');
    await clicked.Expect('a mouse click in the question ends nothing',
        reference('xyz1nRester ou partir'));
    await clicked.Close();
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
Finish('page_typing_test');
