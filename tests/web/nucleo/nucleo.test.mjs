// The browser core through nucleo.js, in node's test runner, over each module
// built: the single-throw page's first throws, the crossings of every counting
// path, stretches counted from skipped-ahead states, the texts and LeeEntero,
// and what the wrapper refuses.
//
//   LANZIL_NUCLEO=<folder with nucleo.js and its .wasm>
//   LANZIL_NUCLEO_ESCALAR=<folder with lanzil-nucleo.wasm>   (optional)
//   node --test tests/web/nucleo/nucleo.test.mjs
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";
import { pathToFileURL } from "node:url";

const carpeta = process.env.LANZIL_NUCLEO;
assert.ok(carpeta, "LANZIL_NUCLEO names the folder of the built core");
const { cargaNucleo, compilaNucleo, urlNucleo, Caminos, ErrorLanzil, haySimd, hayExcepciones } = await import(
  pathToFileURL(join(carpeta, "nucleo.js"))
);

// Each module that is there, by its file.
const modulos = [];
for (const [nombre, dir] of [
  ["lanzil-nucleo-simd.wasm", carpeta],
  ["lanzil-nucleo.wasm", carpeta],
  ["lanzil-nucleo.wasm", process.env.LANZIL_NUCLEO_ESCALAR],
]) {
  const ruta = dir && join(dir, nombre);
  if (ruta && existsSync(ruta) && !modulos.some((m) => m.nombre === nombre))
    modulos.push({ nombre, url: pathToFileURL(ruta) });
}
assert.ok(modulos.length > 0, `no module in ${carpeta}`);

// The board of the design, 189 x 184 pixels, and the first ten presses of
// "Tirar una vez" after start-up: the boxes' texts ("" for a box still empty)
// and the needle's end points, as the desktop shows them.
const Ancho = 189;
const Alto = 184;
const DiezPrimeras = [
  ["1", "", "NO", "", [94, 60], [156, 72]],
  ["2", "1", "SI", " 4.00000000000000E+0000", [94, 115], [112, 176]],
  ["3", "2", "SI", " 3.00000000000000E+0000", [94, 77], [64, 21]],
  ["4", "3", "SI", " 2.66666666666788E+0000", [94, 80], [127, 134]],
  ["5", "3", "NO", " 3.33333333333212E+0000", [94, 83], [37, 111]],
  ["6", "3", "NO", " 4.00000000000000E+0000", [94, 65], [31, 75]],
  ["7", "4", "SI", " 3.50000000000000E+0000", [94, 64], [128, 11]],
  ["8", "5", "SI", " 3.20000000000073E+0000", [94, 63], [77, 124]],
  ["9", "6", "SI", " 3.00000000000000E+0000", [94, 118], [51, 165]],
  ["10", "7", "SI", " 2.85714285714130E+0000", [94, 109], [64, 165]],
];

// The crossings after n throws from start-up.
const CortesDesdeElInicio = [
  [10, 7],
  [20, 15],
  [50, 33],
  [100, 67],
  [1000, 651],
  [10000, 6266],
  [100000, 63727],
  [1000000, 636823],
];

// The generator's step, for the states the tests expect: s * 134775813 + 1.
const siguiente = (s) => (Math.imul(s, 134775813) + 1) >>> 0;

test("the module is chosen by what the engine validates", async (t) => {
  assert.equal(haySimd(), true, "node has had WebAssembly SIMD since 16.4");
  assert.equal(hayExcepciones(), true, "and WebAssembly's exceptions since 17");
  assert.match(urlNucleo().pathname, /lanzil-nucleo-simd\.wasm$/);
  const nucleo = await cargaNucleo({ url: modulos[0].url });
  assert.equal(nucleo.camino, modulos[0].nombre.includes("simd") ? "simd" : "escalar");
  // An engine without one or the other, as older ones are: each probe is a
  // module that uses just that feature.
  const valida = WebAssembly.validate;
  const sin = (rasgo) => (bytes) => (rasgo(bytes) ? false : valida(bytes));
  const conSimd = (b) => b.includes(253);
  const conExcepciones = (b) => b[14] === 13;
  t.after(() => (WebAssembly.validate = valida));
  WebAssembly.validate = sin(conSimd);
  assert.equal(haySimd(), false);
  assert.match(urlNucleo().pathname, /\/lanzil-nucleo\.wasm$/);
  WebAssembly.validate = sin(conExcepciones);
  assert.equal(haySimd(), true);
  await assert.rejects(compilaNucleo({ url: modulos[0].url }), /le faltan las excepciones de WebAssembly/);
});

