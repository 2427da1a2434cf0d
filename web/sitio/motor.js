// The experiment core as the pages use it: one generator for the whole page,
// the single throw, the texts, and batch counting in a worker. Every figure,
// verdict, end point and text comes from the core; this module only keeps the
// generator's state between calls and carries it to the worker and back.

import { cargaNucleo } from './nucleo-enlace.js';

let nucleo = null;

// Loads the core once; the pages call it before their first throw.
export async function preparaMotor() {
  nucleo ??= await cargaNucleo();
  return nucleo;
}

export function motorListo() {
  return nucleo !== null;
}

export const textoEntero = (n) => nucleo.textoEntero(n);
export const textoEstima = (tiradas, cortes) => nucleo.textoEstima(tiradas, cortes);
// The count box read as the window reads it: null when the text is rejected.
export const leeEntero = (texto) => nucleo.leeEntero(texto);

// One throw of the single-throw page on a board W x H, taking the page's next
// two draws: { corta, inicio: {x, y}, fin: {x, y} }.
export const cortaVer = (W, H) => nucleo.cortaVer(W, H);

// The generator's state, for a worker to count from and to hand back.
export const semilla = () => nucleo.semilla();
export const ponSemilla = (s) => nucleo.ponSemilla(s);

// The state n throws (2n draws) further on, without making them.
export const salta = (s, n) => nucleo.salta(s, n);

// A tally stops at the largest 32-bit count.
export const TopeTiradas = 2147483647;
