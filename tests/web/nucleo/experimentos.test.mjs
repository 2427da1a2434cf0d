// The "Experimentos" page's entry points through nucleo.js, over each module
// built: the lines of lanzil-lote N --bloques B for experiments counted in
// stretches cut every which way, as the page's workers cut them; the pictures; the
// boxes' texts with lanzil-lote's sentences; what the set refuses.
//
//   LANZIL_NUCLEO=<folder with nucleo.js and its .wasm>
//   LANZIL_NUCLEO_ESCALAR=<folder with lanzil-nucleo.wasm>   (optional)
//   LANZIL_LOTE=<lanzil-lote of a native build>               (optional: also set
//                                                             against it, live)
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";
import { pathToFileURL } from "node:url";

const carpeta = process.env.LANZIL_NUCLEO;
assert.ok(carpeta, "LANZIL_NUCLEO names the folder of the built core");
const { cargaNucleo, ErrorLanzil } = await import(pathToFileURL(join(carpeta, "nucleo.js")));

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

// What lanzil-lote N --bloques B prints on x86, for N = 1 (no spread, no band of any
// width), N = 2 (13% of the experiments without an estimate), a prime N, two
// experiments, and one experiment of ten million throws.
const Lote = [
  [1, 1, "Número de Tiradas: 1\n" +
    "Número de Cortes: \n" +
    "Valor de PI actual: \n" +
    "Experimentos: 1 de 1 tirada\n" +
    "Experimentos sin cortes, sin estimación: 1\n" +
    "Media de las estimaciones: no hay estimaciones\n" +
    "Desviación típica de las estimaciones: hacen falta dos estimaciones\n" +
    "Desviación típica teórica: 2,374 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n" +
    "Bandas del 95 % que contienen π: 0 de 0\n"],
  [1, 20, "Número de Tiradas: 20\n" +
    "Número de Cortes: 15\n" +
    "Valor de PI actual:  2.66666666666788E+0000\n" +
    "Experimentos: 20 de 1 tirada\n" +
    "Experimentos sin cortes, sin estimación: 5\n" +
    "Media de las estimaciones: 2,000000000\n" +
    "Desviación típica de las estimaciones: 0,000 (muestral, con n − 1; 0,000 veces la teórica)\n" +
    "Desviación típica teórica: 2,374 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n" +
    "Bandas del 95 % que contienen π: 0 de 15 (0,00 %)\n"],
  [3, 7, "Número de Tiradas: 21\n" +
    "Número de Cortes: 15\n" +
    "Valor de PI actual:  2.79999999999927E+0000\n" +
    "Experimentos: 7 de 3 tiradas\n" +
    "Experimentos sin cortes, sin estimación: 0\n" +
    "Media de las estimaciones: 3,428571429\n" +
    "Desviación típica de las estimaciones: 1,813 (muestral, con n − 1; 1,323 veces la teórica)\n" +
    "Desviación típica teórica: 1,370 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n" +
    "Bandas del 95 % que contienen π: 4 de 7 (57,1 %)\n"],
  [10, 1000, "Número de Tiradas: 10000\n" +
    "Número de Cortes: 6266\n" +
    "Valor de PI actual:  3.19182891797027E+0000\n" +
    "Experimentos: 1000 de 10 tiradas\n" +
    "Experimentos sin cortes, sin estimación: 0\n" +
    "Media de las estimaciones: 3,465341270\n" +
    "Desviación típica de las estimaciones: 1,310 (muestral, con n − 1; 1,745 veces la teórica)\n" +
    "Desviación típica teórica: 0,7506 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n" +
    "Bandas del 95 % que contienen π: 929 de 1000 (92,9 %)\n"],
  [1000, 1000, "Número de Tiradas: 1000000\n" +
    "Número de Cortes: 636823\n" +
    "Valor de PI actual:  3.14059008546974E+0000\n" +
    "Experimentos: 1000 de 1000 tiradas\n" +
    "Experimentos sin cortes, sin estimación: 0\n" +
    "Media de las estimaciones: 3,142562117\n" +
    "Desviación típica de las estimaciones: 0,07902 (muestral, con n − 1; 1,053 veces la teórica)\n" +
    "Desviación típica teórica: 0,07506 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n" +
    "Bandas del 95 % que contienen π: 946 de 1000 (94,6 %)\n"],
  [99991, 10, "Número de Tiradas: 999910\n" +
    "Número de Cortes: 636765\n" +
    "Valor de PI actual:  3.14059346854629E+0000\n" +
    "Experimentos: 10 de 99991 tiradas\n" +
    "Experimentos sin cortes, sin estimación: 0\n" +
    "Media de las estimaciones: 3,140600601\n" +
    "Desviación típica de las estimaciones: 0,004990 (muestral, con n − 1; 0,6649 veces la teórica)\n" +
    "Desviación típica teórica: 0,007506 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n" +
    "Bandas del 95 % que contienen π: 10 de 10 (100 %)\n"],
  [2, 1000000, "Número de Tiradas: 2000000\n" +
    "Número de Cortes: 1273242\n" +
    "Valor de PI actual:  3.14158659547684E+0000\n" +
    "Experimentos: 1000000 de 2 tiradas\n" +
    "Experimentos sin cortes, sin estimación: 132258\n" +
    "Media de las estimaciones: 3,065390404\n" +
    "Desviación típica de las estimaciones: 0,9979 (muestral, con n − 1; 0,5946 veces la teórica)\n" +
    "Desviación típica teórica: 1,678 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n" +
    "Bandas del 95 % que contienen π: 462242 de 867742 (53,3 %)\n"],
  [1000000, 2, "Número de Tiradas: 2000000\n" +
    "Número de Cortes: 1273242\n" +
    "Valor de PI actual:  3.14158659547684E+0000\n" +
    "Experimentos: 2 de 1000000 tiradas\n" +
    "Experimentos sin cortes, sin estimación: 0\n" +
    "Media de las estimaciones: 3,141586912\n" +
    "Desviación típica de las estimaciones: 0,001410 (muestral, con n − 1; 0,5939 veces la teórica)\n" +
    "Desviación típica teórica: 0,002374 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n" +
    "Bandas del 95 % que contienen π: 2 de 2 (100 %)\n"],
  [10000000, 1, "Número de Tiradas: 10000000\n" +
    "Número de Cortes: 6366025\n" +
    "Valor de PI actual:  3.14167789162093E+0000\n" +
    "Experimentos: 1 de 10000000 tiradas\n" +
    "Experimentos sin cortes, sin estimación: 0\n" +
    "Media de las estimaciones: 3,141677892\n" +
    "Desviación típica de las estimaciones: hacen falta dos estimaciones\n" +
    "Desviación típica teórica: 0,0007506 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n" +
    "Bandas del 95 % que contienen π: 1 de 1 (100 %)\n"],
  [1, 3, "Número de Tiradas: 3\n" +
    "Número de Cortes: 2\n" +
    "Valor de PI actual:  3.00000000000000E+0000\n" +
    "Experimentos: 3 de 1 tirada\n" +
    "Experimentos sin cortes, sin estimación: 1\n" +
    "Media de las estimaciones: 2,000000000\n" +
    "Desviación típica de las estimaciones: 0,000 (muestral, con n − 1; 0,000 veces la teórica)\n" +
    "Desviación típica teórica: 2,374 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n" +
    "Bandas del 95 % que contienen π: 0 de 2 (0,00 %)\n"],
];

