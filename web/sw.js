// The offline copy: every file of one version of the page in a cache of its own, all or
// nothing, served from there. The build writes the version's files with their SHA-256 digests
// below (scripts/web-build.sh); a changed sw.js is a new version, which the browser installs in
// the background while the old one keeps serving; the page takes it at its next start
// (shell.html asks the waiting version to take over before it loads anything).
const FILES = /*@FILES@*/{};
const VERSION = /*@VERSION@*/'unbuilt';
const CACHE = `sudoku-${VERSION}`;
const PAGE = 'sudoku.html';

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    // Checked against this version's digests: a file the server has meanwhile replaced fails
    // the install (tried again at a later visit) rather than mixing two versions.
    const bodies = await Promise.all(Object.entries(FILES).map(async ([name, file]) => {
      const response = await fetch(name, { cache: 'no-cache' });
      if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
      const body = await response.arrayBuffer();
      if (hex(await crypto.subtle.digest('SHA-256', body)) !== file.sha256) {
        throw new Error(`${name}: not the file of version ${VERSION}`);
      }
      return [name, body, file.type];
    }));
    await caches.delete(CACHE);  // what an interrupted install left
    const cache = await caches.open(CACHE);
    try {
      for (const [name, body, type] of bodies) {
        await cache.put(name, new Response(body, { headers: { 'Content-Type': type } }));
      }
    } catch (e) {
      await caches.delete(CACHE);
      throw e;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('sudoku-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// The name of a request among FILES, or null: the page itself under any query string.
function fileOf(request) {
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return null;
  const scope = new URL(self.registration.scope).pathname;
  if (!url.pathname.startsWith(scope)) return null;
  const name = url.pathname.slice(scope.length);
  if (request.mode === 'navigate' && (name === '' || name === PAGE)) return PAGE;
  return Object.hasOwn(FILES, name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const name = fileOf(event.request);
  if (name === null) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(name)) || fetch(event.request);
  })());
});
