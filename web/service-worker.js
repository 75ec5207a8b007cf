// The page's service worker (the build writes it as sw.js, with FILES and VERSION filled in by
// web/finish-page.mjs): every file of the page is precached under its content hash, so the page
// starts and plays with no network once one visit has installed it.
//   install   each file into this version's cache: one the previous version already holds under
//             the same hash is copied from there, the others fetched (revalidated with the host,
//             so a file the page has just downloaded is not downloaded again where the host sends
//             validators) and checked against their hash (a mismatch, a host half-way through an
//             upload or a stale copy, fails the install; the browser tries again at a later visit)
//   activate  earlier versions' caches are deleted
//   fetch     a precached file from the cache (the page's address itself is index.html), anything
//             else (the ad switch document) from the network
// A new version waits, never taking over a running page: the page asks it to take over at its
// next start ('take-version', web/page-start.js), before the game runs.
const FILES = /*FH_FILES*/[];
const VERSION = '/*FH_VERSION*/';
const CACHE = 'fernhollow-' + VERSION;
const PREFIX = 'fernhollow-';

const scope = () => new URL(self.registration.scope);
const keyOf = (name, hash) => new URL(name + '?sha256=' + hash, scope()).href;

async function hashOf(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('').slice(0, 16);
}

async function precache() {
  const cache = await caches.open(CACHE);
  for (const [name, hash] of FILES) {
    const key = keyOf(name, hash);
    if (await cache.match(key)) continue;
    const kept = await caches.match(key);
    if (kept) {
      await cache.put(key, kept);
      continue;
    }
    const response = await fetch(new URL(name, scope()), { cache: 'no-cache' });
    if (!response.ok) throw new Error(`${name}: HTTP status ${response.status}`);
    const body = await response.arrayBuffer();
    const got = await hashOf(body);
    if (got !== hash) throw new Error(`${name}: the host serves content ${got}, this version names ${hash}`);
    await cache.put(key, new Response(body, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } }));
  }
}

self.addEventListener('install', (event) => event.waitUntil(precache()));

self.addEventListener('activate', (event) => event.waitUntil((async () => {
  for (const name of await caches.keys()) if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
  await self.clients.claim();
})()));

self.addEventListener('message', (event) => {
  if (event.data === 'take-version') self.skipWaiting();
});

const byPath = new Map();
for (const [name, hash] of FILES) byPath.set(name, hash);

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const base = scope();
  if (url.origin !== base.origin || !url.pathname.startsWith(base.pathname)) return;
  let name = url.pathname.slice(base.pathname.length);
  if (name === '' || request.mode === 'navigate') name = 'index.html';
  const hash = byPath.get(name);
  if (!hash) return;
  event.respondWith((async () => {
    const cached = await caches.match(keyOf(name, hash), { cacheName: CACHE });
    return cached || fetch(request);
  })());
});
