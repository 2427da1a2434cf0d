// The address's parameters (?obreros=4), each read with its range: a value
// that is no whole number inside it is not used, the default is, and the page
// says so in a notice at its top, so that a crafted address cannot set the page
// to an endless or a crushing run.

// The notices shown, one per parameter, in an element made on first need.
let zona = null;
function avisa(texto) {
  if (!zona) {
    zona = document.createElement('p');
    zona.id = 'AvisoDireccion';
    zona.className = 'aviso-direccion';
    zona.setAttribute('role', 'status');
    document.body.prepend(zona);
  }
  zona.textContent = zona.textContent ? `${zona.textContent} ${texto}` : texto;
}

// A crafted address's value quoted as the core quotes a box's text: its first
// 40 characters, then an ellipsis.
const cita = (texto) => {
  const c = [...texto];
  return c.length > 40 ? `${c.slice(0, 40).join('')}…` : texto;
};

/**
 * The whole number that the parameter `nombre` gives, from `minimo` to
 * `maximo`; `defecto` where it is absent, and, with a notice, where its text is
 * no whole number written in decimal digits or lies outside the range.
 */
export function parametroEntero(nombre, { minimo, maximo, defecto, busqueda = location.search }) {
  const texto = new URLSearchParams(busqueda).get(nombre);
  if (texto === null) return defecto;
  const valor = /^[0-9]{1,10}$/.test(texto) ? Number(texto) : NaN;
  if (Number.isInteger(valor) && valor >= minimo && valor <= maximo) return valor;
  avisa(
    `El parámetro «${nombre}=${cita(texto)}» de la dirección no vale: debe ser un número entero ` +
      `de ${minimo} a ${maximo}. Se usa ${defecto}.`,
  );
  return defecto;
}

/** Whether `n` is a whole number from `minimo` to `maximo`. */
export const enRango = (n, minimo, maximo) => Number.isInteger(n) && n >= minimo && n <= maximo;

// A group's link (?grupo=g&grupos=G&tiradas=M): its parameters, which bring the
// group's module (bajo-demanda/grupo.js) and the whole core with them.
export const ParametrosGrupo = ['grupo', 'grupos', 'tiradas'];
export const esEnlaceDeGrupo = (busqueda = location.search) => ParametrosGrupo.some((p) => new URLSearchParams(busqueda).has(p));
