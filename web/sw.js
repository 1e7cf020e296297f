// SPDX-License-Identifier: GPL-3.0-or-later
// The page's service worker: it keeps the page's files in a cache named for their build, so
// that the page opens without a network once it has been visited. A new build is a new
// service worker (its name below changes with the files' digest): it caches the new files,
// takes over, and removes the caches of the builds before it.
const kBuild = '@ZORVAN_BUILD@';
const kCache = 'zorvan-' + kBuild;
const kFiles = [
  './', 'index.html', 'page.css', 'start.js', 'zorvan.js', 'zorvan.wasm', 'manifest.webmanifest',
  'icon-32.png', 'icon-128.png', 'icon-256.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
      .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, {cache: 'reload'}))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names
          .filter((name) => name.startsWith('zorvan-') && name !== kCache)
          .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The page's own files from the cache (an address's ?no-blink or #fragment is the same
// page), anything else from the network as ever.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((hit) => hit || fetch(request)));
});
