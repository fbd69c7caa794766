// Keeps a copy of the page's files so the game starts offline. The network
// comes first, so a new build is picked up as soon as the phone is online;
// the copy answers when it is not.
'use strict';
const CACHE = 'runway-duel';
const FILES = ['./', 'index.html', 'runway.js', 'runway.wasm', 'runway.data', 'runway-first.js', 'runway-first.data.gz',
               'runway-later.js', 'runway-later.data', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => { event.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((hit) => hit || Response.error())));
});
