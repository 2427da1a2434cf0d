// The page "Laboratorio": the user's needle over the user's floor. Each press of
// "Tirar agujas" takes that many throws from the page's one generator, and the
// floor and the sample space show every throw since the figures were last cleared
// (up to the last 100000), the last press's stronger. Every figure, text and
// picture comes from the core: this module reads the boxes, hands them over, and
// copies the pictures' pixels that the core draws onto the canvases.
import { blobPng, blobSvg, descarga, nombreFichero } from '../descarga.js';
import { pintaCapas } from './lienzo-capas.js';
import * as motor from '../motor.js';

// The downloaded picture: the floor this many pixels square, the sample space beside it.
const LadoFichero = 800;

export function montaLaboratorio({ pagina, ventana, campos, botones, cifras, error, dibujos, frase, anuncia, ayuda }) {
  let lab = null; // the core's laboratory, once the core is ready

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
    dibujos.suelo.lienzo.setAttribute('aria-label', t.suelo);
    dibujos.espacio.lienzo.setAttribute('aria-label', t.espacio);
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

  // The pictures' sizes in device pixels, so that nothing resamples them.
  function medidasDe(que) {
    const ratio = Math.min(8, Math.max(0.25, globalThis.devicePixelRatio || 1));
    const caja = dibujos[que].caja;
    const w = Math.max(16, Math.round(Math.max(16, Math.floor(caja.clientWidth)) * ratio));
    let h = w;
    if (que === 'espacio') {
      h = lab.altoEspacio(w, ratio);
      caja.style.height = `${h / ratio}px`;
    }
    return { w, h, ratio };
  }

  // One picture brought up to date by the core, which keeps its pixels and draws
  // only what changed: the canvas takes them in one copy, and where the picture was
  // drawn again whole, its texts over them. Tope: the throws the core may draw
  // onto a picture begun again on this call; false while it is not whole yet (the
  // canvas keeps the last whole one meanwhile, stretched to the box).
  function pinta(que, tope) {
    const { w, h, ratio } = medidasDe(que);
    const lienzo = dibujos[que].lienzo;
    lienzo.style.width = `${w / ratio}px`;
    lienzo.style.height = `${h / ratio}px`;
    const r = lab.pinta(que, w, h, ratio, tope);
    if (!r) return false;
    const nueva = lienzo.width !== r.ancho || lienzo.height !== r.alto;
    if (nueva) {
      lienzo.width = r.ancho;
      lienzo.height = r.alto;
    }
    const ctx = lienzo.getContext('2d');
    const imagen = new ImageData(r.pixeles, r.ancho, r.alto);
    const [x0, y0, x1, y1] = r.zona;
    if (nueva || r.entera) {
      ctx.putImageData(imagen, 0, 0);
      pintaCapas(ctx, lab.letras(que));
    } else if (x1 > x0 && y1 > y0) {
      ctx.putImageData(imagen, 0, 0, x0, y0, x1 - x0, y1 - y0);
    }
    return true;
  }

  // Both pictures up to date: at once after a press, as long as only the press
  // changed them; begun again whole (a new size, a clear, the oldest throws gone),
  // a stretch of throws a frame, so that the page answers throughout: as many as
  // took about half a frame the last time.
  let porCuadro = 2000;
  let siguiente = 0;
  let esperas = [];
  function redibuja(tope = porCuadro) {
    if (siguiente) cancelAnimationFrame(siguiente);
    siguiente = 0;
    let listos = true;
    if (lab && !pagina.hidden) {
      const t0 = performance.now();
      for (const que of ['suelo', 'espacio']) listos = pinta(que, tope) && listos;
      const ms = performance.now() - t0;
      if (!listos) porCuadro = Math.round(Math.min(20000, Math.max(500, (porCuadro * 8) / Math.max(ms, 1))));
    }
    if (!listos) {
      siguiente = requestAnimationFrame(() => redibuja());
      return;
    }
    for (const e of esperas) e();
    esperas = [];
  }
  // After a press: the press before it onto the ground in one go.
  let anterior = 0;
  function dibujaTirada(hechas) {
    redibuja(Math.max(porCuadro, anterior));
    anterior = hechas;
  }

  async function tira() {
    await listo();
    if (!leeMedidas()) return;
    const hechas = motor.tiraLaboratorio(lab, Number(campos.agujas.value));
    if (!hechas) return; // the tally's top: nothing more is thrown until "Poner a 0"
    const t = muestraCifras();
    dibujaTirada(hechas);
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
  // The core begins the pictures again at a new device pixel ratio.
  addEventListener('resize', pideRedibujo);

  listo().then(muestraCifras, () => {});

  return {
    listo: () => listo().then(() => true),
    laboratorio: () => lab,
    ultimaDescarga: () => ultimaDescarga,
    // For the benchmark: a press and its drawing as "Tirar agujas" makes them, a
    // redraw, and when both pictures are whole again.
    tiraYDibuja(n) {
      const hechas = motor.tiraLaboratorio(lab, n);
      muestraCifras();
      dibujaTirada(hechas);
      return hechas;
    },
    redibuja,
    dibujado: () => (siguiente || pedido ? new Promise((listo) => esperas.push(listo)) : Promise.resolve()),
  };
}
