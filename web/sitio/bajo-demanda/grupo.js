// A group's link: the address ?grupo=g&grupos=G&tiradas=M opens "Tirar varias
// veces" on group g's stretch of the one sequence, under the heading "Grupo g de
// G", with M in "Tiradas a Realizar", ready for "Empezar". With the laboratory's
// &longitud=L&separacion=D it opens the Laboratorio instead, on the same stretch,
// with L and D in its boxes, M in "Agujas por tirada" and the focus on "Tirar
// agujas": one press throws the group's M needles, whose figures are those of
// lanzil-lote M --longitud L --separacion D --desde (g - 1)·M. The core reads the
// parameters; a link it refuses opens the page as usual, with its notice.

import * as motor from '../motor.js';
import { ParametrosGrupo } from '../parametros.js';

const Parametros = [...ParametrosGrupo, 'longitud', 'separacion'];

// The address of group g's link, beside this page, with the laboratory's measures
// where the class has them.
export function enlaceGrupo(g, grupos, tiradas, { longitud, separacion } = {}) {
  const url = new URL(location.pathname, location.href);
  url.search = new URLSearchParams({ grupo: g, grupos, tiradas, ...(longitud && { longitud, separacion }) }).toString();
  return url.href;
}

// Once the core is ready; nothing happens for an address without the parameters.
export async function abreEnlace({ parametros = new URLSearchParams(location.search), titulo, aviso, pestanas, cuenta, empezar, laboratorio }) {
  if (!ParametrosGrupo.some((p) => parametros.has(p))) return null;
  const nucleo = await motor.preparaCompleto();
  let grupo;
  try {
    grupo = nucleo.leeEnlaceGrupo(...Parametros.map((p) => parametros.get(p)));
  } catch (error) {
    aviso.textContent = error.message;
    aviso.hidden = false;
    return null;
  }
  motor.colocaGenerador(grupo.semilla, grupo.desde);
  titulo.textContent = grupo.titulo;
  titulo.hidden = false;
  document.title = `${grupo.titulo} · Lanzil`;
  const m = motor.textoEntero(grupo.tiradas);
  if (!grupo.longitud) {
    pestanas.muestra('VariasVeces');
    cuenta.value = m;
    empezar.focus();
    return grupo;
  }
  const { longitud, separacion, agujas, tirar, listo } = laboratorio;
  longitud.value = grupo.longitud;
  separacion.value = grupo.separacion;
  if (![...agujas.options].some((o) => o.value === m)) agujas.add(new Option(m));
  agujas.value = m;
  pestanas.muestra('Laboratorio');
  // Once the laboratory is mounted it reads its boxes as they change, and shows their chance.
  await listo();
  for (const e of [longitud, separacion]) e.dispatchEvent(new Event('change'));
  tirar.focus();
  return grupo;
}
