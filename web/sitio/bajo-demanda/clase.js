// The page "Clase": a class of G groups on one sequence. Each group gets a link
// and a QR code that open "Tirar varias veces" on its own stretch (the Laboratorio,
// where the class throws the laboratory's needle, L and D given); the table pools
// the groups' figures (typed in from real matches, or counted by the core with
// "Simular los grupos"), with each row's band, the pooled row and the forest plot;
// the table goes to and comes from a spreadsheet file; "Ver en grande" shows the
// pooled figures on a projector; "¿Cuándo parar?" finds the count at which the
// first M throws came closest to pi. Every figure, text and picture comes from the
// core; this module carries them to the page.
import { blobPng, blobSvg, descarga } from '../descarga.js';
import { enlaceGrupo } from './grupo.js';
import * as motor from '../motor.js';
import { dejaGrande, pideGrande, vigilaGrande } from '../pantalla.js';

const AnchoMaximo = 1200;
const AnchoMinimo = 320;
const AnchoFichero = 1200;
const AnchoGrande = 480;
// "Simular los grupos" counts and "¿Cuándo parar?" looks through this many throws a
// task, so that the page still answers.
const TiradasPorTarea = 1 << 22;

const tarea = () => new Promise((hecho) => setTimeout(hecho));

// The QR library, loaded the first time the page shows, not with the site.
let qr = null;
const cargaQr = () => (qr ??= import('./qrcode.mjs').then((m) => m.qrcode ?? m.default));

