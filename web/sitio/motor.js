// The experiment core as the pages use it: one generator for the whole page,
// the single throw, the texts, and the compiled module for the batch worker.
// Every figure, verdict, end point and text comes from the core (nucleo/);
// this module only keeps the generator's state between calls.

import { conProgreso } from './carga.js';
import { cargaNucleo, compilaNucleo, urlNucleo } from './nucleo/nucleo.js';

let nucleo = null;
let modulo = null;
// Semilla: the one generator of the page, at its start-up state, and how
// many throws have taken their draws from it (single throws and the batch's
// stretches handed out), for whoever wants to know where a throw fell.
let Semilla = 0;
let Sacadas = 0;

// Loads the core once; the pages throw only once it is ready. This is the start
// module, without the Laboratorio's and the Clase's entry points.
export async function preparaMotor(avisa = () => {}) {
  if (!nucleo) {
    modulo = await compilaEnCamino({ inicio: true }, avisa).catch(() => compilaNucleo({ inicio: true }));
    nucleo = await cargaNucleo({ modulo });
  }
  return nucleo;
}

// The whole core, for the Laboratorio and the Clase: loaded once, when either
// first needs it, so that a page load carries only the start module. The
// generator's state stays here, shared by both.
let completo = null;
export function preparaCompleto() {
  completo ??= preparaMotor()
    .then(() => compilaEnCamino({}).catch(() => compilaNucleo()))
    .then((m) => cargaNucleo({ modulo: m }))
    .catch((e) => {
      completo = null;
      throw e;
    });
  return completo;
}

// Compiled while it arrives, where the engine can and the server says it is
// WebAssembly; otherwise the core's own loader reads it whole first.
function compilaEnCamino(opciones, avisa = () => {}) {
  if (!WebAssembly.compileStreaming) return Promise.reject(new Error('sin compileStreaming'));
  return WebAssembly.compileStreaming(fetch(urlNucleo(opciones)).then((r) => conProgreso(r, avisa)));
}

export const motorListo = () => nucleo !== null;
// The compiled module, for a worker to instantiate without compiling it again.
export const moduloCompilado = () => modulo;
export const camino = () => nucleo?.camino;

export const textoEntero = (n) => nucleo.textoEntero(n);
export const textoEstima = (tiradas, cortes) => nucleo.textoEstimaPi(tiradas, cortes);

// The count of a run from the count box's text, as "Empezar" reads it (1
// where it is no count or less than 1).
export const leeCuenta = (texto) => nucleo.leeCuenta(texto);
export const explicaCuenta = (texto) => nucleo.explicaCuenta(texto);
// The notice of a tally at its top: the batch run's (hechas of pedidas made), or
// without arguments the single throw's.
export const avisoTope = (hechas, pedidas) => nucleo.avisoTope(hechas, pedidas);

// A press of "Tirar una vez" on the page's tallies, on a board W x H, taking
// the page's next two draws: { tiradas, cortes, tirada }, tirada being
// { corta, inicio: {x, y}, fin: {x, y} }, or null at the tally's top, where
// the press makes no throw.
export function tiraVer(tiradas, cortes, W, H) {
  const { pagina, tirada } = nucleo.tiraVer({ semilla: Semilla, tiradas, cortes }, W, H);
  if (tirada) {
    Semilla = pagina.semilla;
    Sacadas++;
  }
  return { tiradas: pagina.tiradas, cortes: pagina.cortes, tirada };
}

// Hands the next n throws to a worker: the state they start from. The page's
// generator goes on after them.
export function apartaTiradas(n) {
  const desde = Semilla;
  Semilla = nucleo.saltaSemilla(Semilla, 2 * n);
  Sacadas += n;
  return desde;
}

export const tiradasSacadas = () => Sacadas;

// A group's link: the generator placed after the throws before the group's stretch
// (the state the core gave for them), so that its run is that stretch.
export function colocaGenerador(semilla, sacadas) {
  Semilla = semilla;
  Sacadas = sacadas;
}

// A press of the laboratory (a laboratorio() of the core): up to n throws from the
// page's generator, which goes on after those made.
export function tiraLaboratorio(laboratorio, n) {
  const r = laboratorio.tira(Semilla, n);
  Semilla = r.semilla;
  Sacadas += r.hechas;
  return r.hechas;
}

// A stretch counted on the page's own thread, as the worker counts it.
let TramosAqui = 0;
export const tramosAqui = () => TramosAqui;
export function cuentaAqui(desde, n) {
  TramosAqui++;
  const t0 = performance.now();
  const { cortes } = nucleo.cuentaCortes(desde, n);
  return { cortes, ms: performance.now() - t0 };
}

// A tally stops at the largest 32-bit count.
export const TopeTiradas = 2147483647;
