// "Ver en grande": the whole screen, for a projector, through the browser's
// Fullscreen API; Escape leaves it, as the browser does. The window's control and
// the Clase's projector view go in and out by these.

// Whether the page is in full screen now (whichever element holds it).
export const enGrande = () => Boolean(document.fullscreenElement);

// Full screen for `elemento`; a browser without it (or refusing it) leaves the page as it is.
export function pideGrande(elemento) {
  return Promise.resolve(elemento.requestFullscreen?.()).catch(() => {});
}

// Out of full screen; with `elemento`, only where that element holds it (the
// window's full screen stays when the Clase's view inside it closes).
export function dejaGrande(elemento) {
  const ahora = document.fullscreenElement;
  if (!ahora || (elemento && ahora !== elemento)) return Promise.resolve();
  return Promise.resolve(document.exitFullscreen?.()).catch(() => {});
}

// `alCambiar(elemento)` at each way in or out: the element in full screen, or null.
export function vigilaGrande(alCambiar) {
  document.addEventListener('fullscreenchange', () => alCambiar(document.fullscreenElement ?? null));
}
