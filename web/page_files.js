// SPDX-License-Identifier: GPL-3.0-or-later
// The files the page keeps in the browser (IndexedDB, in the layout of emscripten's IDBFS, so
// that the folder mounts as ever), shared by every tab of the page. A tab keeps what its
// program wrote under a lock that all the page's tabs take (Web Locks): it reads the stored
// files again, adds its new journal lines after those another tab stored meanwhile, stores
// the other files it changed, takes the stored files into its own folder, then lets the lock
// go and tells the other tabs (BroadcastChannel), which take the stored files in turn. So two
// tabs never erase each other's casts, and each one's review shows the last cast made.

(function () {
  'use strict';

  // (The web build's script minifier does not take a destructuring for...of: the loops below
  // name their pairs' halves.)

  const kFolder = '/zorvan';
  const kStore = 'FILE_DATA';
  const kJournal = 'carnet.dat';
  const kLock = 'zorvan-fichiers';
  const kChannel = 'zorvan-fichiers';
  // A journal restored takes the place of the one there, which is kept under this name.
  const kReplacedJournal = 'carnet-avant-restauration.dat';
  const kLargestJournal = 64 * 1024 * 1024;

  // What was stored when this tab last looked, by name: what its program's changes are
  // measured against.
  const stored = new Map();
  let channel = null;
  let onFault = () => {};
  let onKept = () => {};

  function Same(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) {
      if (a[i] !== b[i]) return false;
    }
    return true;
  }

  function StartsWith(bytes, start) {
    if (bytes.length < start.length) return false;
    for (let i = 0; i < start.length; ++i) {
      if (bytes[i] !== start[i]) return false;
    }
    return true;
  }

  function Joined(a, b) {
    const bytes = new Uint8Array(a.length + b.length);
    bytes.set(a, 0);
    bytes.set(b, a.length);
    return bytes;
  }

  function Request(request) {
    return new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // The database and its reading are the page's first script's (start.js), which reads the
  // stored files as soon as the page opens.
  const OpenDatabase = window.zorvanStart.openDatabase;
  const StoredFiles = window.zorvanStart.storedFiles;

  // The folder's files as the program sees them, by name (its temporaries left out).
  function LocalFiles() {
    const files = new Map();
    for (const name of FS.readdir(kFolder)) {
      if (name === '.' || name === '..' || name.startsWith('.')) continue;
      const path = kFolder + '/' + name;
      if (!FS.isFile(FS.stat(path).mode)) continue;
      files.set(name, FS.readFile(path));
    }
    return files;
  }

  // Under the lock: the tab's changes merged with the stored files; true when it stored any.
  async function Merge() {
    const database = await OpenDatabase();
    try {
      const now = await StoredFiles(database);
      const local = LocalFiles();
      const puts = new Map();
      for (const entry of local) {
        const name = entry[0];
        const bytes = entry[1];
        const before = stored.get(name) || new Uint8Array(0);
        const there = now.get(name) || null;
        if (Same(bytes, before)) continue;  // not changed here
        if (there && StartsWith(there, bytes)) continue;  // stored already, and maybe more
        if (name === kJournal && there && StartsWith(bytes, before)) {
          // New lines after those stored: they go after whatever another tab added.
          const added = bytes.subarray(before.length);
          puts.set(name, Joined(there, added));
        } else {
          puts.set(name, bytes);
        }
      }
      if (puts.size > 0) {
        const transaction = database.transaction(kStore, 'readwrite');
        const store = transaction.objectStore(kStore);
        for (const entry of puts) {
          const name = entry[0];
          const bytes = entry[1];
          store.put({timestamp: new Date(), mode: 0o100666, contents: bytes}, kFolder + '/' + name);
        }
        await new Promise((resolve, reject) => {
          transaction.oncomplete = resolve;
          transaction.onerror = () => reject(transaction.error);
          transaction.onabort = () => reject(transaction.error || new DOMException('', 'AbortError'));
        });
        puts.forEach((bytes, name) => now.set(name, bytes));
      }
      // The folder as stored, so that this tab sees the other tabs' casts too.
      for (const entry of now) {
        const name = entry[0];
        const bytes = entry[1];
        if (!Same(local.get(name), bytes)) FS.writeFile(kFolder + '/' + name, bytes);
        stored.set(name, bytes);
      }
      return puts.size > 0;
    } finally {
      database.close();
    }
  }

  function Locked(work) {
    if (navigator.locks && navigator.locks.request) return navigator.locks.request(kLock, work);
    return work();
  }

  async function Keep() {
    try {
      const changed = await Locked(Merge);
      if (changed && channel) channel.postMessage('stored');
      onKept();
      return null;
    } catch (error) {
      const reason = error && (error.name || error.message) ? (error.name || error.message) : '';
      const fault = 'IndexedDB' + (reason ? ': ' + reason : '');
      onFault(fault);
      return fault;
    }
  }

  // Why bytes cannot be a journal, or null: lines of text, each a quoted kind then its fields.
  function NotAJournal(bytes) {
    if (bytes.length === 0) return 'le fichier est vide';
    if (bytes.length > kLargestJournal) return 'le fichier d\u00e9passe 64 Mo';
    let start = 0;
    for (let i = 0; i <= bytes.length; ++i) {
      if (i < bytes.length && bytes[i] === 0) return 'le fichier n\u2019est pas du texte';
      if (i === bytes.length || bytes[i] === 0x0A) {
        let end = i;
        if (end > start && bytes[end - 1] === 0x0D) --end;
        if (end > start && bytes[start] !== 0x22) {
          return 'une ligne n\u2019est pas une ligne de carnet';
        }
        start = i + 1;
      }
    }
    return null;
  }

  // Under the lock: the journal replaced by bytes, the one it replaces kept beside it.
  async function Replace(bytes) {
    await Locked(Merge);
    const database = await OpenDatabase();
    try {
      const transaction = database.transaction(kStore, 'readwrite');
      const store = transaction.objectStore(kStore);
      const old = stored.get(kJournal);
      if (old) {
        store.put({timestamp: new Date(), mode: 0o100666, contents: old},
            kFolder + '/' + kReplacedJournal);
      }
      store.put({timestamp: new Date(), mode: 0o100666, contents: bytes}, kFolder + '/' + kJournal);
      await new Promise((resolve, reject) => {
        transaction.oncomplete = resolve;
        transaction.onerror = () => reject(transaction.error);
        transaction.onabort = () => reject(transaction.error || new DOMException('', 'AbortError'));
      });
    } finally {
      database.close();
    }
    await Locked(Merge);
    if (channel) channel.postMessage('stored');
  }

  // The stored files, asked for as soon as the page opened.
  const early = window.zorvanStart.files;

  Module.zorvanFiles = {
    folder: kFolder,

    // The journal as stored, with this tab's last lines (null when there is none).
    async journal() {
      await Locked(Merge);
      return stored.get(kJournal) || null;
    },

    // Puts bytes in the journal's place; why not (in French), or null when it is done.
    async restoreJournal(bytes) {
      const wrong = NotAJournal(bytes);
      if (wrong) return wrong;
      try {
        await Replace(bytes);
        return null;
      } catch (error) {
        return 'IndexedDB : ' + (error && (error.name || error.message) || '');
      }
    },

    // Mounts the folder with the stored files, read while the program's code was fetched and
    // compiled (done is called with the fault, or null).
    mount(done, faultSaid, keptSaid) {
      onFault = faultSaid;
      onKept = keptSaid;
      // A file's fsync stores the files (emscripten's IDBFS would write this tab's whole
      // folder over the stored one): the program waits until they are kept, under the lock.
      IDBFS.syncfs = (mount, populate, callback) => {
        if (populate) {
          callback(null);
        } else {
          Keep().then((fault) => callback(fault ? new Error(fault) : null));
        }
      };
      FS.mount(IDBFS, {}, kFolder);
      early.then((files) => {
        files.forEach((bytes, name) => {
          FS.writeFile(kFolder + '/' + name, bytes);
          stored.set(name, bytes);
        });
        if (typeof BroadcastChannel === 'function') {
          channel = new BroadcastChannel(kChannel);
          // Another tab stored its files: this one takes them (and keeps its own changes).
          channel.onmessage = () => {
            Keep();
          };
        }
        done(null);
      }, (error) => done(error || new Error('IndexedDB')));
    },

    keep: Keep,
  };
})();
