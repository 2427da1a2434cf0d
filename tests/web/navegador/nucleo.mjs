// The core in node, as the site carries it: the reference for figures that
// depend on where in the sequence a run fell.
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { SITIO } from './navegadores.mjs';

let nucleo = null;
export async function nucleoEnNode() {
  if (!nucleo) {
    const { cargaNucleo } = await import(pathToFileURL(path.join(SITIO, 'nucleo/nucleo.js')).href);
    nucleo = await cargaNucleo();
  }
  return nucleo;
}

// The crossings among throws desde+1 .. desde+n of the sequence from start-up.
export async function cortesEntre(desde, n) {
  const nc = await nucleoEnNode();
  return n > 0 ? nc.cuentaCortes(nc.saltaSemilla(0, 2 * desde), n).cortes : 0;
}
