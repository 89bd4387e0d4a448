// Dressloft's service worker: keeps the app's own files so that a visit
// with no network still starts the program. On install it stores them in a
// cache named after the build; on activate it deletes the caches of earlier
// builds; it answers a GET for one of them from the cache (whatever the
// query, so index.html?scene=… and the folder itself are the stored page)
// and does not touch any other request, POSTs above all: those go to the
// network as if there were no worker.
//
// The build writes a hash of the files below in place of the version
// (cmake/WebPage.cmake), so a changed file renames the cache and the
// browser installs this worker anew.

'use strict';

const VERSION = '@DL_WEB_VERSION@';
const CACHE = 'dressloft-' + VERSION;
const FILES = [
  'index.html',
  'manifest.webmanifest',
  'dressloft.js',
  'dressloft.wasm',
  'dressloft.data',
  'icon-192.png',
  'icon-512.png',
  'apple-touch-icon.png',
];

// The stored file for each address a request may name, without its query:
// each file's own, and the folder's (the manifest's start_url) for the page.
const address = (file) => new URL(file, self.location.href).href;
const KEPT = new Map(FILES.map((file) => [address(file), address(file)]));
KEPT.set(address('./'), address('index.html'));

self.addEventListener('install', (event) => {
  // Revalidated with the server, so that a file the browser's HTTP cache
  // still holds from an earlier build is not stored under this one.
  const requests = FILES.map((file) => new Request(file, {cache: 'no-cache'}));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  const old = (name) => name.startsWith('dressloft-') && name !== CACHE;
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter(old).map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  url.search = '';
  const file = KEPT.get(url.href);
  if (request.method !== 'GET' || !file) return;
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(file))
                        .then((stored) => stored || fetch(request)));
});
