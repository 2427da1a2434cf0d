// The page's start: the menu, the page control, the two pages, the help
// viewer and the about box, and the one core they share.

import { montaAcercaDe } from './acercade.js';
import { montaAviso } from './aviso.js';
import { montaAyuda } from './ayuda.js';
import { montaExperimentos } from './experimentos.js';
import { registraServicio } from './fuera-de-linea.js';
import { montaMenu } from './menu.js';
import * as motor from './motor.js';
import { montaCarga } from './carga.js';
import { montaEscala } from './escala.js';
import { montaPaginaSV } from './paginasv.js';
import { montaPaginaVer } from './paginaver.js';
import { montaPestanas } from './pestanas.js';
import { esEnlaceDeGrupo } from './parametros.js';
import { paginaPerezosa } from './perezosa.js';
import { creaTrabajador } from './trabajo.js';

const $ = (id) => document.getElementById(id);

// Results for a screen reader: polite, once per press or per run.
const zonaAnuncio = $('Anuncio');
function anuncia(texto) {
  zonaAnuncio.textContent = '';
  requestAnimationFrame(() => {
    zonaAnuncio.textContent = texto;
  });
}

// A page's last announcement does not stay behind to be read on another.
const pestanas = montaPestanas(document.querySelector('#PageControl1 [role="tablist"]'), {
  alCambiar: () => {
    zonaAnuncio.textContent = '';
  },
});
// The window at the screen's size, and "Ver en grande".
const escala = montaEscala({ ventana: $('Form1'), boton: $('SBVerGrande') });

// At start the keyboard is on the page control, as in the window.
$('PestanaDeUnaEnUna').focus({ preventScroll: true });

// The notice box, as the window's: not once the program is ending.
const aviso = montaAviso($('AvisoLanzil'));
const avisa = (texto) => terminando || aviso.muestra(texto);

const paginaVer = montaPaginaVer({
  lienzo: $('Image1'),
  cajas: { tiradas: $('ENTiradasVer'), cortes: $('ENcortesVer'), estima: $('EValorPIActualVer') },
  veredicto: $('LCorta'),
  botones: { tirar: $('SBTirarVer'), reset: $('SBResetVer') },
  anuncia,
  avisa,
});

const paginaSV = montaPaginaSV({
  cajas: {
    cuenta: $('ETiradasRealizar'),
    leido: $('LeidoSV'),
    tiradas: $('ENTiradasSV'),
    cortes: $('ENCortesSV'),
    estima: $('EValorPiActualSV'),
  },
  botones: { empezar: $('SBTirarSV'), parar: $('SBPararSV'), reset: $('SBResetSV') },
  anuncia,
  avisa,
  // Made once the core is loaded, with its compiled module.
  trabajador: {
    cuenta: (semilla, n) => (trabajador ? trabajador.cuenta(semilla, n) : Promise.reject(new Error('sin trabajador'))),
  },
});
let trabajador = null;

const experimentos = montaExperimentos({
  pagina: $('Experimentos'),
  ventana: $('Form1'),
  campos: {
    formulario: $('FormExperimentos'),
    tiradas: $('ETiradasExperimento'),
    experimentos: $('ENumeroExperimentos'),
    nombre: $('NombreDibujo'),
  },
  botones: {
    repetir: $('SBRepetir'),
    parar: $('SBPararExp'),
    png: $('SBBajaPng'),
    svg: $('SBBajaSvg'),
  },
  progreso: { caja: $('ProgresoExp'), barra: $('BarraExp'), texto: $('RestaExp') },
  salidas: {
    error: $('ErrorExp'),
    estado: $('EstadoExp'),
    anterior: $('AnteriorExp'),
    lineas: $('LineasExp'),
    figura: $('FiguraExp'),
    dibujo: $('DibujoExp'),
  },
  anuncia,
});

