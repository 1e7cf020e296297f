// SPDX-License-Identifier: GPL-3.0-or-later
// The first of the page's scripts, small and run at once: it asks for the programs' code and
// compiles it as it comes, and reads the files the page keeps in the browser (IndexedDB, in
// the layout of emscripten's IDBFS), while the rest of the page and its script (zorvan.js)
// load. The loading sign shows the code's progress. The page's script takes the compiled
// module and the stored files from window.zorvanStart.

(function () {
  'use strict';

  function ShowProgress(percent) {
    const bar = document.getElementById('progression');
    if (!bar) return;  // not parsed yet
    if (percent === null) {
      bar.removeAttribute('value');  // the size is not known: a sign that it goes on
    } else {
      bar.value = percent;
    }
  }

  const kFolder = '/zorvan';
  const kStore = 'FILE_DATA';

  function Request(request) {
    return new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function OpenDatabase() {
    return new Promise((resolve, reject) => {
      const open = indexedDB.open(kFolder);
      open.onupgradeneeded = () => {
        if (!open.result.objectStoreNames.contains(kStore)) {
          open.result.createObjectStore(kStore)
              .createIndex('timestamp', 'timestamp', {unique: false});
        }
      };
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
  }

  // The folder's files as stored, by name.
  async function StoredFiles(database) {
    const store = database.transaction(kStore, 'readonly').objectStore(kStore);
    const [keys, values] =
        await Promise.all([Request(store.getAllKeys()), Request(store.getAll())]);
    const files = new Map();
    keys.forEach((key, i) => {
      const name = String(key).slice(kFolder.length + 1);
      if (values[i] && values[i].contents && name && !name.includes('/')) {
        files.set(name, new Uint8Array(values[i].contents));
      }
    });
    return files;
  }

  let files;
  try {
    files = OpenDatabase().then(async (database) => {
      try {
        return await StoredFiles(database);
      } finally {
        database.close();
      }
    });
  } catch (error) {
    files = Promise.reject(error);  // some private modes refuse even to name IndexedDB
  }
  files.catch(() => {});  // said when the folder is mounted

  const code = fetch('zorvan.wasm', {credentials: 'same-origin'}).then((response) => {
    if (!response.ok) throw new Error('zorvan.wasm : HTTP ' + response.status);
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (!total || !response.body || typeof TransformStream !== 'function') {
      ShowProgress(null);
      return WebAssembly.compileStreaming(response);
    }
    let loaded = 0;
    const counted = response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        loaded += chunk.byteLength;
        ShowProgress(Math.min(100, (100 * loaded) / total));
        controller.enqueue(chunk);
      },
    }));
    return WebAssembly.compileStreaming(
        new Response(counted, {headers: {'Content-Type': 'application/wasm'}}));
  });
  // A failure is said by the page's script, which waits for the code.
  code.catch(() => {});

  window.zorvanStart = {code, files, openDatabase: OpenDatabase, storedFiles: StoredFiles};
})();