// The experiments cut into `partes` stretches of uneven length, each counted by a
// set of its own, as a worker holds one, and handed to the page's set as rows.
function cuentaEnPartes(nucleo, tiradas, experimentos, partes) {
  const pagina = nucleo.experimentos(tiradas, experimentos);
  if (experimentos === 1) {
    // One run, cut in stretches of throws, handed over in reverse order.
    const cortes = [0];
    for (let k = 1; k < partes; ++k) cortes.push(Math.floor((tiradas * k * k) / (partes * partes)));
    cortes.push(tiradas);
    const tramos = [...new Set(cortes)];
    const trabajador = nucleo.experimentos(tiradas, 1);
    for (let k = tramos.length - 1; k > 0; --k)
      pagina.anotaTramo(tramos[k - 1], tramos[k], trabajador.cuentaTramo(tramos[k - 1], tramos[k]));
    trabajador.libera();
    return pagina;
  }
  let primero = 0;
  for (let k = 1; k <= partes; ++k) {
    const hasta = k === partes ? experimentos : Math.floor((experimentos * k * k) / (partes * partes));
    if (hasta === primero) continue;
    const trabajador = nucleo.experimentos(tiradas, experimentos);
    trabajador.cuenta(primero, hasta - primero);
    pagina.anotaFilas(trabajador.sacaFilas());
    assert.equal(trabajador.sacaFilas().cortes.length, 0, "a worker's rows are handed over once");
    trabajador.libera();
    primero = hasta;
  }
  return pagina;
}