// The Clase and the Laboratorio: their scripts and style sheets load when the page
// first shows (or a test asks for them), not with the site.
const opcionesClase = {
  pagina: $('Clase'),
  ventana: $('Form1'),
  campos: {
    formulario: $('FormClase'),
    grupos: $('ENumeroGrupos'),
    tiradas: $('ETiradasGrupo'),
    longitud: $('ELongitudClase'),
    separacion: $('ESeparacionClase'),
    fichero: $('FicheroClase'),
  },
  botones: {
    preparar: $('SBPreparaClase'),
    simular: $('SBSimulaClase'),
    bajaCsv: $('SBBajaCsvClase'),
    cargaCsv: $('SBCargaCsvClase'),
    grande: $('SBGrandeClase'),
    png: $('SBBajaPngClase'),
    svg: $('SBBajaSvgClase'),
    parar: $('SBCuandoParar'),
  },
  salidas: {
    error: $('ErrorClase'),
    enlaces: $('ListaGrupos'),
    filas: $('FilasClase'),
    total: $('TotalClase'),
    teorica: $('TeoricaClase'),
    lineas: $('LineasClase'),
    dibujo: $('DibujoClase'),
    progreso: $('ProgresoClase'),
    parada: $('ResultadoParada'),
    progresoParada: $('ProgresoParada'),
  },
  grande: { dialogo: $('GrandeClase'), lineas: $('LineasGrande'), dibujo: $('DibujoGrande'), cierra: $('CierraGrande') },
  anuncia,
};
const clase = paginaPerezosa({
  pagina: $('Clase'),
  importa: () => import('./bajo-demanda/clase.js'),
  estilos: ['bajo-demanda/clase.css'],
  monta: ({ montaClase }) => (globalThis.lanzil.clase = montaClase(opcionesClase)),
});

// The about box holds the batch run and the experiments while it is up.
const acercaDe = montaAcercaDe($('AboutBox'), {
  alAbrir: () => {
    paginaSV.retiene(true);
    experimentos.retiene(true);
  },
  alCerrar: () => {
    paginaSV.retiene(false);
    experimentos.retiene(false);
  },
});
const ayuda = montaAyuda($('VisorAyuda'), $('TextoAyuda'));

const opcionesLaboratorio = {
  pagina: $('Laboratorio'),
  ventana: $('Form1'),
  campos: {
    formulario: $('FormLaboratorio'),
    longitud: $('ELongitudLab'),
    separacion: $('ESeparacionLab'),
    agujas: $('SAgujasLab'),
    nombre: $('NombreLab'),
  },
  botones: {
    reset: $('SBResetLab'),
    ayuda: $('SBAyudaLab'),
    png: $('SBBajaPngLab'),
    svg: $('SBBajaSvgLab'),
    csv: $('SBBajaCsvLab'),
  },
  cifras: {
    tiradas: $('ENTiradasLab'),
    cortes: $('ENCortesLab'),
    lineas: $('ENLineasLab'),
    estima: $('EValorPiLab'),
    proporcion: $('EProporcionLab'),
    probabilidad: $('EProbabilidadLab'),
    banda: $('EBandaLab'),
  },
  error: $('ErrorLab'),
  dibujos: {
    suelo: { caja: $('SueloLab'), lienzo: $('SueloFondoLab') },
    espacio: { caja: $('EspacioLab'), lienzo: $('EspacioFondoLab') },
  },
  frase: $('FraseAreaLab'),
  anuncia,
  ayuda: (tema) => ayuda.muestra(tema),
};
const laboratorio = paginaPerezosa({
  pagina: $('Laboratorio'),
  importa: () => import('./bajo-demanda/laboratorio.js'),
  estilos: ['bajo-demanda/laboratorio.css'],
  monta: ({ montaLaboratorio }) => (globalThis.lanzil.laboratorio = montaLaboratorio(opcionesLaboratorio)),
});

// "Salir": a page cannot close its own tab, so the program ends as the
// window does (once every run has ended) and says that the tab may be closed.
// Until then the window stays, and a line in its caption says what it waits for.
let terminando = false;
let lineaSalida = null;
function diceSalida(extra = '') {
  lineaSalida ??= Object.assign(document.createElement('p'), { id: 'Saliendo', className: 'saliendo' });
  lineaSalida.textContent = 'Saliendo: Lanzil termina en cuanto acaben las series y los experimentos en marcha.' + extra;
  if (!lineaSalida.isConnected) $('MainMenu1').after(lineaSalida);
  // Heard once, from the live region; the line itself is none.
  anuncia(lineaSalida.textContent);
}
function salir() {
  if (terminando) return;
  terminando = true;
  if (paginaSV.enMarcha() || experimentos.enMarcha()) diceSalida();
  const fin = () => {
    if (paginaSV.enMarcha() || experimentos.enMarcha()) {
      setTimeout(fin, 50);
      return;
    }
    window.close();
    document.body.replaceChildren(
      Object.assign(document.createElement('main'), {
        className: 'terminado',
        innerHTML:
          '<p>Lanzil ha terminado. Ya puede cerrar esta pestaña.</p>' +
          '<p><a href="">Volver a empezar</a></p>',
      }),
    );
  };
  fin();
}

