// The site kept for use with no network: the service worker (servicio.js, made
// by the build with the list of the site's files) caches them all at the first
// load, and a new version's worker replaces the old cache once the old pages close.
export function registraServicio() {
  if (!('serviceWorker' in navigator) || !isSecureContext) return null;
  // Its script and what it imports through the HTTP cache, revalidated there
  // (the server sends no-cache with validators), not fetched whole once more.
  const opciones = { scope: './', type: 'module', updateViaCache: 'all' };
  return navigator.serviceWorker.register('servicio.js', opciones).catch((error) => {
    // The program works all the same, only not offline.
    console.warn('Sin trabajador de servicio:', error);
    return null;
  });
}