// One compiled module each, instantiated afresh where a test needs its own.
for (const modulo of modulos) {
  modulo.compilado = await compilaNucleo({ url: modulo.url });
  modulo.nucleo = await cargaNucleo({ modulo: modulo.compilado });
}

for (const { nombre, compilado, nucleo } of modulos) {
  describe(nombre, () => {
    const simd = nombre.includes("simd");

    test("the first ten throws of the single-throw page", () => {
      let semilla = 0;
      let tiradas = 0;
      let cortes = 0;
      for (const [textoTiradas, textoCortes, veredicto, pi, inicio, fin] of DiezPrimeras) {
        const t = nucleo.cortaVer(semilla, Ancho, Alto);
        assert.equal(t.semilla, siguiente(siguiente(semilla)), "two draws a throw");
        semilla = t.semilla;
        tiradas += 1;
        if (t.corta) cortes += 1;
        const caso = `throw ${textoTiradas}`;
        assert.equal(nucleo.textoEntero(tiradas), textoTiradas, caso);
        assert.equal(cortes > 0 ? nucleo.textoEntero(cortes) : "", textoCortes, caso);
        assert.equal(t.corta ? "SI" : "NO", veredicto, caso);
        assert.equal(cortes > 0 ? nucleo.textoEstimaPi(tiradas, cortes) : "", pi, caso);
        assert.deepEqual([t.inicio.x, t.inicio.y], inicio, caso);
        assert.deepEqual([t.fin.x, t.fin.y], fin, caso);
      }
    });

    test("warming the loops up changes nothing that a page counts", async () => {
      const propio = await cargaNucleo({ modulo: compilado });
      propio.calienta();
      assert.equal(propio.cuentaCortes(0, 1000).cortes, 651);
      const e = propio.experimentos(1, 3);
      e.cuenta(0, 3);
      assert.deepEqual([...e.sacaFilas().cortes], [0, 1]);
      e.libera();
    });

    test("the presses of Tirar una vez on the page's tallies", () => {
      let pagina = { semilla: 0, tiradas: 0, cortes: 0 };
      for (const [textoTiradas, textoCortes, veredicto, , inicio, fin] of DiezPrimeras) {
        const { pagina: nueva, tirada } = nucleo.tiraVer(pagina, Ancho, Alto);
        pagina = nueva;
        assert.equal(nucleo.textoEntero(pagina.tiradas), textoTiradas);
        assert.equal(pagina.cortes > 0 ? nucleo.textoEntero(pagina.cortes) : "", textoCortes);
        assert.equal(tirada.corta ? "SI" : "NO", veredicto);
        assert.deepEqual([tirada.inicio.x, tirada.inicio.y, tirada.fin.x, tirada.fin.y], [...inicio, ...fin]);
        assert.equal(pagina.semilla, tirada.semilla);
      }
      // At the tally's top the press makes no throw and changes nothing.
      const tope = { semilla: 99, tiradas: 2147483647, cortes: 5 };
      assert.deepEqual(nucleo.tiraVer(tope, Ancho, Alto), { pagina: tope, tirada: null });
      const casi = nucleo.tiraVer({ ...tope, tiradas: 2147483646 }, Ancho, Alto);
      assert.equal(casi.pagina.tiradas, 2147483647);
      assert.notEqual(casi.tirada, null);
    });

    test("a batch run on the page's tallies, in pieces and at the top", () => {
      let pagina = { semilla: 0, tiradas: 0, cortes: 0 };
      for (const trozo of [1, 9, 90, 900]) pagina = nucleo.tiraSV(pagina, trozo).pagina;
      assert.deepEqual(pagina, { semilla: nucleo.saltaSemilla(0, 2000), tiradas: 1000, cortes: 651 });
      assert.equal(nucleo.textoEstimaPi(pagina.tiradas, pagina.cortes), " 3.07219662058196E+0000");
      // Seven throws left before the top: seven made, the state seven throws on.
      const cerca = { semilla: 123, tiradas: 2147483640, cortes: 100 };
      const r = nucleo.tiraSV(cerca, 1000);
      assert.equal(r.hechas, 7);
      assert.equal(r.pagina.tiradas, 2147483647);
      assert.equal(r.pagina.semilla, nucleo.saltaSemilla(123, 14));
      assert.equal(r.pagina.cortes - 100, nucleo.cuentaCortes(123, 7).cortes);
      assert.deepEqual(nucleo.tiraSV(r.pagina, 5), { pagina: r.pagina, hechas: 0 });
      // Tallies no page can hold are refused, the page left alone.
      for (const malo of [
        { semilla: 0, tiradas: 5, cortes: 6 },
        { semilla: 0, tiradas: -1, cortes: 0 },
      ]) {
        assert.throws(() => nucleo.tiraSV(malo, 1), {
          name: "ErrorLanzil",
          message: `Cuentas no válidas: ${malo.cortes} cortes en ${malo.tiradas} tiradas`,
        });
        assert.throws(() => nucleo.tiraVer(malo, Ancho, Alto), ErrorLanzil);
      }
    });

    test("the batch run's count read from its box", () => {
      for (const [texto, cuenta] of [
        ["1000", 1000],
        ["  $10", 16],
        ["2147483647", 2147483647],
        ["0", 1],
        ["-5", 1],
        ["$FFFFFFFF", 1],
        ["", 1],
        ["abc", 1],
        ["12 ", 1],
        ["2147483648", 1],
        ["7ñ", 1],
      ])
        assert.equal(nucleo.leeCuenta(texto), cuenta, JSON.stringify(texto));
    });

    test("the end points follow the board's size", () => {
      // A flat needle from the upper line at the first throw: P = H - 120.
      const t = nucleo.cortaVer(0, 400, 320);
      assert.deepEqual(t.inicio, { x: 200, y: 60 });
      assert.equal(t.corta, false);
      // Even a board smaller than its margins gives points, as on the desktop.
      const diminuto = nucleo.cortaVer(0, 0, 0);
      assert.equal(diminuto.inicio.x, 0);
      assert.equal(diminuto.semilla, t.semilla);
    });

    test("the ways of counting that this module has", () => {
      assert.equal(nucleo.hayCamino(Caminos.exacto), true);
      assert.equal(nucleo.hayCamino(Caminos.escalar), true);
      assert.equal(nucleo.hayCamino(Caminos.elegido), true);
      assert.equal(nucleo.hayCamino(Caminos.simd), simd);
      assert.equal(nucleo.hayCamino(7), false);
      if (!simd)
        assert.throws(() => nucleo.cuentaCortes(0, 10, Caminos.simd), {
          name: "ErrorLanzil",
          message: "Camino de cuenta 2 no disponible",
        });
    });

    const caminos = Object.entries(Caminos).filter(([, c]) => nucleo.hayCamino(c));
    for (const [nombre, camino] of caminos) {
      test(`crossings after n throws, counted ${nombre} in uneven pieces`, () => {
        let semilla = 0;
        let n = 0;
        let cortes = 0;
        let trozo = 1;
        for (const [tiradas, esperados] of CortesDesdeElInicio) {
          while (n < tiradas) {
            const t = Math.min(trozo, tiradas - n);
            const c = nucleo.cuentaCortes(semilla, t, camino);
            semilla = c.semilla;
            cortes += c.cortes;
            n += t;
            trozo = trozo * 3 + 1;
          }
          assert.equal(cortes, esperados, `after ${tiradas}`);
          assert.equal(semilla, nucleo.saltaSemilla(0, 2 * tiradas));
        }
        // All of it at once, and nothing at all.
        assert.equal(nucleo.cuentaCortes(0, 1000000, camino).cortes, 636823);
        assert.deepEqual(nucleo.cuentaCortes(12345, 0, camino), {
          cortes: 0,
          semilla: 12345,
          completas: 0,
        });
      });
    }

    test("the fast paths make few throws in full, the exact one all", () => {
      const exacta = nucleo.cuentaCortes(0, 100000, Caminos.exacto);
      assert.equal(exacta.completas, 100000);
      for (const [, camino] of caminos.filter(([n]) => n !== "exacto"))
        assert.ok(nucleo.cuentaCortes(0, 100000, camino).completas < 10);
    });

    test("stretches from skipped-ahead states add up to one run", () => {
      // Far from start-up and across the end of the cycle's first half.
      const desde = nucleo.saltaSemilla(0, 2 * 1073000000);
      const total = 3000001;
      const uno = nucleo.cuentaCortes(desde, total, Caminos.escalar);
      for (const tramos of [1, 2, 7, 64]) {
        const largo = Math.ceil(total / tramos);
        let cortes = 0;
        let ultima;
        for (let k = 0; k * largo < total; ++k) {
          const inicio = nucleo.saltaSemilla(desde, 2 * k * largo);
          const c = nucleo.cuentaCortes(inicio, Math.min(largo, total - k * largo));
          cortes += c.cortes;
          ultima = c.semilla;
        }
        assert.equal(cortes, uno.cortes, `${tramos} stretches`);
        assert.equal(ultima, uno.semilla);
      }
    });

    test("single throws and batches share one sequence", () => {
      // Two single throws, then a batch from the state they leave: the batch's
      // verdicts are those of throws 3, 4, ... of the sequence.
      let s = nucleo.cortaVer(0, Ancho, Alto).semilla;
      s = nucleo.cortaVer(s, Ancho, Alto).semilla;
      const resto = nucleo.cuentaCortes(s, 998);
      assert.equal(resto.cortes + 1 /* throw 2 crosses */, 651);
      assert.equal(resto.semilla, nucleo.saltaSemilla(0, 2000));
      // And one batch throw is the single throw's verdict.
      for (let i = 0, t = 0; i < 40; ++i) {
        const una = nucleo.cortaVer(t, Ancho, Alto);
        const lote = nucleo.cuentaCortes(t, 1);
        assert.equal(lote.cortes, una.corta ? 1 : 0, `throw ${i + 1}`);
        assert.equal(lote.semilla, una.semilla);
        t = una.semilla;
      }
    });

    test("the skip-ahead over the whole cycle and beyond", () => {
      assert.equal(nucleo.saltaSemilla(0, 0), 0);
      assert.equal(nucleo.saltaSemilla(0, 1), 1);
      assert.equal(nucleo.saltaSemilla(0, 2), siguiente(1));
      assert.equal(nucleo.saltaSemilla(987654321, 2 ** 32), 987654321, "the cycle is 2^32");
      assert.equal(nucleo.saltaSemilla(5, 2 ** 32 + 3), nucleo.saltaSemilla(5, 3));
      assert.equal(
        nucleo.saltaSemilla(nucleo.saltaSemilla(77, 2 ** 40), 2 ** 52 - 2 ** 40),
        nucleo.saltaSemilla(77, 2 ** 52),
      );
    });

    test("the estimate's figures and texts", () => {
      for (const [tiradas, cortes, texto] of [
        [2, 1, " 4.00000000000000E+0000"],
        [4, 3, " 2.66666666666788E+0000"],
        [1000, 651, " 3.07219662058196E+0000"],
        [1000000, 636823, " 3.14059008546974E+0000"],
        [2147483647, 1, " 4.29496729400000E+0009"],
        [2147483647, 2147483647, " 2.00000000000000E+0000"],
      ])
        assert.equal(nucleo.textoEstimaPi(tiradas, cortes), texto);
      // The held value: 40 significant bits, so 4/3 and 2 * 1000/651 come back
      // rounded to them, not as doubles of the quotient.
      assert.equal(nucleo.estimaPi(2, 1), 4);
      const v = nucleo.estimaPi(4, 3);
      assert.notEqual(v, 8 / 3);
      assert.equal(v * 2 ** 38, Math.round(v * 2 ** 38), "40 significant bits");
      assert.ok(Math.abs(v - 8 / 3) < 2 ** -38);
      for (const [tiradas, cortes] of [
        [10, 0],
        [10, 11],
        [-5, -1],
      ])
        assert.throws(() => nucleo.textoEstimaPi(tiradas, cortes), {
          name: "ErrorLanzil",
          message: `Sin estimación para ${cortes} cortes en ${tiradas} tiradas`,
        });
    });

    test("TextoEntero", () => {
      for (const n of [0, 7, -5, 2147483647, -2147483648])
        assert.equal(nucleo.textoEntero(n), String(n));
    });

    test("LeeEntero: the accepted texts", () => {
      for (const [texto, valor] of [
        ["100", 100],
        ["   42", 42],
        ["+7", 7],
        ["-5", -5],
        ["007", 7],
        ["$1F", 31],
        ["$ff", 255],
        ["$FFFFFFFF", -1],
        ["2147483647", 2147483647],
        ["$80000000", -2147483648],
        ["-2147483647", -2147483647],
        ["$00000000001", 1],
        ["0", 0],
        ["-0", 0],
      ])
        assert.equal(nucleo.leeEntero(texto), valor, texto);
    });

    test("LeeEntero: the rejected texts, with the desktop's message", () => {
      const rechazados = [
        ["2147483648"],
        ["-2147483648"],
        ["12 "],
        [""],
        ["   "],
        ["1.5"],
        ["1e3"],
        ["- 5"],
        ["$"],
        ["$100000000"],
        ["+$10"],
        ["\t5"],
        ["+"],
        ["-"],
        ["abc"],
        ["$G"],
        ["99999999999999999999999"],
        ["1 2"],
        // The box's text crosses in the 8-bit Western code page: Latin-1
        // characters as they are, any other one as "?", as the desktop hands
        // its text over. A zero byte is read as a character, and ends the
        // message, as in the desktop's error box.
        ["12ñ", "'12ñ' is not a valid integer value"],
        ["\u0080\u009fÿ", "'\u0080\u009fÿ' is not a valid integer value"],
        ["5€", "'5?' is not a valid integer value"],
        ["π", "'?' is not a valid integer value"],
        ["1\u{1D70B}", "'1??' is not a valid integer value"],
        ["1\u00002", "'1"],
        ["٣", "'?' is not a valid integer value"],
      ];
      for (const [texto, mensaje] of rechazados)
        assert.throws(
          () => nucleo.leeEntero(texto),
          (e) => {
            assert.ok(e instanceof ErrorLanzil);
            assert.equal(e.message, mensaje ?? `'${texto}' is not a valid integer value`);
            return true;
          },
          JSON.stringify(texto),
        );
    });

    test("a long text grows the module's memory and comes back whole", async () => {
      const propio = await cargaNucleo({ modulo: compilado });
      const largo = "7".repeat(20 * 1024 * 1024);
      let mensaje;
      try {
        propio.leeEntero(largo);
      } catch (e) {
        mensaje = e.message;
      }
      // Compared without printing twenty million characters on a failure.
      assert.ok(mensaje === `'${largo}' is not a valid integer value`, `${mensaje?.length} characters`);
      // The views were made again: the figures still read right.
      assert.equal(propio.leeEntero("  $7FFFFFFF"), 2147483647);
      assert.deepEqual(propio.cortaVer(0, Ancho, Alto).fin, { x: 156, y: 72 });
    });

    test("arguments that would not cross intact are refused", () => {
      for (const s of [-1, 2 ** 32, 1.5, NaN, "7", undefined])
        assert.throws(() => nucleo.cuentaCortes(s, 1), ErrorLanzil, String(s));
      assert.throws(() => nucleo.cortaVer(0, 2 ** 31, 10), ErrorLanzil);
      assert.throws(() => nucleo.textoEntero(2 ** 31), ErrorLanzil);
      assert.throws(() => nucleo.saltaSemilla(0, -1), ErrorLanzil);
      assert.throws(() => nucleo.saltaSemilla(0, 2 ** 53), ErrorLanzil);
      assert.throws(() => nucleo.cuentaCortes(0, -1), {
        name: "ErrorLanzil",
        message: "Número de tiradas negativo: -1",
      });
      assert.throws(() => nucleo.cortaVer(0, -1, 184), {
        name: "ErrorLanzil",
        message: "Tablero de -1 x 184 píxeles fuera de medida",
      });
      // A refusal leaves the core as it was.
      assert.deepEqual(nucleo.cortaVer(0, Ancho, Alto).fin, { x: 156, y: 72 });
    });
  });
}
