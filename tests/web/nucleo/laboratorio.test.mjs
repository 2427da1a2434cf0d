// The "Laboratorio" page's entry points through nucleo.js, over each module built:
// the seed's throws at L = D = 1, presses cut every which way giving one run's
// figures, the counting path beside the kept throws, the tally's top, the throws
// kept, the boxes' sentences, the pictures' layers and parts, the CSV and the SVG,
// and the arguments refused before they cross.
//
//   LANZIL_NUCLEO=<folder with nucleo.js and its .wasm>
//   LANZIL_NUCLEO_ESCALAR=<folder with lanzil-nucleo.wasm>   (optional)
import assert from "node:assert/strict";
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

// The flat layers (capas.h) as a list of { tipo, color, grosor, coordenadas }.
function capas({ plano }) {
  const r = [];
  for (let i = 0; i < plano.length; ) {
    const n = plano[i + 6];
    r.push({ tipo: plano[i], color: [...plano.subarray(i + 1, i + 5)], grosor: plano[i + 5], coordenadas: plano.subarray(i + 9, i + 9 + n) });
    i += 9 + n;
  }
  return r;
}
const Segmentos = 2;
const Cuadros = 4;
// The needles' or points' coordinates in a picture's layers of those colours.
const deColor = (lista, tipo, colores) =>
  lista.filter((c) => c.tipo === tipo && colores.some((k) => k.join() === c.color.slice(0, 3).join()));
const Vivos = [[213, 94, 0], [0, 114, 178]];
const Palidos = [[236, 178, 133], [133, 188, 219]];
const cuenta = (lista, paso) => lista.reduce((s, c) => s + c.coordenadas.length / paso, 0);

