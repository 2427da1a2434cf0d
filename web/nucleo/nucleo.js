// The experiment's core for the browser edition: loads the WebAssembly module
// (lanzil-nucleo.wasm, or lanzil-nucleo-simd.wasm where the engine has 128-bit
// SIMD; lanzil-nucleo-inicio*.wasm are the same without the Laboratorio's and
// the Clase's entry points) and calls its C interface (nucleo.h). This file
// alone handles the module's memory and the texts that cross the boundary;
// every figure and text of the experiment comes from the module, none is
// computed here.
//
// An ES module with no dependencies: the page's main thread, a Web Worker
// (`new Worker(url, { type: "module" })`) and node (`node:worker_threads`
// included) all import it the same way.
//
//   import { cargaNucleo } from "./nucleo.js";
//   const nucleo = await cargaNucleo();
//   let ver = { semilla: 0, tiradas: 0, cortes: 0 };    // Semilla at start-up
//   const { pagina, tirada } = nucleo.tiraVer(ver, 189, 184);  // "Tirar una vez"
//   ver = pagina;                                       // tirada.corta, .inicio, .fin
//   nucleo.textoEntero(ver.tiradas);                    // "1"
//   const sv = nucleo.tiraSV({ ...ver, tiradas: 0, cortes: 0 }, 1000000).pagina;
//   ver.semilla = sv.semilla;                           // one sequence for both pages
//   nucleo.textoEstimaPi(sv.tiradas, sv.cortes);        // " 3.14...E+0000"
//
// A worker gets the compiled module from the page rather than compiling it
// again: `postMessage(await compilaNucleo())`, then `cargaNucleo({ modulo })`.
//
// Generator states are whole numbers 0 to 2^32 - 1; counts are 32-bit signed, as
// on the desktop.

/** The error that the experiment raised, with the desktop's message. */
export class ErrorLanzil extends Error {
  constructor(mensaje) {
    super(mensaje);
    this.name = "ErrorLanzil";
  }
}

/** The ways of counting crossings (nucleo.h); all give the same figures. */
export const Caminos = Object.freeze({
  elegido: -1, // the fastest that the module has
  exacto: 0, // every throw in full
  escalar: 1, // the fast verdict in double
  simd: 2, // the fast verdict in 128-bit SIMD
});

// The smallest module with a SIMD instruction (i8x16.splat, i8x16.popcnt): an
// engine that validates it runs the SIMD build.
const PruebaSimd = new Uint8Array([
  0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253,
  15, 253, 98, 11,
]);

/** Whether this engine runs WebAssembly's 128-bit SIMD. */
export function haySimd() {
  return WebAssembly.validate(PruebaSimd);
}

// The smallest module with an exception tag: both modules need WebAssembly's
// own exceptions, which carry the experiment's errors to their handlers.
const PruebaExcepciones = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 13, 3, 1, 0, 0]);

/** Whether this engine runs WebAssembly's exceptions, which the core needs. */
export function hayExcepciones() {
  return WebAssembly.validate(PruebaExcepciones);
}

/**
 * The address of the module file beside this one: the SIMD build when `simd`
 * (by default, where the engine has SIMD), the scalar one otherwise; with
 * `inicio`, the start module, which lacks the Laboratorio's and the Clase's
 * entry points and is the smaller.
 */
export function urlNucleo({ simd = haySimd(), inicio = false } = {}) {
  if (inicio) return new URL(simd ? "lanzil-nucleo-inicio-simd.wasm" : "lanzil-nucleo-inicio.wasm", import.meta.url);
  return new URL(simd ? "lanzil-nucleo-simd.wasm" : "lanzil-nucleo.wasm", import.meta.url);
}

async function leeBytes(url) {
  if (url.protocol === "file:") {
    // node: its fetch takes no files.
    const { readFile } = await import("node:fs/promises");
    return readFile(url);
  }
  const respuesta = await fetch(url);
  if (!respuesta.ok) throw new Error(`No se pudo cargar ${url}: ${respuesta.status}`);
  return respuesta.arrayBuffer();
}

/**
 * Compiles the module: from `bytes` when given, else from `url` (by default
 * urlNucleo({ simd, inicio })). The result can be posted to workers.
 */
export async function compilaNucleo({ bytes, url, simd, inicio } = {}) {
  if (!hayExcepciones())
    throw new Error(
      "Este navegador no puede ejecutar el experimento: le faltan las excepciones de " +
        "WebAssembly (Chrome 95, Firefox 100, Safari 15.2 o posteriores)",
    );
  return WebAssembly.compile(bytes ?? (await leeBytes(url ?? urlNucleo({ simd, inicio }))));
}

/**
 * The core, ready: from a compiled `modulo` (compilaNucleo), or else compiled
 * from `bytes`, `url` or the file beside this one, as compilaNucleo does.
 */
export async function cargaNucleo({ modulo, bytes, url, simd, inicio } = {}) {
  const compilado = modulo ?? (await compilaNucleo({ bytes, url, simd, inicio }));
  const nucleo = new Nucleo();
  await nucleo._instancia(compilado);
  return nucleo;
}

