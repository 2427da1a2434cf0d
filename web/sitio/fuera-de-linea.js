// The site kept for use with no network: the service worker (servicio.js, made
// by the build with the list of the site's files) caches them all at the first
// load, and a new version's worker replaces the old cache once the old pages close.
export function registraServicio() {
  if (!('serviceWorker' in navigator) || !isSecureContext) return null;
  return navigator.serviceWorker.register('servicio.js', { scope: './', type: 'module' }).catch((error) => {
    // The program works all the same, only not offline.
    console.warn('Sin trabajador de servicio:', error);
    return null;
  });
}