montaMenu($('MainMenu1'), {
  Salir1: salir,
  Unpocodehistoria1: () => ayuda.muestra('historia'),
  // This edition's overview of its pages, which leads to the window's topic.
  Comofuncionaelprograma1: () => ayuda.muestra('navegador'),
  // Once the program is ending, the box would close at once, as in the window:
  // it does not open, and the caption's line says why.
  AcercadeLanzil1: () =>
    terminando ? diceSalida(' «Acerca de Lanzil» ya no se abre: el programa está terminando.') : acercaDe.muestra(),
});

// Where the core cannot load, no page can throw: said at the top of the page, in
// words, with the cause. A host whose Content-Security-Policy lacks
// 'wasm-unsafe-eval' is the likely one, and is named.
function avisaSinNucleo(error) {
  const texto = String(error?.message ?? error);
  const politica = /unsafe-eval|Content.Security.Policy|CSP/i.test(texto) || error?.name === 'CompileError';
  const aviso = document.createElement('p');
  aviso.id = 'SinNucleo';
  aviso.className = 'aviso-direccion';
  aviso.setAttribute('role', 'alert');
  aviso.textContent =
    'Lanzil no puede funcionar aquí: no se pudo cargar el núcleo del experimento (WebAssembly). ' +
    (politica
      ? 'La política de seguridad que envía el servidor (Content-Security-Policy) no deja compilarlo: ' +
        "debe permitir 'wasm-unsafe-eval' en script-src. "
      : '') +
    `Causa: ${texto}`;
  document.body.prepend(aviso);
}

// The first visit's word above the window, until its "Entendido" (remembered by
// the browser); "Cómo funciona" opens the help at this edition's overview.
const primeraVez = $('PrimeraVez');
const ClavePrimeraVez = 'lanzil-primera-vez';
try {
  primeraVez.hidden = localStorage.getItem(ClavePrimeraVez) !== null;
} catch {
  primeraVez.hidden = false; // no storage here: said on every visit
}
const [comoFunciona, entendido] = primeraVez.querySelectorAll('button');
comoFunciona.addEventListener('click', () => ayuda.muestra('navegador'));
entendido.addEventListener('click', () => {
  try {
    localStorage.setItem(ClavePrimeraVez, '1');
  } catch {
    // Not remembered: said again next time.
  }
  primeraVez.remove();
  $('PestanaDeUnaEnUna').focus();
});

// What the tests and the benchmark look at.
// The Clase's and the Laboratorio's objects once mounted; until then, listo() mounts them.
globalThis.lanzil = {
  pestanas,
  escala,
  paginaVer,
  paginaSV,
  motor,
  experimentos,
  clase: { listo: () => clase.carga().then((c) => c.listo()) },
  laboratorio: { listo: () => laboratorio.carga().then((l) => l.listo()) },
};

const carga = montaCarga({ linea: $('Cargando') });
motor.preparaMotor(carga.progreso).then(
  () => {
    try {
      trabajador = creaTrabajador(motor.moduloCompilado());
    } catch {
      trabajador = null; // no module workers: the page counts by itself
    }
    // A group's link, before the page is ready, so the first press finds the group's stretch.
    const enlace = esEnlaceDeGrupo()
      ? import('./bajo-demanda/grupo.js').then(({ abreEnlace }) =>
          abreEnlace({
            titulo: $('TituloGrupo'),
            aviso: $('AvisoEnlace'),
            pestanas,
            cuenta: $('ETiradasRealizar'),
            empezar: $('SBTirarSV'),
            laboratorio: {
              longitud: $('ELongitudLab'),
              separacion: $('ESeparacionLab'),
              agujas: $('SAgujasLab'),
              tirar: $('SBTirarLab'),
              listo: () => laboratorio.carga().then((l) => l.listo()),
            },
          }),
        )
      : Promise.resolve(null);
    return enlace
      .catch((error) => console.error(error))
      .finally(() => {
        globalThis.lanzil.listoEn = performance.now();
        document.documentElement.setAttribute('data-listo', '');
        carga.listo();
      });
  },
  (error) => {
    document.documentElement.setAttribute('data-error', String(error.message));
    avisaSinNucleo(error);
    carga.falla();
  },
);

// Offline: the site kept by a service worker once loaded.
registraServicio();