for (const { nombre, url } of modulos) {
  describe(nombre, async () => {
    const nucleo = await cargaNucleo({ url });

    test("L = D = 1: los diez primeros son los de la semilla, tirada a tirada", () => {
      const lab = nucleo.laboratorio();
      const r = lab.tira(0, 10);
      assert.equal(r.hechas, 10);
      assert.deepEqual(lab.recuento(), { tiradas: 10, cortes: 7, lineas: 7, vistas: 10, primera: 1 });
      assert.equal(r.semilla, nucleo.saltaSemilla(0, 20));
      let s = 0;
      for (let i = 0; i < 10; i++) {
        const ver = nucleo.cortaVer(s, 189, 184);
        s = ver.semilla;
        const a = lab.aguja(i);
        assert.equal(a.numero, i + 1);
        assert.equal(a.lineas, ver.corta ? 1 : 0, `tirada ${i + 1}`);
      }
      // The first throw's held y and deg.
      assert.equal(lab.aguja(0).y, 2 ** -32);
      assert.equal(lab.aguja(0).grados.toPrecision(9), "11.2967782");
      const t = lab.textos();
      assert.equal(t.estima, nucleo.textoEstimaPi(10, 7));
      assert.equal(t.proporcion, "0,700000");
      assert.equal(t.probabilidad, "0,636620");
      lab.libera();
    });

    test("tiradas en trozos cualesquiera dan las cifras de una sola; sin guardar, las mismas", () => {
      for (const [l, d] of [["31", "40"], ["3", "2"], ["7", "1"], ["2,5", "3"]]) {
        const una = nucleo.laboratorio();
        una.medidas(l, d);
        const fin = una.tira(0, 5000);
        const trozos = nucleo.laboratorio();
        trozos.medidas(l, d);
        let s = 0;
        for (const n of [1, 10, 100, 1000, 3889]) s = trozos.tira(s, n).semilla;
        const contada = nucleo.laboratorio();
        contada.medidas(l, d);
        assert.equal(contada.tira(0, 5000, { guarda: false }).semilla, fin.semilla);
        assert.equal(s, fin.semilla);
        const sin = ({ tiradas, cortes, lineas }) => ({ tiradas, cortes, lineas });
        assert.deepEqual(sin(trozos.recuento()), sin(una.recuento()), `${l}/${d}`);
        assert.deepEqual(sin(contada.recuento()), sin(una.recuento()), `${l}/${d} sin guardar`);
        assert.equal(contada.recuento().vistas, 0);
        const figuras = ({ anuncio, suelo, ...resto }) => resto;
        assert.deepEqual(figuras(trozos.textos()), figuras(una.textos()));
        if (Number(l.replace(",", ".")) > Number(d)) assert.ok(una.recuento().lineas > una.recuento().cortes);
        for (const lab of [una, trozos, contada]) lab.libera();
      }
    });

    test("se guardan las últimas 100000 tiradas, numeradas desde la última puesta a 0", () => {
      const lab = nucleo.laboratorio();
      let s = 0;
      for (let k = 0; k < 25; k++) s = lab.tira(s, 10000).semilla;
      const r = lab.recuento();
      assert.equal(r.tiradas, 250000);
      assert.equal(r.vistas, 100000);
      assert.equal(r.primera, 150001);
      assert.equal(lab.aguja(99999).numero, 250000);
      // The CSV has them all, the kept ones: a header and 100000 rows.
      const csv = lab.csv();
      assert.equal(csv.split("\r\n").length - 2, 100000);
      assert.ok(csv.split("\r\n")[1].startsWith("150001;"));
      lab.ponACero();
      assert.deepEqual(lab.recuento(), { tiradas: 0, cortes: 0, lineas: 0, vistas: 0, primera: 0 });
      assert.equal(lab.textos().tiradas, "");
      lab.tira(s, 1);
      assert.equal(lab.aguja(0).numero, 1);
      lab.libera();
    });

    test("en el tope de la cuenta, 2147483647 tiradas, una tirada se queda en lo que cabe", () => {
      const lab = nucleo.laboratorio();
      let s = lab.tira(0, 2147483640, { guarda: false }).semilla;
      const r = lab.tira(s, 10);
      assert.equal(r.hechas, 7);
      assert.equal(r.semilla, nucleo.saltaSemilla(s, 14));
      assert.equal(lab.tira(r.semilla, 10).hechas, 0);
      assert.equal(lab.recuento().tiradas, 2147483647);
      lab.libera();
    }, { skip: nombre === "lanzil-nucleo.wasm" && "la cuenta entera, solo con el camino más rápido" });

    test("las cajas: medidas con coma o punto; las rechazadas con la frase que nombra la caja, sin borrar nada", () => {
      const lab = nucleo.laboratorio();
      lab.tira(0, 10);
      assert.deepEqual(lab.medidas("1", "1,0"), { borradas: false });
      assert.equal(lab.recuento().tiradas, 10);
      for (const [l, d, frase] of [
        ["0", "1", "La longitud de la aguja debe estar entre 0,001 y 1000000: «0»"],
        ["1", "x", /^La separación entre líneas debe ser un número/],
        ["1", "", /^La separación entre líneas/],
      ]) {
        assert.throws(() => lab.medidas(l, d), (e) => e instanceof ErrorLanzil && (typeof frase === "string" ? e.message === frase : frase.test(e.message)));
        assert.equal(lab.recuento().tiradas, 10, "nada borrado");
      }
      assert.deepEqual(lab.medidas("0.75", "1"), { borradas: true });
      assert.equal(lab.recuento().tiradas, 0);
      assert.equal(lab.textos().probabilidad, "0,477465");
      lab.libera();
    });

    test("el suelo: las rayas a la escala de las agujas, las partes del dibujo y su unión", () => {
      const lab = nucleo.laboratorio();
      lab.medidas("31", "40");
      let s = lab.tira(0, 300).semilla;
      lab.tira(s, 200);
      const todo = capas(lab.capas("suelo", 400, 400, 1));
      // Four spaces between lines for a short needle: five lines 2 pixels wide, 100
      // pixels apart, the first and the last whole inside the picture.
      const rayas = todo.find((c) => c.tipo === Segmentos && c.color.join() === "32,32,32,255");
      const filas = [];
      for (let i = 0; i < rayas.coordenadas.length; i += 4) filas.push(rayas.coordenadas[i + 1]);
      assert.deepEqual(filas, [399, 300, 200, 100, 1]);
      assert.equal(cuenta(deColor(todo, Segmentos, Palidos), 4), 300);
      assert.equal(cuenta(deColor(todo, Segmentos, Vivos), 4), 200);
      // Every needle 31 / 40 of a spacing long: 77.5 pixels.
      for (const c of deColor(todo, Segmentos, Vivos)) {
        for (let i = 0; i < c.coordenadas.length; i += 4) {
          const [x1, y1, x2, y2] = c.coordenadas.subarray(i, i + 4);
          assert.ok(Math.abs(Math.hypot(x2 - x1, y2 - y1) - 77.5) < 1e-3);
        }
      }
      // The ground holds the 300, the last press the 200, the press before it the 300.
      assert.equal(cuenta(deColor(capas(lab.capas("suelo", 400, 400, 1, "fondo")), Segmentos, Palidos), 4), 300);
      assert.equal(cuenta(deColor(capas(lab.capas("suelo", 400, 400, 1, "ultima")), Segmentos, Vivos), 4), 200);
      assert.equal(capas(lab.capas("suelo", 400, 400, 1, "ultima")).filter((c) => c.tipo !== Segmentos).length, 0, "la última tirada, sin fondo");
      assert.equal(cuenta(deColor(capas(lab.capas("suelo", 400, 400, 1, "anterior")), Segmentos, Palidos), 4), 300);
      // The sample space: a point per throw.
      const espacio = capas(lab.capas("espacio", 600, lab.altoEspacio(600, 1), 1));
      assert.equal(cuenta(deColor(espacio, Cuadros, [...Vivos, ...Palidos]), 2), 500);
      // Doubled for a device pixel ratio of 2: the lines twice as thick.
      const doble = capas(lab.capas("suelo", 800, 800, 2));
      assert.equal(doble.find((c) => c.tipo === Segmentos && c.color.join() === "32,32,32,255").grosor, 4);
      lab.libera();
    });

    test("el espacio de una aguja larga: una zona sombreada por número de líneas", () => {
      const lab = nucleo.laboratorio();
      for (const [l, niveles] of [["0,5", 1], ["1", 1], ["1,5", 2], ["7", 7], ["1000", 9]]) {
        lab.medidas(l, "1");
        const grises = capas(lab.capas("espacio", 600, lab.altoEspacio(600, 1), 1)).filter((c) => c.tipo === 3);
        assert.equal(grises.length, 2 * niveles, `L = ${l}`);
        const tonos = [...new Set(grises.map((c) => c.color[0]))];
        assert.deepEqual(tonos, [...tonos].sort((a, b) => b - a), "cada vez más oscuras");
      }
      lab.libera();
    });

    test("el CSV: punto y coma, coma decimal, SI o NO; el SVG de los dos dibujos", () => {
      const lab = nucleo.laboratorio();
      lab.tira(0, 3);
      const csv = lab.csv();
      const filas = csv.split("\r\n");
      assert.equal(filas[0], "\uFEFFTirada;y;Ángulo;Corta;Líneas cruzadas");
      assert.equal(filas[1], "1;2,3283064365386963e-10;11,296778228133917;NO;0");
      assert.equal(filas.length, 5);
      assert.equal(filas[4], "");
      // Every number the value held, read back.
      for (let i = 0; i < 3; i++) {
        const [n, y, g, corta, lineas] = filas[i + 1].split(";");
        const a = lab.aguja(i);
        assert.deepEqual([Number(n), Number(y.replace(",", ".")), Number(g.replace(",", ".")), corta, Number(lineas)], [a.numero, a.y, a.grados, a.lineas ? "SI" : "NO", a.lineas]);
      }
      const { svg, ancho, alto } = lab.svg(600);
      assert.equal(ancho, 1230);
      assert.equal(alto, 620);
      assert.match(svg, /^<svg xmlns="http:\/\/www.w3.org\/2000\/svg" width="1230" height="620"/);
      assert.match(svg, /<desc>El suelo, rayado cada 1, con las agujas de longitud 1 a escala: 3 agujas, 2 en naranja/);
      assert.ok(svg.endsWith("</svg>\n"));
      lab.libera();
    });

    test("los argumentos se comprueban antes de cruzar", () => {
      const lab = nucleo.laboratorio();
      for (const llamada of [
        () => lab.tira(-1, 1),
        () => lab.tira(2 ** 32, 1),
        () => lab.tira(0, -1),
        () => lab.tira(0, 1.5),
        () => lab.tira(0, 2 ** 31),
        () => lab.capas("suelo", 15, 100, 1),
        () => lab.capas("suelo", 100, 8193, 1),
        () => lab.capas("suelo", 100, 100, 0.1),
        () => lab.capas("suelo", 100.5, 100, 1),
        () => lab.capas("techo", 100, 100, 1),
        () => lab.capas("suelo", 100, 100, 1, "medio"),
        () => lab.svg(199),
        () => lab.aguja(0.5),
        () => lab.altoEspacio(100, Number.NaN),
      ])
        assert.throws(llamada, (e) => e instanceof ErrorLanzil && /fuera de medida/.test(e.message), String(llamada));
      assert.throws(() => lab.aguja(0), ErrorLanzil, "no hay agujas aún");
      lab.libera();
      assert.throws(() => lab.recuento(), /liberado/);
    });
  });
}