export function montaClase({ pagina, ventana, campos, botones, salidas, grande, anuncia }) {
  let nucleo = null;
  let clase = null; // the core's table
  let tiradas = 0; // M of the groups' links
  let aguja = {}; // the laboratory's measures of the links, as the core typed them back
  let ocupada = false;
  let anchoDibujado = 0;
  let ultimaDescarga = null;
  let parada = null;

  // An element: its ARIA and role as attributes (not every browser reflects them), the
  // rest as properties.
  const $ = (etiqueta, propiedades = {}, ...hijos) => {
    const e = document.createElement(etiqueta);
    for (const [k, v] of Object.entries(propiedades)) {
      if (k === 'role') e.setAttribute('role', v);
      else if (k.startsWith('aria')) e.setAttribute(`aria-${k.slice(4).toLowerCase()}`, v);
      else e[k] = v;
    }
    e.append(...hijos);
    return e;
  };

  function muestraError(mensaje) {
    salidas.error.textContent = mensaje;
    salidas.error.hidden = !mensaje;
    if (mensaje) anuncia?.(mensaje);
  }

  function ponOcupada(si) {
    ocupada = si;
    for (const b of [botones.preparar, botones.simular, botones.cargaCsv, botones.parar]) b.disabled = si;
  }

  // ---- The groups and their links ----

  async function preparaGrupos() {
    if (ocupada) return;
    nucleo ??= await motor.preparaCompleto();
    let leida;
    try {
      leida = nucleo.leeClase(campos.grupos.value, campos.tiradas.value, campos.longitud.value, campos.separacion.value);
    } catch (error) {
      muestraError(error.message);
      return;
    }
    muestraError('');
    clase?.libera();
    clase = nucleo.clase(leida.grupos, leida);
    tiradas = leida.tiradas;
    aguja = leida;
    await pintaEnlaces();
    pintaFilas();
    pinta();
  }

  async function pintaEnlaces() {
    const grupos = clase.grupos();
    const qrcode = await cargaQr().catch(() => null);
    const lista = [];
    for (let g = 1; g <= grupos; g++) {
      const url = enlaceGrupo(g, grupos, tiradas, aguja);
      const desde = (g - 1) * tiradas;
      const item = $(
        'li',
        { className: 'clase-grupo' },
        $('h3', { textContent: `Grupo ${g}` }),
        $('p', {
          textContent: `Tiradas ${motor.textoEntero(desde + 1)} a ${motor.textoEntero(desde + tiradas)} de la secuencia`,
        }),
        $('a', { href: url, textContent: url, className: 'clase-enlace' }),
      );
      if (qrcode) {
        const codigo = qrcode(0, 'M');
        codigo.addData(url);
        codigo.make();
        item.append(
          $('div', {
            className: 'clase-qr',
            role: 'img',
            ariaLabel: `Código QR del enlace del grupo ${g}`,
            innerHTML: codigo.createSvgTag({ cellSize: 1, margin: 4, scalable: true }),
          }),
        );
      }
      lista.push(item);
    }
    salidas.enlaces.replaceChildren(...lista);
  }

  // ---- The table ----

  function pintaFilas() {
    const filas = [];
    for (let g = 1; g <= clase.grupos(); g++) {
      const caja = (que) =>
        $('input', {
          className: 'caja',
          type: 'text',
          maxLength: 32767, // as every box the user types into: the window's boxes' limit
          inputMode: 'numeric',
          autocomplete: 'off',
          spellcheck: false,
          ariaLabel: `${que} del grupo ${g}`,
        });
      const fila = $(
        'tr',
        {},
        $('th', { scope: 'row', textContent: `Grupo ${g}` }),
        $('td', {}, caja('Tiradas')),
        $('td', {}, caja('Cortes')),
        $('td', { className: 'clase-lineas' }, caja('Líneas cruzadas')),
        $('td', { className: 'clase-estima' }),
        $('td'),
        $('td'),
      );
      fila.dataset.grupo = String(g);
      filas.push(fila);
    }
    salidas.filas.replaceChildren(...filas);
  }

  // A row typed: into the core, which keeps the row as it was if it refuses it.
  function cambiaFila(fila) {
    const g = Number(fila.dataset.grupo);
    const cajas = [...fila.querySelectorAll('input')];
    try {
      clase.ponFila(g, ...cajas.map((e) => e.value));
    } catch (error) {
      for (const e of cajas) e.setAttribute('aria-invalid', 'true');
      muestraError(error.message);
      return;
    }
    for (const e of cajas) e.removeAttribute('aria-invalid');
    muestraError('');
    pinta({ cajas: false });
  }

  const ponCeldas = (celdas, f) => {
    celdas[0].textContent = f?.estimacion ?? '';
    celdas[1].textContent = f?.bajo ? `${f.bajo} a ${f.alto}` : '';
    celdas[2].textContent = f?.bajo ? (f.piDentro ? 'Sí' : 'No') : '';
  };

  // The table, the pooled figures and the plot as the core has them now.
  function pinta({ cajas = true } = {}) {
    const t = clase.tabla();
    // The lines crossed only for a needle longer than the spacing.
    for (const e of pagina.querySelectorAll('.clase-lineas')) e.hidden = !t.larga;
    for (const fila of salidas.filas.rows) {
      const f = t.filas[Number(fila.dataset.grupo) - 1];
      if (cajas) {
        const [n, c, x] = fila.querySelectorAll('input');
        n.value = f.tiradas;
        c.value = f.cortes;
        x.value = f.lineas;
        for (const e of [n, c, x]) e.removeAttribute('aria-invalid');
      }
      ponCeldas([...fila.cells].slice(4), f);
    }
    const total = [...salidas.total.cells];
    total[1].textContent = t.total?.tiradas ?? '';
    total[2].textContent = t.total?.cortes ?? '';
    total[3].textContent = t.total?.lineas ?? '';
    ponCeldas(total.slice(4), t.total);
    salidas.teorica.textContent = t.teorica;
    salidas.lineas.textContent = t.lineas;
    salidas.lineas.hidden = !t.lineas;
    anchoDibujado = 0;
    dibuja();
    return t;
  }

  function ponSvg(destino, svg) {
    destino.innerHTML = svg;
    const e = destino.querySelector('svg');
    e.setAttribute('role', 'img');
    e.setAttribute('aria-label', e.querySelector('desc')?.textContent ?? 'Dibujo de la clase');
    e.removeAttribute('width');
    e.removeAttribute('height');
  }

  function dibuja() {
    if (!clase || pagina.hidden) return;
    const ancho = Math.max(AnchoMinimo, Math.min(AnchoMaximo, Math.floor(salidas.dibujo.clientWidth) || AnchoMaximo));
    if (ancho === anchoDibujado) return;
    anchoDibujado = ancho;
    ponSvg(salidas.dibujo, clase.svg(ancho));
  }
  new ResizeObserver(() => {
    if (Math.abs(Math.floor(salidas.dibujo.clientWidth) - anchoDibujado) > 24) anchoDibujado = 0;
    dibuja();
  }).observe(salidas.dibujo);

  // Each group's stretch counted by the core, one group a task.
  async function simula() {
    if (ocupada || !clase) return;
    ponOcupada(true);
    try {
      const grupos = clase.grupos();
      for (let g = 1; g <= grupos; g++) {
        let hechas = 0;
        do {
          salidas.progreso.textContent = `Grupo ${g} de ${grupos}…`;
          await tarea();
          hechas = clase.simulaGrupo(g, tiradas, TiradasPorTarea);
        } while (hechas < tiradas);
      }
      muestraError('');
    } catch (error) {
      muestraError(error.message);
    } finally {
      salidas.progreso.textContent = '';
      ponOcupada(false);
    }
    const t = pinta();
    anuncia?.(`Grupos simulados. Todos los grupos: ${t.lineas.split('\n').slice(0, 3).join('. ')}`);
  }

  // ---- Files ----

  function bajaCsv() {
    if (!clase) return;
    const blob = new Blob([clase.csv()], { type: 'text/csv;charset=utf-8' });
    ultimaDescarga = { nombre: 'lanzil-clase.csv', blob };
    descarga(blob, ultimaDescarga.nombre);
  }

  async function cargaCsv(fichero) {
    if (!fichero || !clase) return;
    const bytes = new Uint8Array(await fichero.arrayBuffer());
    try {
      clase.leeCsv(bytes);
    } catch (error) {
      muestraError(`${fichero.name}: ${error.message}`);
      return;
    }
    muestraError('');
    campos.grupos.value = String(clase.grupos());
    aguja = clase.tabla();
    campos.longitud.value = aguja.longitud ?? '';
    campos.separacion.value = aguja.separacion ?? '';
    await pintaEnlaces();
    pintaFilas();
    const t = pinta();
    anuncia?.(`Tabla cargada de ${fichero.name}: ${clase.grupos()} grupos. ${t.lineas.split('\n').slice(0, 3).join('. ')}`);
  }

  async function bajaDibujo(formato) {
    if (!clase) return;
    const svg = clase.svg(AnchoFichero);
    const blob = formato === 'svg' ? blobSvg(svg) : await blobPng(svg, AnchoFichero, clase.altoSvg(AnchoFichero));
    ultimaDescarga = { nombre: `lanzil-clase.${formato}`, blob };
    descarga(blob, ultimaDescarga.nombre);
  }

  // ---- The projector ----

  function verEnGrande() {
    if (!clase) return;
    const t = clase.tabla();
    grande.lineas.textContent = t.lineas ? `${t.lineas}${t.teorica}\n` : 'Aún no hay cifras en la tabla.';
    ponSvg(grande.dibujo, clase.svg(AnchoGrande));
    grande.dialogo.showModal();
    grande.cierra.focus();
    // Full screen, as the window's own "Ver en grande"; Escape leaves it, and the view with it.
    pideGrande(grande.dialogo);
  }

  function cierraGrande() {
    dejaGrande(grande.dialogo);
    if (grande.dialogo.open) grande.dialogo.close();
  }

  vigilaGrande((elemento) => {
    if (elemento !== grande.dialogo && grande.dialogo.open) grande.dialogo.close();
  });
  grande.cierra.addEventListener('click', cierraGrande);
  grande.dialogo.addEventListener('close', () => {
    dejaGrande(grande.dialogo);
    botones.grande.focus();
  });

  // ---- "¿Cuándo parar?" ----

  async function cuandoParar() {
    if (ocupada || !clase) return;
    ponOcupada(true);
    salidas.parada.hidden = true;
    parada?.libera();
    parada = clase.parada(tiradas);
    try {
      let r;
      do {
        await tarea();
        r = parada.avanza(TiradasPorTarea);
        salidas.progresoParada.textContent = `${Math.floor((100 * r.vistas) / tiradas)} %`;
      } while (!r.acabada);
      const resultado = parada.resultado();
      salidas.parada.textContent = resultado.texto;
      salidas.parada.hidden = false;
      anuncia?.(resultado.texto.replace(/\n/g, ' '));
    } catch (error) {
      muestraError(error.message);
    } finally {
      salidas.progresoParada.textContent = '';
      ponOcupada(false);
    }
  }

  // ---- Wiring ----

  campos.formulario.addEventListener('submit', (e) => {
    e.preventDefault();
    preparaGrupos();
  });
  salidas.filas.addEventListener('change', (e) => {
    const fila = e.target.closest('tr');
    if (fila) cambiaFila(fila);
  });
  botones.simular.addEventListener('click', simula);
  botones.bajaCsv.addEventListener('click', bajaCsv);
  botones.cargaCsv.addEventListener('click', () => campos.fichero.click());
  campos.fichero.addEventListener('change', async () => {
    await cargaCsv(campos.fichero.files[0]);
    campos.fichero.value = '';
  });
  botones.png.addEventListener('click', () => bajaDibujo('png'));
  botones.svg.addEventListener('click', () => bajaDibujo('svg'));
  botones.grande.addEventListener('click', verEnGrande);
  botones.parar.addEventListener('click', cuandoParar);

  // The window widens while this page shows; the groups are made the first time.
  // Mounted the first time the page shows: as it is now, then at each change.
  let preparada = null;
  const alMostrar = () => {
    ventana.classList.toggle('ventana-clase', !pagina.hidden);
    if (!pagina.hidden) {
      preparada ??= preparaGrupos();
      dibuja();
    }
  };
  new MutationObserver(alMostrar).observe(pagina, { attributes: true, attributeFilter: ['hidden'] });
  alMostrar();

  return {
    // For the tests: the groups made, a search ended, the last download.
    listo: () => (preparada ??= preparaGrupos()).then(() => true),
    ocupada: () => ocupada,
    ultimaDescarga: () => ultimaDescarga,
    cargaCsv,
  };
}
