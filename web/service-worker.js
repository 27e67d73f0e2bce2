// Keeps the whole site, so that after one visit the board opens with no
// network. Each version of the site has a cache of its own, named by a hash of
// its files. A new version is fetched whole beside the old one and waits; the
// page, when it next opens, asks it to take over before it loads anything
// else (index.html), and the old cache is then deleted. So a page never mixes
// files of two versions.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const PREFIX = 'heikousen ' + self.registration.scope + ' ';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Checked with the server: the browser's HTTP cache may still hold the
    // last version's files (and holds this one's from the page's own loading).
    await cache.addAll(FILES.map(file => new Request(file, { cache: 'no-cache' })));
  })());
});

self.addEventListener('message', event => {
  if (event.data === 'take-over')
    self.skipWaiting();
});

self.addEventListener('activate', event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE)
        await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET')
    return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(event.request, { ignoreSearch: true });
    return kept || fetch(event.request);
  })());
});
