// Lanzil's service worker: keeps every file of the site for use with no network.
// The build puts the site's files and a version made from their contents in the
// two lines below; a new version's files go into a cache of their own, and the
// old cache goes once no page of the old version is left. Of the core's modules
// it keeps the two this browser runs (the start one and the whole one, for the
// Laboratorio and the Clase), which nucleo.js chooses.
import { urlNucleo } from './nucleo/nucleo.js';

const VERSION = 'desarrollo';
const FICHEROS = [];

const CACHE = `lanzil-${VERSION}`;

// Each file once: the page has just fetched them all, so they are in the
// browser's HTTP cache. A file named by its contents' hash is taken from there
// as it is; any other is asked for again with its validators (ETag,
// Last-Modified), so that the server answers "304 Not Modified" where the copy
// at hand is this version's (no file of an older version slips in) and sends it
// whole only where it changed.
const CON_HUELLA = /\.[0-9a-f]{16}\.[a-z]+$/;

self.addEventListener('install', (evento) => {
  evento.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      // index.html is the page './' again: kept from that one response.
      const ficheros = FICHEROS.filter((f) => !f.endsWith('.wasm') && f !== 'index.html');
      await cache.addAll(
        [...ficheros, urlNucleo({ inicio: true }).href, urlNucleo().href].map((f) => new Request(f, { cache: CON_HUELLA.test(f) ? 'default' : 'no-cache' })),
      );
      if (FICHEROS.includes('index.html')) await cache.put('index.html', (await cache.match('./')).clone());
    })(),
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
