// The page's service worker (make_app_files.py fills in the build's hash and files): every file of
// one build is kept in one cache named after that build, and the page is served from it, with or
// without a network. A page stays with the worker it opened with, so it never mixes files of two
// builds; a new build's worker caches all of its files before it is installed at all, waits until
// no page of the old build is open, and then deletes the old builds' caches.
const VERSION = '__VERSION__';
const FILES = ['__FILES__'];
const CACHE = 'brasvel-' + VERSION;

self.addEventListener('install', (event) => {
  // Straight from the server: an HTTP cache may still hold the files of a build before.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('brasvel-') && n !== CACHE).map((n) => caches.delete(n)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    // The page's address may carry options (?scene=, ?replay=): it is the same page.
    const hit = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    return hit || fetch(request);
  }));
});