for (const { nombre, url } of modulos) {
  describe(`Experimentos en ${nombre}`, async () => {
    const nucleo = await cargaNucleo({ url });

    test("las líneas de lanzil-lote, en una parte y en muchas", () => {
      for (const [n, b, texto] of Lote) {
        for (const partes of [1, 3, 15]) {
          const e = cuentaEnPartes(nucleo, n, b, partes);
          assert.equal(e.texto(), texto, `${n} x ${b} en ${partes} partes`);
          e.libera();
        }
      }
    });

    test("experimentos largos contados a trozos, en cualquier orden", () => {
      for (const [n, b, texto] of Lote.filter(([n, b]) => b > 1 && n >= 3)) {
        const pagina = nucleo.experimentos(n, b);
        const trabajador = nucleo.experimentos(n, b);
        const cortes = [...new Set([0, Math.floor(n / 3), Math.floor((2 * n) / 3) + 1, n])];
        for (let k = b - 1; k >= 0; --k)
          for (let t = cortes.length - 1; t > 0; --t)
            pagina.anotaTrozo(k, cortes[t - 1], cortes[t], trabajador.cuentaTrozo(k, cortes[t - 1], cortes[t]));
        assert.equal(pagina.texto(), texto, `${n} x ${b}`);
        assert.throws(() => pagina.anotaTrozo(0, 0, 1, 0), /Experimento contado dos veces: 1/);
        pagina.libera();
        trabajador.libera();
      }
      const e = nucleo.experimentos(10, 2);
      e.anotaTrozo(1, 0, 6, 4);
      assert.throws(() => e.anotaTrozo(1, 5, 10, 1), /Trozo contado dos veces/);
      assert.throws(() => e.anotaTrozo(2, 0, 10, 1), /Experimento fuera de medida/);
      assert.throws(() => e.anotaTrozo(0, 0, 3, 4), /Trozo fuera de medida/);
      assert.throws(() => e.texto(), /Faltan experimentos: 0 de 2/);
      e.libera();
    });

    test("los dibujos no dependen de cómo se cortó la cuenta", () => {
      for (const [n, b] of [
        [20000, 300],
        [1000000, 1],
        [3, 1],
      ]) {
        const una = cuentaEnPartes(nucleo, n, b, 1);
        const muchas = cuentaEnPartes(nucleo, n, b, 7);
        for (const ancho of [1200, 480]) {
          const svg = una.svg(ancho);
          assert.equal(muchas.svg(ancho), svg);
          assert.match(svg, new RegExp(`^<svg [^>]*width="${ancho}" height="${una.altoSvg(ancho)}"`));
          assert.ok(svg.endsWith("</svg>\n"));
          assert.match(svg, b === 1 ? /<title>Lanzil: el valor de π/ : /<title>Lanzil: histograma/);
        }
        una.libera();
        muchas.libera();
      }
    });

    test("las cajas, con los límites y las frases de lanzil-lote", () => {
      assert.deepEqual(nucleo.leeExperimentos("100000", " 1000"), { tiradas: 100000, experimentos: 1000 });
      assert.deepEqual(nucleo.leeExperimentos("$7FFFFFFF", "1"), { tiradas: 2147483647, experimentos: 1 });
      for (const [n, b, mensaje] of [
        ["0", "1", "El número de tiradas debe estar entre 1 y 2147483647: «0»"],
        ["", "1", "El número de tiradas debe ser un número entero: «»"],
        ["٣", "1", "El número de tiradas debe ser un número entero: «٣»"],
        ["10", "-1", "El número de experimentos debe estar entre 1 y 2147483647: «-1»"],
        ["10", "mil", "El número de experimentos debe ser un número entero: «mil»"],
        [
          "100000",
          "100000",
          "Demasiadas tiradas: 100000 experimentos de 100000 tiradas son 10000000000, y el total no puede pasar de 2147483647",
        ],
      ]) {
        assert.throws(() => nucleo.leeExperimentos(n, b), (e) => e instanceof ErrorLanzil && e.message === mensaje);
      }
    });

    test("lo que el conjunto no admite", () => {
      assert.throws(() => nucleo.experimentos(65536, 65536), /Demasiadas tiradas/);
      const e = nucleo.experimentos(10, 5);
      assert.throws(() => e.texto(), /Faltan experimentos: 0 de 5/);
      e.cuenta(0, 3);
      assert.throws(() => e.cuenta(3, 3), /Experimentos fuera de medida/);
      assert.throws(() => e.cuenta(0.5, 1), /fuera de medida/);
      const filas = e.sacaFilas();
      const pagina = nucleo.experimentos(10, 5);
      pagina.anotaFilas(filas);
      assert.throws(() => pagina.anotaFilas({ cortes: Int32Array.of(7), veces: Float64Array.of(3) }), /Fila fuera de medida/);
      assert.throws(() => pagina.anotaFilas({ cortes: Int32Array.of(11), veces: Float64Array.of(1) }), /Fila fuera de medida/);
      assert.throws(() => pagina.svg(100), /Ancho del dibujo fuera de medida: 100/);
      e.libera();
      pagina.libera();
      assert.throws(() => pagina.texto(), /liberados/);

      const run = nucleo.experimentos(1000, 1);
      run.anotaTramo(0, 400, run.cuentaTramo(0, 400));
      assert.throws(() => run.anotaTramo(300, 500, run.cuentaTramo(300, 500)), /Tramo contado dos veces/);
      run.anotaTramo(500, 1000, run.cuentaTramo(500, 1000));
      assert.throws(() => run.texto(), /Faltan tiradas desde la 401/);
      run.libera();
    });

    // What WebAssembly would have taken modulo 2^32 or cut to its whole part, and
    // stretches that no count could have given: refused, never counted.
    test("cada argumento con su medida, y nada que un tramo no pudiera dar", () => {
      const refusa = (f, caso) => assert.throws(f, (e) => e instanceof ErrorLanzil, caso);
      refusa(() => nucleo.experimentos(2 ** 32 + 1000, 10), "2^32 + 1000 throws");
      refusa(() => nucleo.experimentos(1000.9, 10), "1000.9 throws");
      refusa(() => nucleo.experimentos(1000, 2 ** 32 + 1), "2^32 + 1 experiments");
      refusa(() => nucleo.experimentos("1000", 10), "a text");
      const e = nucleo.experimentos(10, 5);
      refusa(() => e.cuenta(0, 2 ** 32 + 3), "cuenta(0, 2^32 + 3)");
      refusa(() => e.cuenta(0, 1.5), "cuenta(0, 1.5)");
      refusa(() => e.cuentaTrozo(0, 0, 2 ** 32 + 5), "a stretch past 2^32");
      refusa(() => e.cuentaTrozo(0, 0.5, 5), "a stretch from 0.5");
      refusa(() => e.anotaTrozo(0, 0, 5, 2 ** 32 + 1), "2^32 + 1 crossings");
      refusa(() => e.anotaFilas({ cortes: [7], veces: [1] }), "rows of plain arrays");
      refusa(() => e.anotaFilas({ cortes: Int32Array.of(7, 8), veces: Float64Array.of(1) }), "rows of two lengths");
      e.cuenta(0, 5);
      const f = nucleo.experimentos(10, 5);
      f.anotaFilas(e.sacaFilas());
      refusa(() => f.svg(2 ** 32 + 800), "svg(2^32 + 800)");
      refusa(() => f.altoSvg(800.5), "altoSvg(800.5)");
      assert.match(f.svg(800), /^<svg /);
      e.libera();
      f.libera();

      // One run of 1000: the page's own stretch goes in; forged ones do not.
      const run = nucleo.experimentos(1000, 1);
      const bueno = run.cuentaTramo(0, 400);
      const falso = (cambia) => {
        const c = { cortesEnHitos: Int32Array.from(bueno.cortesEnHitos), total: bueno.total };
        cambia(c);
        return c;
      };
      const n = bueno.cortesEnHitos.length;
      for (const [caso, c] of [
        ["more crossings than throws at the first count", falso((c) => (c.cortesEnHitos[0] = 2))],
        ["crossings that fall", falso((c) => (c.cortesEnHitos[n - 1] = c.cortesEnHitos[n - 2] - 1))],
        ["a jump past the throws between two counts", falso((c) => (c.cortesEnHitos[n - 1] += 400))],
        ["a total below the last count", falso((c) => (c.total = c.cortesEnHitos[n - 1] - 1))],
        ["a count missing", { cortesEnHitos: bueno.cortesEnHitos.slice(1), total: bueno.total }],
        ["a count too many", { cortesEnHitos: Int32Array.from([...bueno.cortesEnHitos, bueno.total]), total: bueno.total }],
        ["counts as a plain array", { cortesEnHitos: [...bueno.cortesEnHitos], total: bueno.total }],
        ["a total of 2^32 + 3", { cortesEnHitos: bueno.cortesEnHitos, total: 2 ** 32 + 3 }],
      ])
        refusa(() => run.anotaTramo(0, 400, c), caso);
      refusa(() => run.anotaTramo(0, 2 ** 32 + 400, bueno), "a stretch to 2^32 + 400");
      run.anotaTramo(0, 400, bueno);
      run.anotaTramo(400, 1000, run.cuentaTramo(400, 1000));
      assert.match(run.texto(), /^Número de Tiradas: 1000\nNúmero de Cortes: 651\n/);
      run.libera();
    });

    const lote = process.env.LANZIL_LOTE;
    test("frente a lanzil-lote, en vivo", { skip: !lote && "sin LANZIL_LOTE" }, () => {
      for (const [n, b] of [
        [997, 12],
        [65537, 30],
        [5, 100001],
        [3000000, 1],
      ]) {
        const r = spawnSync(lote, [String(n), "--bloques", String(b)], { encoding: "utf8" });
        assert.equal(r.status, 0, r.stderr);
        const e = cuentaEnPartes(nucleo, n, b, 4);
        assert.equal(e.texto(), r.stdout, `${n} x ${b}`);
        e.libera();
      }
    });
  });
}
