// The window at the size of the screen: the classic window (481 pixels wide) is
// drawn at the largest whole or half factor that fits the viewport (CSS zoom, so
// that the text is laid out again at its size and stays sharp; the board's bitmap
// is enlarged by whole blocks, image-rendering: pixelated). The wide pages
// (Experimentos, Laboratorio, Clase) and a phone's one column fill the width by
// themselves and stay at 1. ?escala=N pins the factor (1 the window's own size).
// "Ver en grande" puts the page in full screen, where the window grows to fill it.
import { parametroEntero } from './parametros.js';
import { dejaGrande, enGrande, pideGrande, vigilaGrande } from './pantalla.js';

const Margen = 16;
const Anchas = ['ventana-ancha', 'ventana-laboratorio', 'ventana-clase'];

export function montaEscala({ ventana, boton }) {
  const fijada = parametroEntero('escala', { minimo: 1, maximo: 8, defecto: 0 });
  let escala = 1;

  function ajusta() {
    let k = fijada || 1;
    if (!fijada && !Anchas.some((c) => ventana.classList.contains(c)) && !matchMedia('(max-width: 490px)').matches) {
      // The window's own size: its box now, over the factor it is drawn at.
      const r = ventana.getBoundingClientRect();
      const ancho = r.width / escala;
      const alto = r.height / escala;
      // What the body shows beside it (the first visit's word above it) keeps its room.
      const otros = [...document.body.children]
        .filter((e) => e !== ventana && e.getClientRects().length && getComputedStyle(e).position === 'static')
        .reduce((h, e) => h + e.getBoundingClientRect().height + 8, 0);
      const cabe = Math.min((innerWidth - Margen) / ancho, (innerHeight - Margen - otros) / alto);
      k = Math.max(1, Math.floor(cabe * 2) / 2);
    }
    if (k === escala && ventana.dataset.escala) return;
    escala = k;
    ventana.dataset.escala = String(k);
    ventana.style.zoom = k === 1 ? '' : String(k);
  }

  addEventListener('resize', ajusta);
  // A notice or the first visit's word come or go above the window.
  new MutationObserver(() => ajusta()).observe(document.body, { childList: true });
  new MutationObserver(() => ajusta()).observe(document.body, { subtree: true, attributes: true, attributeFilter: ['hidden'] });
  new MutationObserver(ajusta).observe(ventana, { attributes: true, attributeFilter: ['class'] });
  ajusta();

  boton.addEventListener('click', () => (enGrande() ? dejaGrande() : pideGrande(document.documentElement)));
  // Escape leaves it where the browser does not (a headless one, some kiosks).
  addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && document.fullscreenElement === document.documentElement) dejaGrande();
  });
  vigilaGrande((elemento) => {
    boton.setAttribute('aria-pressed', String(elemento === document.documentElement));
    ajusta();
  });

  return { escala: () => escala, ajusta };
}
