// The "Experimentos" page: B experiments of N throws each from start-up, as
// lanzil-lote N --bloques B makes them, counted by one worker a core, with a
// progress bar and Parar; the lines of lanzil-lote, and the histogram (or, for one
// experiment, the run's convergence curve) drawn in the page and downloadable as
// PNG and SVG. Every figure, line and picture comes from the core; this module
// cuts the work, carries it and shows what the core gives.
import { blobPng, blobSvg, descarga, nombreFichero, nombreLimpio } from './descarga.js';
import * as motor from './motor.js';
import { cortaEnPiezas, creaObreros } from './obreros.js';
import { enRango, parametroEntero } from './parametros.js';

// The picture's width on the page, at most and at least (a phone's picture is drawn
// for 480 pixels and shrunk a little, so that its labels fit), and as a file.
const AnchoMaximo = 1200;
const AnchoMinimo = 480;
const AnchoFichero = 1200;
// Workers at most: more only cost memory and start-up, and a crafted address
// (?obreros=1e6) must not stop the tab.
const MaximoObreros = 64;

export function montaExperimentos({ pagina, ventana, campos, botones, progreso, salidas, anuncia }) {
  // The page's core, the same as the other pages': the sets of experiments take
  // nothing from its generator.
  const nucleo = () => motor.preparaMotor();
  let obreros = null;
  const obrerosPorOmision = Math.min(MaximoObreros, navigator.hardwareConcurrency || 4);
  let cuantosObreros = parametroEntero('obreros', {
    minimo: 1,
    maximo: MaximoObreros,
    defecto: obrerosPorOmision,
  });
  let hecho = null; // the last set counted, whole: its lines and its picture
  let enMarcha = false;
  let anchoDibujado = 0;
  let nombrePropio = false;

  // The window widens for the picture while this page shows.
  // The workers are made when the page first shows, so that the first run does not
  // wait for them to start.
  const preparaObreros = () => {
    if (!obreros && motor.moduloCompilado()) obreros = creaObreros(motor.moduloCompilado(), cuantosObreros);
  };
  new MutationObserver(() => {
    ventana.classList.toggle('ventana-ancha', !pagina.hidden);
    if (!pagina.hidden) nucleo().then(preparaObreros);
  }).observe(pagina, {
    attributes: true,
    attributeFilter: ['hidden'],
  });

  function muestraError(mensaje) {
    salidas.error.textContent = mensaje;
    salidas.error.hidden = !mensaje;
  }

  function ponEnMarcha(si) {
    enMarcha = si;
    botones.repetir.disabled = si;
    botones.parar.disabled = !si;
    progreso.caja.hidden = !si;
    pagina.toggleAttribute('data-en-marcha', si);
  }

  function muestraProgreso(hechas, total, inicio) {
    progreso.barra.max = total;
    progreso.barra.value = hechas;
    const ms = performance.now() - inicio;
    let texto = `${Math.floor((100 * hechas) / total)} %`;
    if (hechas > 0 && ms > 300) {
      const quedan = Math.ceil(((total - hechas) * ms) / hechas / 1000);
      texto += quedan > 0 ? `; quedan unos ${quedan} s` : '';
    }
    progreso.texto.textContent = texto;
  }

  // The picture at the width its place has now, from the set counted last.
  function dibuja() {
    if (!hecho) return;
    const ancho = Math.max(AnchoMinimo, Math.min(AnchoMaximo, Math.floor(salidas.dibujo.clientWidth) || AnchoMaximo));
    if (ancho === anchoDibujado) return;
    anchoDibujado = ancho;
    salidas.dibujo.innerHTML = hecho.svg(ancho);
    const svg = salidas.dibujo.querySelector('svg');
    svg.setAttribute('role', 'img');
    svg.setAttribute('aria-label', svg.querySelector('title')?.textContent ?? 'Dibujo');
    svg.removeAttribute('width');
    svg.removeAttribute('height');
  }
  new ResizeObserver(() => {
    if (Math.abs(Math.floor(salidas.dibujo.clientWidth) - anchoDibujado) > 24) anchoDibujado = 0;
    dibuja();
  }).observe(salidas.dibujo);

  async function repite() {
    if (enMarcha) return;
    muestraError('');
    let nc;
    try {
      nc = await nucleo();
    } catch (error) {
      muestraError(`No se puede hacer el experimento: ${error.message}`);
      return;
    }
    let pedidos;
    try {
      pedidos = nc.leeExperimentos(campos.tiradas.value, campos.experimentos.value);
    } catch (error) {
      // The alert reads it: once, not again in the live region.
      muestraError(error.message);
      return;
    }
    const { tiradas, experimentos } = pedidos;
    preparaObreros();
    const conjunto = nc.experimentos(tiradas, experimentos);
    const piezas = cortaEnPiezas(tiradas, experimentos, obreros.cuantos);
    const total = tiradas * experimentos;
    const inicio = performance.now();
    let hechas = 0;
    ponEnMarcha(true);
    muestraProgreso(0, total, inicio);
    let acabado;
    try {
      acabado = await obreros.cuenta({
        tiradas,
        experimentos,
        piezas,
        alPedazo(pieza, datos) {
          if (datos.trozo !== undefined) conjunto.anotaTrozo(pieza.experimento, pieza.desde, pieza.hasta, datos.trozo);
          else if (datos.tramo) conjunto.anotaTramo(pieza.desde, pieza.hasta, datos.tramo);
          else conjunto.anotaFilas(datos.filas);
          hechas += pieza.tiradas;
          muestraProgreso(hechas, total, inicio);
        },
      });
    } catch (error) {
      acabado = false;
      muestraError(error.message);
    }
    const ms = performance.now() - inicio;
    ponEnMarcha(false);
    if (!acabado) {
      conjunto.libera();
      if (acabado === null) anuncia?.('Experimentos parados');
      return;
    }
    hecho?.libera();
    hecho = conjunto;
    const lineas = conjunto.texto();
    salidas.lineas.textContent = lineas;
    salidas.lineas.hidden = false;
    salidas.figura.hidden = false;
    // The file's name: the user's once typed, else one for the kind of picture.
    if (!nombrePropio) campos.nombre.value = experimentos === 1 ? 'lanzil-curva' : 'lanzil-histograma';
    anchoDibujado = 0;
    dibuja();
    pagina.dataset.ms = String(Math.round(ms));
    pagina.dataset.obreros = String(obreros.cuantos);
    anuncia?.(lineas.split('\n').slice(3, 6).join('. '));
  }

  async function bajaDibujo(formato) {
    if (!hecho) return;
    const defecto = hecho.experimentos === 1 ? 'lanzil-curva' : 'lanzil-histograma';
    const nombre = nombreFichero(campos.nombre.value, defecto);
    muestraError(
      nombre.length < nombreLimpio(campos.nombre.value).length
        ? `El nombre es demasiado largo para un fichero: se guarda como «${nombre}.${formato}».`
        : '',
    );
    const svg = hecho.svg(AnchoFichero);
    const blob =
      formato === 'svg' ? blobSvg(svg) : await blobPng(svg, AnchoFichero, hecho.altoSvg(AnchoFichero));
    ultimaDescarga = { nombre: `${nombre}.${formato}`, blob };
    descarga(blob, ultimaDescarga.nombre);
  }
  let ultimaDescarga = null;

  campos.formulario.addEventListener('submit', (e) => {
    e.preventDefault();
    repite();
  });
  botones.parar.addEventListener('click', () => obreros?.para());
  campos.nombre.addEventListener('input', () => (nombrePropio = campos.nombre.value.trim() !== ''));
  botones.png.addEventListener('click', () => bajaDibujo('png'));
  botones.svg.addEventListener('click', () => bajaDibujo('svg'));

  return {
    enMarcha: () => enMarcha,
    // For the tests and the benchmark: the number of workers of the next run
    // (before the first one), the run's own time, the last download.
    ponObreros(n) {
      if (!enRango(n, 1, MaximoObreros)) throw new RangeError(`Obreros de 1 a ${MaximoObreros}: ${n}`);
      if (obreros && obreros.cuantos !== n) {
        obreros.termina();
        obreros = null;
      }
      cuantosObreros = n;
    },
    obreros: () => obreros?.cuantos ?? cuantosObreros,
    // Resolves once the workers are made and ready (when the page shows, or now).
    obrerosListos: async () => {
      await nucleo();
      preparaObreros();
      await obreros.preparados;
      return true;
    },
    ultimaDescarga: () => ultimaDescarga,
    listo: () => nucleo().then(() => true),
  };
}
