// Lanzil's service worker: keeps every file of the site for use with no network.
// The build puts the site's files and a version made from their contents in the
// two lines below; a new version's files go into a cache of their own, and the
// old cache goes once no page of the old version is left. Of the core's two
// modules it keeps the one this browser runs, which nucleo.js chooses.
import { urlNucleo } from './nucleo/nucleo.js';

const VERSION = 'desarrollo';
const FICHEROS = [];

const CACHE = `lanzil-${VERSION}`;

self.addEventListener('install', (evento) => {
  // Fetched afresh, not from the browser's HTTP cache, so that no file of an older
  // version slips in.
  evento.waitUntil(
    caches.open(CACHE).then((cache) =>
      cache.addAll(
        [...FICHEROS.filter((f) => !f.endsWith('.wasm')), urlNucleo().href].map((f) => new Request(f, { cache: 'reload' })),
      ),
    ),
  );
});

self.addEventListener('activate', (evento) => {
  evento.waitUntil(
    (async () => {
      for (const nombre of await caches.keys()) {
        if (nombre.startsWith('lanzil-') && nombre !== CACHE) await caches.delete(nombre);
      }
      await self.clients.claim();
    })(),
  );
});

self.addEventListener('fetch', (evento) => {
  const peticion = evento.request;
  if (peticion.method !== 'GET' || new URL(peticion.url).origin !== location.origin) return;
  evento.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      // The page's address with a query (?obreros=1) is the page all the same.
      const guardada = await cache.match(peticion, { ignoreSearch: peticion.mode === 'navigate' });
      if (guardada) return guardada;
      return fetch(peticion);
    })(),
  );
});
