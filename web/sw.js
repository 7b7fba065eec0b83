// Keeps the page working offline once it has been loaded: the page (which
// carries its script), its style, faces, icons and the simulation module are
// stored on install; pictures
// and fonts are stored as the page fetches them (or, for those it fetched
// before this worker was in charge, when the page names them). While the
// network answers, every file comes fresh from the site and the store is
// refreshed, so a new version of the site reaches its visitors at their next
// visit, all its files together; only when the network fails does the store
// answer.
// The build names the store after the page and lists the files by the
// names it gave them.
const STORE = 'kov-p';
const SHELL = [];

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches.open(STORE)
            .then((store) => store.addAll(SHELL))
            .then(() => self.skipWaiting()));
});

// Stores of earlier versions are dropped once this one is in charge.
self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches.keys()
            .then((names) => Promise.all(names.filter((name) => name !== STORE)
                .map((name) => caches.delete(name))))
            .then(() => self.clients.claim()));
});

// The page loaded its pictures and fonts before this worker took charge of
// it; it names them here so that they are stored too. Like the files stored
// on install, they come from the browser's HTTP cache where it holds them, so
// a first visit does not fetch the page twice.
self.addEventListener('message', (event) => {
    const urls = new Set((event.data ?? []).filter((url) => new URL(url).origin === location.origin));
    event.waitUntil(caches.open(STORE).then((store) =>
        Promise.all([...urls].map((url) => store.match(url)
            .then((stored) => stored ?? store.add(url)).catch(() => {})))));
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) {
        return;
    }
    event.respondWith(fromSiteOrStore(request));
});

// The page itself is the same whatever its query (?scale=1).
async function fromSiteOrStore(request) {
    try {
        const response = await fetch(request);
        if (response.ok) {
            const store = await caches.open(STORE);
            await store.put(request, response.clone());
        }
        return response;
    } catch (offline) {
        const stored = await caches.match(request, { ignoreSearch: request.mode === 'navigate' });
        if (stored) {
            return stored;
        }
        throw offline;
    }
}
