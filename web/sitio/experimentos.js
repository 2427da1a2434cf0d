// The "Experimentos" page: B experiments of N throws each from start-up, as
// lanzil-lote N --bloques B makes them, counted by one worker a core, with a
// progress bar and Parar; the lines of lanzil-lote, and the histogram (or, for one
// experiment, the run's convergence curve) drawn in the page and downloadable as
// PNG and SVG. Every figure, line and picture comes from the core; this module
// cuts the work, carries it and shows what the core gives. What shows is always
// what the boxes say: lines and a picture under boxes that say something else
// are marked as the previous set's, and a stopped run says so.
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
// How often the line under the bar is written again while no piece arrives.
const MsPorAviso = 1000;

export function montaExperimentos({ pagina, ventana, campos, botones, progreso, salidas, anuncia }) {
  const nombreLineas = salidas.lineas.getAttribute('aria-label');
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
  let textosHecho = null; // the boxes' texts it was counted from
  let enMarcha = false;
  let retenida = false;
  let marcha = null; // the run in progress: its clock and its pieces' arrivals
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

  function muestraEstado(texto) {
    salidas.estado.textContent = texto;
    salidas.estado.hidden = !texto;
  }

  // The lines and the picture shown are the previous set's whenever a box says
  // something else than what they were counted from.
  function marcaAnterior() {
    const otra =
      hecho !== null && (campos.tiradas.value !== textosHecho[0] || campos.experimentos.value !== textosHecho[1]);
    pagina.toggleAttribute('data-anterior', otra);
    salidas.anterior.hidden = !otra;
    salidas.lineas.setAttribute('aria-label', otra ? 'Cifras de la tanda anterior' : nombreLineas);
    if (otra)
      salidas.anterior.textContent =
        `Debajo, la tanda anterior: ${motor.textoEntero(hecho.experimentos)} experimentos de ` +
        `${motor.textoEntero(hecho.tiradas)} tiradas, no lo que dicen las cajas.`;
  }

  function ponEnMarcha(si) {
    enMarcha = si;
    botones.repetir.disabled = si;
    botones.parar.disabled = !si;
    progreso.caja.hidden = !si;
    pagina.toggleAttribute('data-en-marcha', si);
  }

  // The run's clock leaves out the time the about box held it.
  const reloj = () => performance.now() - marcha.retenidoMs - (marcha.retenidaDesde === null ? 0 : performance.now() - marcha.retenidaDesde);

  // The bar shows no share before the first piece is in, and the time left only
  // once the workers' pace is measured: over the last pieces in, as many as there
  // are workers (one each, more or less), from the arrival before them.
  function muestraProgreso() {
    const { hechas, total, llegadas, ventana: k } = marcha;
    if (hechas === 0) progreso.barra.removeAttribute('value');
    else {
      progreso.barra.max = total;
      progreso.barra.value = hechas;
    }
    let texto = hechas === 0 ? 'Empezando…' : `${Math.floor((100 * hechas) / total)} %`;
    if (retenida) texto += '; en espera mientras «Acerca de Lanzil» está abierto';
    else if (hechas === 0) {
      // Nothing measured yet.
    } else if (llegadas.length > k) {
      const desde = llegadas.at(-1 - k);
      const ultima = llegadas.at(-1);
      const ritmo = (ultima.hechas - desde.hechas) / (ultima.ms - desde.ms);
      const quedan = Math.ceil(((total - hechas) / ritmo - (reloj() - ultima.ms)) / 1000);
      texto += ritmo > 0 && quedan > 0 ? `; quedan unos ${quedan} s` : '';
    } else if (hechas < total) texto += '; midiendo el ritmo…';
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
    muestraEstado('');
    marcaAnterior();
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
    const textos = [campos.tiradas.value, campos.experimentos.value];
    marcha = {
      hechas: 0,
      total,
      retenidoMs: 0,
      retenidaDesde: retenida ? performance.now() : null,
      llegadas: [{ hechas: 0, ms: 0 }],
      ventana: Math.min(obreros.cuantos, piezas.length),
    };
    marcha.llegadas[0].ms = reloj();
    ponEnMarcha(true);
    muestraProgreso();
    // Between two pieces, the time left counts down.
    const aviso = setInterval(muestraProgreso, MsPorAviso);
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
          marcha.hechas += pieza.tiradas;
          marcha.llegadas.push({ hechas: marcha.hechas, ms: reloj() });
          if (marcha.llegadas.length > 2 * marcha.ventana + 2) marcha.llegadas.shift();
          muestraProgreso();
        },
      });
    } catch (error) {
      acabado = false;
      muestraError(error.message);
    }
    clearInterval(aviso);
    const ms = reloj();
    const parte = Math.floor((100 * marcha.hechas) / total);
    marcha = null;
    ponEnMarcha(false);
    if (!acabado) {
      conjunto.libera();
      if (acabado === null) {
        // Seen and heard once: the line is no live region.
        const dicho = `Experimentos parados al ${parte} %: sin cifras de esta tanda.`;
        muestraEstado(dicho);
        anuncia?.(dicho);
      }
      marcaAnterior();
      return;
    }
    hecho?.libera();
    hecho = conjunto;
    textosHecho = textos;
    marcaAnterior();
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
  for (const caja of [campos.tiradas, campos.experimentos]) caja.addEventListener('input', marcaAnterior);
  campos.nombre.addEventListener('input', () => (nombrePropio = campos.nombre.value.trim() !== ''));
  botones.png.addEventListener('click', () => bajaDibujo('png'));
  botones.svg.addEventListener('click', () => bajaDibujo('svg'));

  return {
    enMarcha: () => enMarcha,
    // While the about box is up no new piece starts (those being counted end);
    // then the run goes on where it stood.
    retiene(si) {
      if (retenida === si) return;
      retenida = si;
      obreros?.retiene(si);
      if (marcha) {
        if (si) marcha.retenidaDesde = performance.now();
        else {
          marcha.retenidoMs += performance.now() - marcha.retenidaDesde;
          marcha.retenidaDesde = null;
        }
        muestraProgreso();
      }
    },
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
