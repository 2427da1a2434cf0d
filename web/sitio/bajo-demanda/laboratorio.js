// The page "Laboratorio": the user's needle over the user's floor. Each press of
// "Tirar agujas" takes that many throws from the page's one generator, and the
// floor and the sample space show every throw since the figures were last cleared
// (up to the last 100000), the last press's stronger. Every figure, text and
// picture comes from the core: this module reads the boxes, hands them over, and
// copies the layouts that the core makes onto the canvases.
import { blobPng, blobSvg, descarga, nombreFichero } from '../descarga.js';
import { pintaCapas } from './lienzo-capas.js';
import * as motor from '../motor.js';

// The downloaded picture: the floor this many pixels square, the sample space beside it.
const LadoFichero = 800;

export function montaLaboratorio({ pagina, ventana, campos, botones, cifras, error, dibujos, frase, anuncia, ayuda }) {
  let lab = null; // the core's laboratory, once the core is ready
  // Which throws the floors' grounds hold: the number of the first throw shown when
  // they were last drawn whole, and how many were shown then.
  let dibujado = null;

  // Mounted the first time the page shows: as it is now, then at each change.
  const alMostrar = () => {
    ventana.classList.toggle('ventana-laboratorio', !pagina.hidden);
    if (!pagina.hidden) listo().then(() => redibuja());
  };
  new MutationObserver(alMostrar).observe(pagina, { attributes: true, attributeFilter: ['hidden'] });
  alMostrar();

  async function listo() {
    const nucleo = await motor.preparaCompleto();
    lab ??= nucleo.laboratorio();
    return lab;
  }

  function muestraError(mensaje) {
    error.textContent = mensaje;
    error.hidden = !mensaje;
  }

  function muestraCifras() {
    const t = lab.textos();
    cifras.tiradas.value = t.tiradas;
    cifras.cortes.value = t.cortes;
    cifras.lineas.value = t.lineas;
    cifras.estima.value = t.estima;
    cifras.proporcion.value = t.proporcion;
    cifras.probabilidad.value = t.probabilidad;
    cifras.banda.value = t.banda;
    dibujos.suelo.fondo.setAttribute('aria-label', t.suelo);
    dibujos.espacio.fondo.setAttribute('aria-label', t.espacio);
    frase.textContent =
      `La parte sombreada ocupa ${t.probabilidad} del rectángulo: esa fracción del área ` +
      'es la probabilidad de que una aguja corte una línea, y los puntos la van llenando.';
    return t;
  }

  // The boxes read by the core: false, with its sentence shown, where one is refused.
  function leeMedidas() {
    try {
      const { borradas } = lab.medidas(campos.longitud.value, campos.separacion.value);
      muestraError('');
      if (borradas) {
        muestraCifras();
        redibuja();
      }
      return true;
    } catch (e) {
      muestraError(e.message);
      anuncia?.(e.message);
      return false;
    }
  }

  // A canvas sized to its box in whole device pixels, so that nothing resamples it.
  function ajusta(lienzo, ancho, alto, ratio) {
    const w = Math.max(16, Math.round(ancho * ratio));
    const h = Math.max(16, Math.round(alto * ratio));
    if (lienzo.width !== w) lienzo.width = w;
    if (lienzo.height !== h) lienzo.height = h;
    lienzo.style.width = `${w / ratio}px`;
    lienzo.style.height = `${h / ratio}px`;
    return { w, h };
  }

  function medidasDe(que) {
    const ratio = Math.min(8, Math.max(0.25, globalThis.devicePixelRatio || 1));
    const caja = dibujos[que].caja;
    const ancho = Math.max(16, Math.floor(caja.clientWidth));
    let alto = ancho;
    if (que === 'espacio') {
      const w = Math.max(16, Math.round(ancho * ratio));
      alto = lab.altoEspacio(w, ratio) / ratio;
      caja.style.height = `${alto}px`;
    }
    return { ancho, alto, ratio };
  }

  // Both pictures whole: the ground with the throws before the last press on the
  // lower canvas, the last press on the upper one.
  function redibuja() {
    if (!lab || pagina.hidden) return;
    for (const que of ['suelo', 'espacio']) {
      const { ancho, alto, ratio } = medidasDe(que);
      const { fondo, ultima } = dibujos[que];
      const { w, h } = ajusta(fondo, ancho, alto, ratio);
      ajusta(ultima, ancho, alto, ratio);
      pintaCapas(fondo.getContext('2d'), lab.capas(que, w, h, ratio, 'fondo'));
      const c = ultima.getContext('2d');
      c.clearRect(0, 0, w, h);
      pintaCapas(c, lab.capas(que, w, h, ratio, 'ultima'));
    }
    const r = lab.recuento();
    dibujado = { primera: r.primera, ratio: globalThis.devicePixelRatio };
  }

  // After a press: the press before it goes onto the ground, pale, and the upper
  // canvas shows the new one; the whole again where the throws shown no longer
  // begin where the ground's did (the oldest went), or the size changed.
  function dibujaTirada() {
    if (pagina.hidden) return;
    const r = lab.recuento();
    if (!dibujado || dibujado.primera !== r.primera || dibujado.ratio !== globalThis.devicePixelRatio) {
      redibuja();
      return;
    }
    for (const que of ['suelo', 'espacio']) {
      const { fondo, ultima } = dibujos[que];
      const ratio = dibujado.ratio;
      pintaCapas(fondo.getContext('2d'), lab.capas(que, fondo.width, fondo.height, ratio, 'anterior'));
      const c = ultima.getContext('2d');
      c.clearRect(0, 0, ultima.width, ultima.height);
      pintaCapas(c, lab.capas(que, ultima.width, ultima.height, ratio, 'ultima'));
    }
  }

  async function tira() {
    await listo();
    if (!leeMedidas()) return;
    const hechas = motor.tiraLaboratorio(lab, Number(campos.agujas.value));
    if (!hechas) return; // the tally's top: nothing more is thrown until "Poner a 0"
    const t = muestraCifras();
    dibujaTirada();
    anuncia?.(t.anuncio);
  }

  async function ponACero() {
    await listo();
    lab.ponACero();
    muestraCifras();
    redibuja();
  }

  function nombre(defecto = 'lanzil-laboratorio') {
    return nombreFichero(campos.nombre.value.replace(/\.csv$/i, ''), defecto);
  }

  let ultimaDescarga = null;
  async function baja(formato) {
    await listo();
    let blob;
    if (formato === 'csv') {
      blob = new Blob([lab.csv()], { type: 'text/csv;charset=utf-8' });
    } else {
      const { svg, ancho, alto } = lab.svg(LadoFichero);
      blob = formato === 'svg' ? blobSvg(svg) : await blobPng(svg, ancho, alto);
    }
    ultimaDescarga = { nombre: `${nombre()}.${formato}`, blob };
    descarga(blob, ultimaDescarga.nombre);
  }

  campos.formulario.addEventListener('submit', (e) => {
    e.preventDefault();
    tira();
  });
  for (const caja of [campos.longitud, campos.separacion]) caja.addEventListener('change', () => listo().then(leeMedidas));
  botones.reset.addEventListener('click', ponACero);
  botones.ayuda.addEventListener('click', () => ayuda?.('laboratorio'));
  botones.png.addEventListener('click', () => baja('png'));
  botones.svg.addEventListener('click', () => baja('svg'));
  botones.csv.addEventListener('click', () => baja('csv'));

  // A new size of the pictures' boxes, or a new device pixel ratio: both drawn again.
  let pedido = 0;
  const pideRedibujo = () => {
    if (pedido) return;
    pedido = requestAnimationFrame(() => {
      pedido = 0;
      redibuja();
    });
  };
  const tamanos = new Map();
  new ResizeObserver((entradas) => {
    let cambia = false;
    for (const e of entradas) {
      const w = Math.floor(e.contentRect.width);
      if (tamanos.get(e.target) !== w) cambia = true;
      tamanos.set(e.target, w);
    }
    if (cambia) pideRedibujo();
  }).observe(dibujos.suelo.caja);
  addEventListener('resize', () => {
    if (dibujado && dibujado.ratio !== globalThis.devicePixelRatio) pideRedibujo();
  });

  listo().then(muestraCifras, () => {});

  return {
    listo: () => listo().then(() => true),
    laboratorio: () => lab,
    ultimaDescarga: () => ultimaDescarga,
    // For the benchmark: a press and its drawing, synchronously, and a whole redraw.
    tiraYDibuja(n) {
      const hechas = motor.tiraLaboratorio(lab, n);
      muestraCifras();
      dibujaTirada();
      return hechas;
    },
    redibuja,
  };
}