// Arguments are checked before they cross: WebAssembly would quietly take any
// number modulo 2^32, and a fraction as its whole part. A refused one is an
// ErrorLanzil, as the core's own refusals are.
function entero(valor, minimo, maximo, nombre) {
  if (!Number.isInteger(valor) || valor < minimo || valor > maximo)
    throw new ErrorLanzil(`${nombre} fuera de medida: ${valor} no es un entero de ${minimo} a ${maximo}`);
  return valor;
}
// A typed array of the kind the core's rows and stretches are made of.
function vector(valor, Tipo, nombre) {
  if (!(valor instanceof Tipo)) throw new ErrorLanzil(`${nombre}: no es un ${Tipo.name}`);
  return valor;
}
const semillaValida = (s) => entero(s, 0, 0xffffffff, "semilla");
const MaximoEntero = 2147483647;
const MinimoEntero = -2147483648;

// Texts cross as the desktop's 8-bit Western (Latin-1) texts, one byte a
// character; a character beyond it becomes "?", as the desktop's count box
// hands its text over.
function aLatin1(texto) {
  const bytes = new Uint8Array(texto.length);
  for (let i = 0; i < texto.length; ++i) {
    const c = texto.charCodeAt(i);
    bytes[i] = c < 256 ? c : 0x3f;
  }
  return bytes;
}

export class Nucleo {
  #exports;
  #memoria;
  #bytes = new Uint8Array(0);
  #bloque = 0; // the wrapper's block in the module's memory, for arguments and results
  #largoBloque = 0;

  /** The way of counting that Caminos.elegido stands for: "simd" or "escalar". */
  camino;

  async _instancia(modulo) {
    const nucleo = this;
    const imports = {
      env: {
        // The module's memory grew: the views are made again on next use.
        emscripten_notify_memory_growth() {},
      },
      wasi_snapshot_preview1: {
        // An empty environment: no variable of the desktop's applies here.
        environ_sizes_get(cuantas, largo) {
          const v = new DataView(nucleo.#memoria.buffer);
          v.setUint32(cuantas, 0, true);
          v.setUint32(largo, 0, true);
          return 0;
        },
        environ_get() {
          return 0;
        },
        fd_write(fd, iov, iovcnt, escritos) {
          // Nothing of the core writes; a stray write goes to the console.
          const v = new DataView(nucleo.#memoria.buffer);
          let n = 0;
          for (let i = 0; i < iovcnt; ++i) {
            const p = v.getUint32(iov + 8 * i, true);
            const l = v.getUint32(iov + 8 * i + 4, true);
            console.warn(nucleo.#latin1(p, l));
            n += l;
          }
          v.setUint32(escritos, n, true);
          return 0;
        },
        proc_exit(codigo) {
          throw new Error(`El núcleo terminó (${codigo})`);
        },
      },
    };
    const instancia = await WebAssembly.instantiate(modulo, imports);
    this.#exports = instancia.exports;
    this.#memoria = instancia.exports.memory;
    this.#exports._initialize();
    this.camino = this.#exports.NucleoCaminoDeModulo() === Caminos.simd ? "simd" : "escalar";
  }

  // ---- Memory and texts across the boundary: here only. ----

  #u8() {
    if (this.#bytes.buffer !== this.#memoria.buffer) this.#bytes = new Uint8Array(this.#memoria.buffer);
    return this.#bytes;
  }

  #vista() {
    return new DataView(this.#memoria.buffer);
  }

  // The wrapper's block, at least `bytes` long; kept from call to call.
  #reserva(bytes) {
    if (bytes > this.#largoBloque) {
      if (this.#bloque) this.#exports.NucleoLibera(this.#bloque);
      this.#bloque = 0;
      this.#largoBloque = 0;
      const largo = Math.max(64, 2 ** Math.ceil(Math.log2(bytes)));
      const bloque = this.#exports.NucleoReserva(largo);
      if (!bloque) throw new Error("El núcleo no tiene memoria");
      this.#bloque = bloque;
      this.#largoBloque = largo;
    }
    return this.#bloque;
  }

  // Each byte the character of that code (TextDecoder's "latin1" is in truth
  // windows-1252, which differs from 0x80 to 0x9F).
  #latin1(p, largo) {
    const u8 = this.#u8();
    let s = "";
    for (let i = 0; i < largo; i += 8192)
      s += String.fromCharCode.apply(null, u8.subarray(p + i, p + Math.min(largo, i + 8192)));
    return s;
  }

  // The zero-ended text at p.
  #texto(p) {
    const u8 = this.#u8();
    let fin = p;
    while (u8[fin]) ++fin;
    return this.#latin1(p, fin - p);
  }

  // Raises the module's last error when status says it failed.
  #comprueba(estado) {
    if (estado) throw new ErrorLanzil(this.#texto(this.#exports.NucleoMensajeError()));
  }

  // A text result, or the module's error where it gave none.
  #resultadoTexto(p) {
    if (!p) this.#comprueba(1);
    return this.#texto(p);
  }

  // ---- The single-throw page ----

