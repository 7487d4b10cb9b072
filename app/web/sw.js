// Keeps this build's page for offline play. The build writes its hash into
// the cache's name, so a new build is a new worker with a cache of its own,
// and the old cache goes once the new one is complete.
const cacheName = 'zembrak-@ZK_BUILD@';
const files = [@ZK_FILES@];

self.addEventListener('install', (event) => {
  // Straight from the server, never from the browser's HTTP cache: one build's files together.
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('zembrak-') && n !== cacheName)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// This build's files from its cache; anything else from the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
