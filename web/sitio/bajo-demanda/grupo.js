// A group's link: the address ?grupo=g&grupos=G&tiradas=M opens "Tirar varias
// veces" on group g's stretch of the one sequence, under the heading "Grupo g de
// G", with M in "Tiradas a Realizar", ready for "Empezar". The core reads the three
// parameters; a link it refuses opens the page as usual, with its notice.

import * as motor from '../motor.js';
import { ParametrosGrupo } from '../parametros.js';

// The address of group g's link, beside this page.
export function enlaceGrupo(g, grupos, tiradas) {
  const url = new URL(location.pathname, location.href);
  url.search = new URLSearchParams({ grupo: g, grupos, tiradas }).toString();
  return url.href;
}

// Once the core is ready; nothing happens for an address without the parameters.
export async function abreEnlace({ parametros = new URLSearchParams(location.search), titulo, aviso, pestanas, cuenta, empezar }) {
  if (!ParametrosGrupo.some((p) => parametros.has(p))) return null;
  const nucleo = await motor.preparaCompleto();
  let grupo;
  try {
    grupo = nucleo.leeEnlaceGrupo(...ParametrosGrupo.map((p) => parametros.get(p)));
  } catch (error) {
    aviso.textContent = error.message;
    aviso.hidden = false;
    return null;
  }
  motor.colocaGenerador(grupo.semilla, grupo.desde);
  titulo.textContent = grupo.titulo;
  titulo.hidden = false;
  document.title = `${grupo.titulo} · Lanzil`;
  pestanas.muestra('VariasVeces');
  cuenta.value = motor.textoEntero(grupo.tiradas);
  empezar.focus();
  return grupo;
}