  /**
   * One throw of the single-throw page from the generator state `semilla`, on a
   * board `ancho` x `alto` pixels: `{ corta, inicio: { x, y }, fin: { x, y },
   * semilla }`, the last the state after its two draws.
   */
  cortaVer(semilla, ancho, alto) {
    const p = this.#reserva(24);
    this.#comprueba(
      this.#exports.NucleoCortaVer(
        semillaValida(semilla),
        entero(ancho, MinimoEntero, MaximoEntero, "ancho"),
        entero(alto, MinimoEntero, MaximoEntero, "alto"),
        p,
      ),
    );
    return this.#leeTirada(p);
  }

  // A page's state into the block at p, and back.
  #ponPagina(p, pagina) {
    const v = this.#vista();
    v.setUint32(p, semillaValida(pagina.semilla), true);
    v.setInt32(p + 4, entero(pagina.tiradas, MinimoEntero, MaximoEntero, "tiradas"), true);
    v.setInt32(p + 8, entero(pagina.cortes, MinimoEntero, MaximoEntero, "cortes"), true);
  }

  #leePagina(p) {
    const v = this.#vista();
    return {
      semilla: v.getUint32(p, true),
      tiradas: v.getInt32(p + 4, true),
      cortes: v.getInt32(p + 8, true),
    };
  }

  #leeTirada(p) {
    const v = this.#vista();
    return {
      corta: v.getInt32(p + 4, true) !== 0,
      inicio: { x: v.getInt32(p + 8, true), y: v.getInt32(p + 12, true) },
      fin: { x: v.getInt32(p + 16, true), y: v.getInt32(p + 20, true) },
      semilla: v.getUint32(p, true),
    };
  }

  /**
   * A press of "Tirar una vez" on a page's state `pagina` ({ semilla, tiradas,
   * cortes }): `{ pagina, tirada }`, the page's new state and the throw (as
   * cortaVer gives it), or `tirada` null and the page as it was at the throw
   * tally's top (2147483647), where the desktop's press does nothing.
   */
  tiraVer(pagina, ancho, alto) {
    const p = this.#reserva(48);
    this.#ponPagina(p, pagina);
    this.#comprueba(
      this.#exports.NucleoTiraVer(
        p,
        entero(ancho, MinimoEntero, MaximoEntero, "ancho"),
        entero(alto, MinimoEntero, MaximoEntero, "alto"),
        p + 16,
        p + 40,
      ),
    );
    const hecha = this.#vista().getInt32(p + 40, true) !== 0;
    return { pagina: this.#leePagina(p), tirada: hecha ? this.#leeTirada(p + 16) : null };
  }

  // ---- Counting: the batch page ----

  /** Whether the module has the way of counting `camino` (a value of Caminos). */
  hayCamino(camino) {
    return this.#exports.NucleoHayCamino(entero(camino, MinimoEntero, MaximoEntero, "camino")) !== 0;
  }

  /**
   * The crossings among the next `tiradas` throws (0 to 2147483647) from the
   * state `semilla`, with the batch page's verdict: `{ cortes, semilla,
   * completas }`, `semilla` the state after the last throw, `completas` the
   * throws that needed the full throw. A long run goes in pieces, each from the
   * state the last one left, so that a worker can stop between two.
   */
  cuentaCortes(semilla, tiradas, camino = Caminos.elegido) {
    const p = this.#reserva(16);
    this.#comprueba(
      this.#exports.NucleoCuentaCortes(
        semillaValida(semilla),
        entero(tiradas, MinimoEntero, MaximoEntero, "tiradas"),
        entero(camino, MinimoEntero, MaximoEntero, "camino"),
        p,
      ),
    );
    const v = this.#vista();
    return {
      cortes: v.getInt32(p + 4, true),
      semilla: v.getUint32(p, true),
      completas: v.getFloat64(p + 8, true),
    };
  }

  /**
   * Up to `tiradas` more throws of the batch page onto its state `pagina`, by
   * the fastest path: `{ pagina, hechas }`, fewer than asked only at the throw
   * tally's top. A run goes in pieces, the page handling its events between two.
   */
  tiraSV(pagina, tiradas) {
    const p = this.#reserva(16);
    this.#ponPagina(p, pagina);
    this.#comprueba(
      this.#exports.NucleoTiraSV(p, entero(tiradas, MinimoEntero, MaximoEntero, "tiradas"), p + 12),
    );
    return { pagina: this.#leePagina(p), hechas: this.#vista().getInt32(p + 12, true) };
  }

  /**
   * The count of a batch run from the count box's text, as "Empezar" reads it:
   * LeeEntero's value, or 1 where that fails or gives less than 1.
   */
  leeCuenta(texto) {
    const bytes = aLatin1(String(texto));
    const p = this.#reserva(bytes.length + 1);
    this.#u8().set(bytes, p);
    return this.#exports.NucleoLeeCuenta(p, bytes.length);
  }

  /**
   * Why `texto` reads as the count leeCuenta gives: a short line, empty where
   * the text is that count as the box shows it.
   */
  explicaCuenta(texto) {
    const bytes = aLatin1(String(texto));
    const p = this.#reserva(bytes.length + 1);
    this.#u8().set(bytes, p);
    return this.#resultadoTexto(this.#exports.NucleoExplicaCuenta(p, bytes.length));
  }

  /**
   * The notice of a tally at its top, as the window shows it: the batch page's,
   * its run having made `hechas` of the `pedidas` throws asked, or without
   * arguments the single-throw page's.
   */
  avisoTope(hechas, pedidas) {
    if (hechas === undefined) return this.#resultadoTexto(this.#exports.NucleoAvisoTopeVer());
    return this.#resultadoTexto(
      this.#exports.NucleoAvisoTopeSV(entero(hechas, 0, MaximoEntero, "hechas"), entero(pedidas, 1, MaximoEntero, "pedidas")),
    );
  }

  // ---- The generator ----

  /**
   * The state `pasos` draws after `semilla` (two draws a throw; `pasos` a whole
   * number up to 2^53): the start of a worker's stretch of a run.
   */
  saltaSemilla(semilla, pasos) {
    const p = this.#reserva(4);
    this.#comprueba(
      this.#exports.NucleoSaltaSemilla(
        semillaValida(semilla),
        entero(pasos, 0, Number.MAX_SAFE_INTEGER, "pasos"),
        p,
      ),
    );
    return this.#vista().getUint32(p, true);
  }

  // ---- Figures and texts ----

  /** EstimaPi for the tallies, as held (exact in a number); 0 < cortes <= tiradas. */
  estimaPi(tiradas, cortes) {
    const p = this.#reserva(8);
    this.#comprueba(
      this.#exports.NucleoEstimaPi(
        entero(tiradas, MinimoEntero, MaximoEntero, "tiradas"),
        entero(cortes, MinimoEntero, MaximoEntero, "cortes"),
        p,
      ),
    );
    return this.#vista().getFloat64(p, true);
  }

  /** The estimate box's text for the tallies: " 3.14059008546974E+0000". */
  textoEstimaPi(tiradas, cortes) {
    return this.#resultadoTexto(
      this.#exports.NucleoTextoEstimaPi(
        entero(tiradas, MinimoEntero, MaximoEntero, "tiradas"),
        entero(cortes, MinimoEntero, MaximoEntero, "cortes"),
      ),
    );
  }

  /** TextoEntero: the count boxes' text. */
  textoEntero(n) {
    return this.#texto(this.#exports.NucleoTextoEntero(entero(n, MinimoEntero, MaximoEntero, "n")));
  }

  /**
   * LeeEntero of the count box's text: its value, or an ErrorLanzil with the
   * desktop's message ("'12x' is not a valid integer value").
   */
  leeEntero(texto) {
    const bytes = aLatin1(String(texto));
    const p = this.#reserva(bytes.length + 4);
    this.#u8().set(bytes, p + 4);
    this.#comprueba(this.#exports.NucleoLeeEntero(p + 4, bytes.length, p));
    return this.#vista().getInt32(p, true);
  }

  // ---- The class (nucleo_clase.h) ----
  // Texts cross in UTF-8; several come back as JSON documents of the core's texts.

  #compruebaClase(estado) {
    if (estado) throw new ErrorLanzil(this.#utf8(this.#exports.NucleoClaseMensaje()));
  }

  #textoClase(p) {
    if (!p) this.#compruebaClase(1);
    return this.#utf8(p);
  }

  // Texts laid one after another in the block from byte `desde`: their places and
  // lengths, -1 for a null one (a text absent).
  #ponTextos(textos, desde) {
    const bytes = textos.map((t) => codificadorUtf8.encode(String(t ?? "")));
    const p = this.#reserva(desde + bytes.reduce((s, b) => s + b.length, 0) + 1);
    let q = p + desde;
    const sitios = [];
    for (const [i, b] of bytes.entries()) {
      this.#u8().set(b, q);
      sitios.push(q, textos[i] == null ? -1 : b.length);
      q += b.length;
    }
    return { p, sitios };
  }

  /**
   * The Clase page's boxes "Número de grupos" (1 to 100), "Tiradas por grupo" and
   * the laboratory's two: `{ grupos, tiradas, longitud, separacion }`, or an
   * ErrorLanzil with the sentence that refuses them.
   */
  leeClase(textoGrupos, textoTiradas, textoLongitud = '', textoSeparacion = '') {
    const { sitios } = this.#ponTextos([textoGrupos, textoTiradas, textoLongitud, textoSeparacion], 0);
    return JSON.parse(this.#textoClase(this.#exports.NucleoLeeClase(...sitios)));
  }

  /**
   * A group's link read back from its parameters' texts (each a string, or null
   * when the address lacks it): `{ grupo, grupos, tiradas, desde, semilla,
   * titulo, longitud, separacion }`, or an ErrorLanzil with the notice the page
   * shows instead.
   */
  leeEnlaceGrupo(textoGrupo, textoGrupos, textoTiradas, textoLongitud, textoSeparacion) {
    const { sitios } = this.#ponTextos([textoGrupo ?? '', textoGrupos ?? '', textoTiradas ?? '', textoLongitud, textoSeparacion], 0);
    return JSON.parse(this.#textoClase(this.#exports.NucleoLeeEnlaceGrupo(...sitios)));
  }

  /** A pooling table of `grupos` empty rows (1 to 100), with the laboratory's needle where given; freed with libera(). */
  clase(grupos, { longitud, separacion } = {}) {
    const { sitios } = this.#ponTextos([longitud, separacion], 0);
    const c = this.#exports.NucleoClaseNueva(entero(grupos, 1, 100, 'grupos'), ...sitios);
    if (!c) this.#compruebaClase(1);
    const nucleo = this;
    const x = this.#exports;
    let vivo = c;
    const propio = () => {
      if (!vivo) throw new Error('Clase ya liberada');
      return vivo;
    };
    const grupo = (g) => entero(g, 1, x.NucleoClaseGrupos(propio()), 'grupo');
    return {
      /** The number of groups (rows). */
      grupos: () => x.NucleoClaseGrupos(propio()),
      /** A row from the teacher's texts (lines crossed for a long needle); all blank empties it. */
      ponFila(g, textoTiradas, textoCortes, textoLineas = '') {
        const n = grupo(g);
        const { sitios } = nucleo.#ponTextos([textoTiradas, textoCortes, textoLineas], 0);
        nucleo.#compruebaClase(x.NucleoClasePonFila(vivo, n, ...sitios));
      },
      /**
       * Group g's row counted on its stretch of `tiradas` throws, up to `cuantas` a
       * call (all of them by default), each call going on where the last stopped:
       * the throws of the stretch counted so far; the row is in once they are all.
       */
      simulaGrupo(g, tiradas, cuantas = MaximoEntero) {
        const n = grupo(g);
        const p = nucleo.#reserva(4);
        nucleo.#compruebaClase(
          x.NucleoClaseSimulaGrupo(
            vivo,
            n,
            entero(tiradas, 1, MaximoEntero, 'tiradas'),
            entero(cuantas, 1, MaximoEntero, 'cuantas'),
            p,
          ),
        );
        return nucleo.#vista().getInt32(p, true);
      },
      /** The table's texts (nucleo_clase.h). */
      tabla: () => JSON.parse(nucleo.#textoClase(x.NucleoClaseTabla(propio()))),
      /** The forest plot as an SVG document `ancho` pixels wide (320 to 4096). */
      svg: (ancho) => nucleo.#textoClase(x.NucleoClaseSvg(propio(), entero(ancho, 320, 4096, 'ancho'))),
      /** Its height at that width. */
      altoSvg(ancho) {
        const alto = x.NucleoClaseAltoSvg(propio(), entero(ancho, 320, 4096, 'ancho'));
        if (!alto) nucleo.#compruebaClase(1);
        return alto;
      },
      /** The table as a spreadsheet file: its bytes, UTF-8 with the byte order mark first. */
      csv() {
        const p = x.NucleoClaseCsv(propio());
        if (!p) nucleo.#compruebaClase(1);
        const u8 = nucleo.#u8();
        let fin = p;
        while (u8[fin]) ++fin;
        return u8.slice(p, fin);
      },
      /**
       * A file read into the table, as its bytes (a Uint8Array) or a text; refused,
       * an ErrorLanzil and the table as it was.
       */
      leeCsv(contenido) {
        const bytes = contenido instanceof Uint8Array ? contenido : codificadorUtf8.encode(String(contenido));
        const p = nucleo.#reserva(bytes.length + 1);
        nucleo.#u8().set(bytes, p);
        nucleo.#compruebaClase(x.NucleoClaseLeeCsv(propio(), p, bytes.length));
      },
      /** "¿Cuándo parar?" with this class's needle. */
      parada: (tiradas) => nucleo.parada(tiradas, propio()),
      libera() {
        if (vivo) x.NucleoClaseLibera(vivo);
        vivo = 0;
      },
    };
  }

  /**
   * "¿Cuándo parar?" through the first `tiradas` throws from start-up (1 to
   * 2147483647), a piece at a time: avanza(n) looks through up to n more and gives
   * `{ vistas, acabada }`; once acabada, resultado() gives `{ mejorTiradas,
   * mejorCortes, mejorLineas, tiradas, cortes, lineas, completas, texto }`. Freed
   * with libera(). The seed's needle, without a class.
   */
  parada(tiradas, clase = 0) {
    const b = this.#exports.NucleoParadaNueva(entero(tiradas, 1, MaximoEntero, 'tiradas'), clase);
    if (!b) this.#compruebaClase(1);
    const nucleo = this;
    const x = this.#exports;
    let vivo = b;
    const propio = () => {
      if (!vivo) throw new Error('Búsqueda ya liberada');
      return vivo;
    };
    return {
      avanza(cuantas) {
        const p = nucleo.#reserva(16);
        nucleo.#compruebaClase(x.NucleoParadaAvanza(propio(), entero(cuantas, 1, MaximoEntero, 'cuantas'), p));
        const v = nucleo.#vista();
        return { vistas: v.getFloat64(p, true), acabada: v.getFloat64(p + 8, true) === 1 };
      },
      resultado: () => JSON.parse(nucleo.#textoClase(x.NucleoParadaResultado(propio()))),
      libera() {
        if (vivo) x.NucleoParadaLibera(vivo);
        vivo = 0;
      },
    };
  }

  // ---- Repeated experiments (nucleo_experimentos.h) ----
  // Their texts cross in UTF-8: the summary has π, √ and −.

  #utf8(p) {
    const u8 = this.#u8();
    let fin = p;
    while (u8[fin]) ++fin;
    return decodificadorUtf8.decode(u8.subarray(p, fin));
  }

  #compruebaExperimentos(estado) {
    if (estado) throw new ErrorLanzil(this.#utf8(this.#exports.NucleoExperimentosMensaje()));
  }

  #textoExperimentos(p) {
    if (!p) this.#compruebaExperimentos(1);
    return this.#utf8(p);
  }

  /**
   * The "Experimentos" page's two boxes read with lanzil-lote's limits:
   * `{ tiradas, experimentos }`, or an ErrorLanzil with lanzil-lote's sentence
   * ("El número de tiradas debe estar entre 1 y 2147483647: «0»").
   */
  leeExperimentos(textoTiradas, textoExperimentos) {
    const a = codificadorUtf8.encode(String(textoTiradas));
    const b = codificadorUtf8.encode(String(textoExperimentos));
    const p = this.#reserva(8 + a.length + b.length);
    this.#u8().set(a, p + 8);
    this.#u8().set(b, p + 8 + a.length);
    this.#compruebaExperimentos(
      this.#exports.NucleoLeeExperimentos(p + 8, a.length, p + 8 + a.length, b.length, p),
    );
    const v = this.#vista();
    return { tiradas: v.getInt32(p, true), experimentos: v.getInt32(p + 4, true) };
  }

  /**
   * Runs every counting loop of the pages for a moment (some 2^18 throws in
   * all), so that an engine that starts a module with quickly compiled code,
   * and optimises a function only once it has run a while, has the optimised
   * code before the first real count. A worker calls it when it starts. It
   * changes nothing: no page's state takes part.
   */
  calienta() {
    for (let k = 0; k < 4; ++k) {
      this.cuentaCortes(0, 1 << 15);
      for (const [n, b] of [
        [1, 1 << 14],
        [16, 1 << 10],
      ]) {
        const e = this.experimentos(n, b);
        e.cuenta(0, b);
        e.libera();
      }
    }
  }

  /**
   * A set of `experimentos` experiments of `tiradas` throws each, from start-up:
   * an Experimentos, to be freed with libera().
   */
  experimentos(tiradas, experimentos) {
    entero(tiradas, 1, MaximoEntero, "tiradas");
    entero(experimentos, 1, MaximoEntero, "experimentos");
    const e = this.#exports.NucleoExperimentosNuevos(tiradas, experimentos);
    if (!e) this.#compruebaExperimentos(1);
    const nucleo = this;
    const x = this.#exports;
    let vivo = e;
    const propio = () => {
      if (!vivo) throw new Error("Experimentos ya liberados");
      return vivo;
    };
    return {
      tiradas,
      experimentos,
      /** A worker's share: the `cuantos` experiments after the first `primero`. */
      cuenta(primero, cuantos) {
        entero(cuantos, MinimoEntero, MaximoEntero, "cuantos");
        nucleo.#compruebaExperimentos(x.NucleoCuentaExperimentos(propio(), primero, cuantos));
      },
      /** The crossings counted so far, as rows `{ cortes, veces }`; the set keeps none. */
      sacaFilas() {
        const filas = x.NucleoFilasExperimentos(propio());
        const p = nucleo.#reserva(12 * filas + 8);
        nucleo.#compruebaExperimentos(x.NucleoSacaFilasExperimentos(vivo, p + 8 * filas, p, filas));
        const u8 = nucleo.#u8();
        return {
          veces: new Float64Array(u8.slice(p, p + 8 * filas).buffer),
          cortes: new Int32Array(u8.slice(p + 8 * filas, p + 12 * filas).buffer),
        };
      },
      /** Rows that a worker's sacaFilas() gave, into the page's set. */
      anotaFilas({ cortes, veces }) {
        vector(cortes, Int32Array, "cortes");
        vector(veces, Float64Array, "veces");
        if (cortes.length !== veces.length) throw new ErrorLanzil("Filas de largos distintos");
        const filas = cortes.length;
        const p = nucleo.#reserva(12 * filas + 8);
        const u8 = nucleo.#u8();
        u8.set(new Uint8Array(veces.buffer, veces.byteOffset, 8 * filas), p);
        u8.set(new Uint8Array(cortes.buffer, cortes.byteOffset, 4 * filas), p + 8 * filas);
        nucleo.#compruebaExperimentos(x.NucleoAnotaFilasExperimentos(propio(), p + 8 * filas, p, filas));
      },
      /**
       * One experiment's run, the throws `desde` + 1 to `hasta`: `{ cortesEnHitos,
       * total }`, the crossings within the stretch up to each count of the curve
       * that falls in it, and all of them.
       */
      cuentaTramo(desde, hasta) {
        const n = x.NucleoHitosDelTramo(propio(), desde, hasta);
        const p = nucleo.#reserva(4 * n + 8);
        nucleo.#compruebaExperimentos(x.NucleoCuentaTramo(vivo, desde, hasta, p + 8, p));
        const u8 = nucleo.#u8();
        return {
          cortesEnHitos: new Int32Array(u8.slice(p + 8, p + 8 + 4 * n).buffer),
          total: nucleo.#vista().getInt32(p, true),
        };
      },
      /** A stretch that cuentaTramo() gave, into the page's set. */
      anotaTramo(desde, hasta, { cortesEnHitos, total }) {
        vector(cortesEnHitos, Int32Array, "cortesEnHitos");
        entero(total, MinimoEntero, MaximoEntero, "total");
        // Exactly the curve's counts that fall in the stretch, as cuentaTramo gives them.
        const n = cortesEnHitos.length;
        if (n !== x.NucleoHitosDelTramo(propio(), desde, hasta))
          throw new ErrorLanzil(`Tramo de ${desde} a ${hasta} con ${n} cuentas que no son las suyas`);
        const p = nucleo.#reserva(4 * n + 8);
        nucleo.#u8().set(new Uint8Array(cortesEnHitos.buffer, cortesEnHitos.byteOffset, 4 * n), p);
        nucleo.#compruebaExperimentos(x.NucleoAnotaTramo(propio(), desde, hasta, p, total));
      },
      /** A long experiment's stretch: the crossings among its throws `desde` + 1 to `hasta`. */
      cuentaTrozo(experimento, desde, hasta) {
        const p = nucleo.#reserva(4);
        nucleo.#compruebaExperimentos(x.NucleoCuentaTrozo(propio(), experimento, desde, hasta, p));
        return nucleo.#vista().getInt32(p, true);
      },
      /** A stretch that cuentaTrozo() gave, into the page's set. */
      anotaTrozo(experimento, desde, hasta, cortes) {
        entero(cortes, MinimoEntero, MaximoEntero, "cortes");
        nucleo.#compruebaExperimentos(x.NucleoAnotaTrozo(propio(), experimento, desde, hasta, cortes));
      },
      /** With every experiment in: the lines of lanzil-lote N --bloques B. */
      texto() {
        return nucleo.#textoExperimentos(x.NucleoTextoExperimentos(propio()));
      },
      /**
       * The picture as an SVG document `ancho` pixels wide (320 to 4096): the
       * histogram, or with one experiment the convergence curve.
       */
      svg(ancho) {
        return nucleo.#textoExperimentos(x.NucleoSvgExperimentos(propio(), entero(ancho, MinimoEntero, MaximoEntero, "ancho")));
      },
      /** The picture's height at that width. */
      altoSvg(ancho) {
        const alto = x.NucleoAltoSvgExperimentos(propio(), entero(ancho, MinimoEntero, MaximoEntero, "ancho"));
        if (!alto) nucleo.#compruebaExperimentos(1);
        return alto;
      },
      libera() {
        if (vivo) x.NucleoExperimentosLibera(vivo);
        vivo = 0;
      },
    };
  }

  // ---- The laboratory (nucleo_laboratorio.h) ----
  // Its texts cross in UTF-8, as the experiments' do.

  #compruebaLaboratorio(estado) {
    if (estado) throw new ErrorLanzil(this.#utf8(this.#exports.NucleoLaboratorioMensaje()));
  }

  /**
   * A laboratory: L = D = 1 and nothing thrown, to be freed with libera(). It
   * takes its throws from the generator state handed to each press, so that the
   * page's one generator serves it as it serves the other pages.
   */
  laboratorio() {
    const e = this.#exports.NucleoLaboratorioNuevo();
    if (!e) this.#compruebaLaboratorio(1);
    const nucleo = this;
    const x = this.#exports;
    let vivo = e;
    const propio = () => {
      if (!vivo) throw new Error("Laboratorio ya liberado");
      return vivo;
    };
    const texto = (p) => {
      if (!p) nucleo.#compruebaLaboratorio(1);
      return nucleo.#utf8(p);
    };
    const medida = (lado, nombre) => entero(lado, 16, 8192, nombre);
    const escalaValida = (escala) => {
      if (typeof escala !== "number" || !(escala >= 0.25 && escala <= 8))
        throw new ErrorLanzil(`escala fuera de medida: ${escala} no es un número de 0.25 a 8`);
      return escala;
    };
    const cual = (que) => {
      const c = { suelo: 0, espacio: 1 }[que];
      if (c === undefined) throw new ErrorLanzil(`dibujo fuera de medida: ${que} no es "suelo" ni "espacio"`);
      return c;
    };
    // The flat layers of n numbers that the core left, with their texts.
    const plano = (n) => {
      if (n < 0) nucleo.#compruebaLaboratorio(1);
      const p = x.NucleoLaboratorioPlano(vivo);
      const capas = new Float32Array(nucleo.#memoria.buffer, p, n).slice();
      const rotulos = nucleo.#utf8(x.NucleoLaboratorioRotulos(vivo)).split("\n");
      rotulos.pop();
      return { plano: capas, rotulos };
    };
    return {
      /**
       * Reads the two boxes ("Longitud de la aguja", "Separación entre líneas"):
       * `{ borradas }`, true when the pair changed and the figures were cleared;
       * or an ErrorLanzil with the sentence that names the refused box.
       */
      medidas(textoLongitud, textoSeparacion) {
        const a = codificadorUtf8.encode(String(textoLongitud));
        const b = codificadorUtf8.encode(String(textoSeparacion));
        const p = nucleo.#reserva(8 + a.length + b.length);
        nucleo.#u8().set(a, p + 8);
        nucleo.#u8().set(b, p + 8 + a.length);
        nucleo.#compruebaLaboratorio(
          x.NucleoLaboratorioMedidas(propio(), p + 8, a.length, p + 8 + a.length, b.length, p),
        );
        return { borradas: nucleo.#vista().getInt32(p, true) !== 0 };
      },
      /** "Poner a 0": the tallies and the kept throws cleared; the pair stays. */
      ponACero() {
        x.NucleoLaboratorioPonACero(propio());
      },
      /**
       * A press of `tiradas` throws (0 to 2147483647) from the generator state
       * `semilla`: `{ hechas, semilla }`, fewer only at the tally's top, and the
       * state after the last. With `guarda` (by default) the last 100000 are kept
       * for the pictures and the CSV; without it all are only counted.
       */
      tira(semilla, tiradas, { guarda = true } = {}) {
        const p = nucleo.#reserva(8);
        nucleo.#compruebaLaboratorio(
          x.NucleoLaboratorioTira(
            propio(),
            semillaValida(semilla),
            entero(tiradas, 0, MaximoEntero, "tiradas"),
            guarda ? 1 : 0,
            p,
            p + 4,
          ),
        );
        const v = nucleo.#vista();
        return { hechas: v.getInt32(p, true), semilla: v.getUint32(p + 4, true) };
      },
      /**
       * The tallies: `{ tiradas, cortes, lineas, vistas, primera }`, vistas the
       * throws shown in the pictures and primera the number of the first of them.
       */
      recuento() {
        const p = nucleo.#reserva(40);
        x.NucleoLaboratorioRecuento(propio(), p);
        const v = nucleo.#vista();
        return {
          tiradas: v.getFloat64(p, true),
          cortes: v.getFloat64(p + 8, true),
          lineas: v.getFloat64(p + 16, true),
          vistas: v.getFloat64(p + 24, true),
          primera: v.getFloat64(p + 32, true),
        };
      },
      /**
       * The page's texts: `{ tiradas, cortes, lineas, estima, proporcion,
       * probabilidad, banda, anuncio, suelo, espacio }`, the last two the
       * pictures' descriptions.
       */
      textos() {
        const t = texto(x.NucleoLaboratorioTextos(propio())).split("\n");
        const nombres = ["tiradas", "cortes", "lineas", "estima", "proporcion", "probabilidad", "banda", "anuncio", "suelo", "espacio"];
        return Object.fromEntries(nombres.map((n, i) => [n, t[i]]));
      },
      /** Kept throw `i` from the oldest: `{ numero, y, grados, alcance, lineas }`. */
      aguja(i) {
        const p = nucleo.#reserva(40);
        nucleo.#compruebaLaboratorio(x.NucleoLaboratorioAguja(propio(), entero(i, 0, MaximoEntero, "i"), p));
        const v = nucleo.#vista();
        const [numero, y, grados, alcance, lineas] = [0, 1, 2, 3, 4].map((k) => v.getFloat64(p + 8 * k, true));
        return { numero, y, grados, alcance, lineas };
      },
      /**
       * A picture laid out for a canvas `ancho` x `alto` pixels, `escala` pixels
       * to a CSS pixel: `que` "suelo" or "espacio", `parte` which of its layers
       * ("todo"; "fondo", the ground with the throws before the last press;
       * "ultima", the last press alone; "anterior", the press before it alone).
       * `{ plano, rotulos }`: the flat layers (a Float32Array, lienzo_plano.h) and their
       * texts, which a canvas copies onto itself.
       */
      capas(que, ancho, alto, escala, parte = "todo") {
        const trozo = { todo: 0, fondo: 1, ultima: 2, anterior: 3 }[parte];
        if (trozo === undefined) throw new ErrorLanzil(`parte fuera de medida: ${parte} no es una parte del dibujo`);
        const n = x.NucleoLaboratorioCapas(
          propio(),
          cual(que),
          trozo,
          medida(ancho, "ancho"),
          medida(alto, "alto"),
          escalaValida(escala),
        );
        return plano(n);
      },
      /**
       * Picture `que` ("suelo" or "espacio") as pixels, `ancho` x `alto` at `escala`,
       * brought up to date drawing at most `tope` throws onto its ground (0: all):
       * null while it is not whole yet (call again), else `{ pixeles, ancho, alto,
       * zona, entera }`, pixeles its RGBA (a view of the core's memory, good until
       * the next call), zona [x0, y0, x1, y1] what changed, entera when it was drawn
       * again whole, its texts (letras) to be written over it again.
       */
      pinta(que, ancho, alto, escala, tope = 0) {
        const p = nucleo.#reserva(28);
        const c = cual(que);
        const hecho = x.NucleoLaboratorioPinta(
          propio(),
          c,
          medida(ancho, "ancho"),
          medida(alto, "alto"),
          escalaValida(escala),
          entero(tope, 0, MaximoEntero, "tope"),
          p,
        );
        if (hecho < 0) nucleo.#compruebaLaboratorio(1);
        if (!hecho) return null;
        const v = nucleo.#vista();
        const [x0, y0, x1, y1, entera, w, h] = [0, 1, 2, 3, 4, 5, 6].map((k) => v.getInt32(p + 4 * k, true));
        const pixeles = new Uint8ClampedArray(nucleo.#memoria.buffer, x.NucleoLaboratorioPixeles(vivo, c), w * h * 4);
        return { pixeles, ancho: w, alto: h, zona: [x0, y0, x1, y1], entera: entera !== 0 };
      },
      /** The texts of picture `que` to write over its pixels, as capas() gives them. */
      letras(que) {
        const n = x.NucleoLaboratorioLetras(propio(), cual(que));
        return plano(n);
      },
      /** The sample space's height for a width and a scale. */
      altoEspacio(ancho, escala) {
        return x.NucleoLaboratorioAltoEspacio(medida(ancho, "ancho"), escalaValida(escala));
      },
      /** Both pictures side by side, the floor `lado` pixels square: `{ svg, ancho, alto }`. */
      svg(lado) {
        const p = nucleo.#reserva(8);
        const svg = texto(x.NucleoLaboratorioSvg(propio(), entero(lado, 200, 4096, "lado"), p));
        const v = nucleo.#vista();
        return { svg, ancho: v.getInt32(p, true), alto: v.getInt32(p + 4, true) };
      },
      /** The kept throws as CSV, in UTF-8 with its byte-order mark. */
      csv() {
        const p = x.NucleoLaboratorioCsv(propio());
        if (!p) nucleo.#compruebaLaboratorio(1);
        const u8 = nucleo.#u8();
        let fin = p;
        while (u8[fin]) ++fin;
        return decodificadorConMarca.decode(u8.subarray(p, fin));
      },
      libera() {
        if (vivo) x.NucleoLaboratorioLibera(vivo);
        vivo = 0;
      },
    };
  }
}

const codificadorUtf8 = new TextEncoder();
const decodificadorUtf8 = new TextDecoder();
// The CSV keeps its byte-order mark, which a spreadsheet looks for.
const decodificadorConMarca = new TextDecoder("utf-8", { ignoreBOM: true });
