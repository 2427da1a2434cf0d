// The "Clase" page's entry points through nucleo.js, over each module built: the
// two boxes and a group's link read with their sentences; the groups' stretches
// counted, their table and lanzil-lote's lines for the pooled throws; the
// spreadsheet file written and read back, and refused with the line and the field;
// "¿Cuándo parar?" against a count made throw by throw.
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
const { cargaNucleo, Caminos, ErrorLanzil } = await import(pathToFileURL(join(carpeta, "nucleo.js")));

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

// What lanzil-lote 1000 --bloques 6 --csv prints on x86: the six groups of a class
// of six with a thousand throws each.
const Lote6x1000 =
  "Número de Tiradas: 6000\nNúmero de Cortes: 3746\nValor de PI actual:  3.20341697811091E+0000\n" +
  "Experimentos: 6 de 1000 tiradas\nExperimentos sin cortes, sin estimación: 0\n" +
  "Media de las estimaciones: 3,206128167\n" +
  "Desviación típica de las estimaciones: 0,1018 (muestral, con n − 1; 1,356 veces la teórica)\n" +
  "Desviación típica teórica: 0,07506 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n" +
  "Bandas del 95 % que contienen π: 5 de 6 (83,3 %)\n" +
  "experimento,tiradas,cortes,valor_pi_texto,valor_pi,ic95_bajo,ic95_alto\n" +
  '1,1000,651," 3.07219662058196E+0000",3.07219662058196,2.93277847003146,3.21161477113247\n' +
  '2,1000,612," 3.26797385620739E+0000",3.26797385620739,3.10669894321573,3.42924876919906\n' +
  '3,1000,617," 3.24149108590063E+0000",3.24149108590063,3.08320245321852,3.39977971858275\n' +
  '4,1000,622," 3.21543408360230E+0000",3.2154340836023,3.060074370858,3.3707937963466\n' +
  '5,1000,645," 3.10077519379774E+0000",3.10077519379774,2.9581971370463,3.24335325054919\n' +
  '6,1000,599," 3.33889816360534E+0000",3.33889816360534,3.16957746978144,3.50821885742923\n';

function segunLanzilLote(...argumentos) {
  const programa = process.env.LANZIL_LOTE;
  if (!programa) return null;
  const r = spawnSync(programa, argumentos.map(String), { encoding: "utf8" });
  assert.equal(r.status, 0, r.stderr);
  return r.stdout;
}

// lanzil-lote's rows in the Spanish manner: a semicolon between fields, a decimal
// comma (the estimate's text keeps its point: it is the page's box as it is).
const aEspanol = (fila) =>
  fila
    .split(/,(?=(?:[^"]*"[^"]*")*[^"]*$)/)
    .map((c) => (c.startsWith('"') ? c : c.replace(".", ",")))
    .join(";");

for (const { nombre, url } of modulos) {
  describe(nombre, async () => {
    const nc = await cargaNucleo({ url });

    test("las dos cajas: se aceptan 1 a 100 grupos, y el total de tiradas dentro del tope", () => {
      const sinAguja = { longitud: null, separacion: null };
      assert.deepEqual(nc.leeClase("6", "1000"), { grupos: 6, tiradas: 1000, ...sinAguja });
      assert.deepEqual(nc.leeClase(" 100", "21474836", " ", ""), { grupos: 100, tiradas: 21474836, ...sinAguja });
      for (const [g, m, mensaje] of [
        ["0", "1000", "El número de grupos debe estar entre 1 y 100: «0»"],
        ["101", "1000", "El número de grupos debe estar entre 1 y 100: «101»"],
        ["seis", "1000", "El número de grupos debe ser un número entero: «seis»"],
        ["", "1000", "El número de grupos debe ser un número entero: «»"],
        ["6", "0", "El número de tiradas por grupo debe estar entre 1 y 2147483647: «0»"],
        ["6", "1e3", "El número de tiradas por grupo debe ser un número entero: «1e3»"],
        ["100", "21474837",
          "Demasiadas tiradas: 100 grupos de 21474837 tiradas son 2147483700, y el total no puede pasar de 2147483647"],
      ])
        assert.throws(() => nc.leeClase(g, m), (e) => e instanceof ErrorLanzil && e.message === mensaje, `${g} ${m}`);
    });

    test("el enlace de un grupo da su tramo de la secuencia, o un aviso", () => {
      const e = nc.leeEnlaceGrupo("3", "6", "1000");
      assert.deepEqual(e, { grupo: 3, grupos: 6, tiradas: 1000, desde: 2000, semilla: nc.saltaSemilla(0, 4000), titulo: "Grupo 3 de 6", longitud: null, separacion: null });
      assert.equal(nc.leeEnlaceGrupo("1", "1", "1").semilla, 0);
      for (const [g, G, m, porque] of [
        ["7", "6", "1000", "El grupo debe estar entre 1 y 6: «7»"],
        ["0", "6", "1000", "El grupo debe estar entre 1 y 6: «0»"],
        ["x", "6", "1000", "El grupo debe ser un número entero: «x»"],
        [null, "6", "1000", "El grupo debe ser un número entero: «»"],
        ["1", "200", "1000", "El número de grupos debe estar entre 1 y 100: «200»"],
        ["1", "6", "-5", "El número de tiradas por grupo debe estar entre 1 y 2147483647: «-5»"],
        ["1", "6", "<b>", "El número de tiradas por grupo debe ser un número entero: «<b>»"],
      ])
        assert.throws(
          () => nc.leeEnlaceGrupo(g, G, m),
          (e) =>
            e instanceof ErrorLanzil &&
            e.message === `El enlace del grupo no vale (${porque}): la página se abre como siempre, desde el principio de la secuencia.`,
          `${g} ${G} ${m}`,
        );
    });

    test("seis grupos de mil simulados: cada uno su tramo, y juntos las líneas de lanzil-lote", () => {
      const c = nc.clase(6);
      try {
        // Whole, and in pieces of 7 and of 999: the same row.
        for (let g = 1; g <= 6; g++) assert.equal(c.simulaGrupo(g, 1000), 1000);
        const t = c.tabla();
        for (const pieza of [7, 999]) {
          const d = nc.clase(6);
          for (let g = 1; g <= 6; g++) {
            let hechas = 0, llamadas = 0;
            do (hechas = d.simulaGrupo(g, 1000, pieza)), llamadas++;
            while (hechas < 1000);
            assert.equal(llamadas, Math.ceil(1000 / pieza));
            if (g < 6) assert.equal(d.tabla().filas[g].tiradas, "", "la fila siguiente, aún vacía");
          }
          assert.deepEqual(d.tabla(), t);
          d.libera();
        }
        for (let g = 1; g <= 6; g++) {
          const propia = nc.cuentaCortes(nc.saltaSemilla(0, 2 * 1000 * (g - 1)), 1000, Caminos.exacto).cortes;
          assert.equal(t.filas[g - 1].cortes, String(propia), `grupo ${g}`);
        }
        const lote = segunLanzilLote(1000, "--bloques", 6, "--csv") ?? Lote6x1000;
        const [lineas, csv] = [lote.slice(0, lote.indexOf("experimento,")), lote.slice(lote.indexOf("experimento,"))];
        assert.equal(t.lineas, lineas);
        assert.equal(t.lineas.split("\n").slice(0, 3).join("\n") + "\n", segunLanzilLote(6000) ?? Lote6x1000.split("\n").slice(0, 3).join("\n") + "\n");
        assert.deepEqual(t.filas[0], { grupo: 1, tiradas: "1000", cortes: "651", lineas: "", estimacion: " 3.07219662058196E+0000", bajo: "2,9328", alto: "3,2116", piDentro: true });
        assert.equal(t.filas[5].piDentro, false);
        assert.equal(t.total.estimacion, " 3.20341697811091E+0000");
        assert.equal(t.teorica, "Desviación típica teórica del total: 0,03064; banda teórica π ± 0,06006");
        // The spreadsheet file: lanzil-lote's rows, the Spanish way, and the pooled row.
        const filas = csv.trim().split("\n").slice(1).map(aEspanol);
        const fichero = new TextDecoder("utf-8", { ignoreBOM: true }).decode(c.csv());
        assert.ok(fichero.startsWith("\uFEFFgrupo;tiradas;cortes;valor_pi_texto;valor_pi;ic95_bajo;ic95_alto\n"));
        const lineasFichero = fichero.slice(1).trim().split("\n");
        assert.deepEqual(lineasFichero.slice(1, 7), filas);
        assert.match(lineasFichero[7], /^total;6000;3746;" 3\.20341697811091E\+0000";3,20341697811091;/);
      } finally {
        c.libera();
      }
    });

    test("la tabla tecleada: filas vacías, sin cortes, y lo que se rechaza no cambia nada", () => {
      const c = nc.clase(3);
      try {
        c.ponFila(1, "100", "64");
        c.ponFila(3, "50", "0");
        let t = c.tabla();
        assert.equal(t.filas[1].tiradas, "");
        assert.equal(t.filas[2].estimacion, "");
        assert.equal(t.total.tiradas, "150");
        assert.equal(t.total.cortes, "64");
        for (const [g, n, k, mensaje] of [
          [2, "10", "11", "El número de cortes del grupo 2 debe estar entre 0 y las tiradas, 10: «11»"],
          [2, "diez", "1", "El número de tiradas del grupo 2 debe ser un número entero: «diez»"],
          [2, "10", "", "El número de cortes del grupo 2 debe ser un número entero: «»"],
          [2, "2147483600", "1", "Demasiadas tiradas: los grupos juntos tendrían 2147483750, y el total no puede pasar de 2147483647"],
        ])
          assert.throws(() => c.ponFila(g, n, k), (e) => e.message === mensaje, mensaje);
        assert.deepEqual(c.tabla(), t);
        c.ponFila(1, " ", "");
        t = c.tabla();
        assert.equal(t.filas[0].tiradas, "");
        assert.equal(t.total.tiradas, "50");
        assert.throws(() => c.ponFila(4, "1", "1"), ErrorLanzil);
      } finally {
        c.libera();
      }
    });

    test("el fichero leído de vuelta da la misma tabla; uno mal hecho dice la línea y el campo", () => {
      const c = nc.clase(4);
      try {
        c.ponFila(1, "100", "64");
        c.ponFila(2, "120", "77");
        c.ponFila(4, "90", "57");
        const antes = c.tabla();
        const fichero = c.csv();
        c.leeCsv(fichero);
        assert.deepEqual(c.tabla(), antes);
        // As a spreadsheet saves it again: CRLF, the derived columns gone, a group added.
        c.leeCsv("grupo;tiradas;cortes\r\n1;100;64\r\n2;\"120\";77\r\n3;;\r\n4;90;57\r\n5;1000;640\r\n");
        assert.equal(c.grupos(), 5);
        assert.equal(c.tabla().total.tiradas, "1310");
        const ahora = c.tabla();
        for (const [texto, mensaje] of [
          ["", "El fichero está vacío: le falta la cabecera «grupo;tiradas;cortes;valor_pi_texto;valor_pi;ic95_bajo;ic95_alto»"],
          ["grupo,tiradas,cortes\n1,100,64\n", "Línea 1: la cabecera debe empezar por «grupo;tiradas;cortes»: «grupo,tiradas,cortes»"],
          ["grupo;tiradas;cortes\n", "El fichero no tiene ningún grupo"],
          ["grupo;tiradas;cortes\n1;100;64\n\n3;100;64\n", "Línea 4, campo «grupo»: se esperaba el grupo 2: «3»"],
          ["grupo;tiradas;cortes\n1;100;6x4\n", "Línea 2, campo «cortes»: El número de cortes debe ser un número entero: «6x4»"],
          ["grupo;tiradas;cortes\n1;100;164\n", "Línea 2, campo «cortes»: El número de cortes del grupo 1 debe estar entre 0 y las tiradas, 100: «164»"],
          ["grupo;tiradas;cortes\n1;0;0\n", "Línea 2, campo «tiradas»: El número de tiradas debe estar entre 1 y 2147483647: «0»"],
          ["grupo;tiradas;cortes\n1;100\n", "Línea 2, campo «cortes»: falta el campo"],
          ["grupo;tiradas;cortes\n1;\"100;64\n", "Línea 2: unas comillas sin cerrar"],
          ["grupo;tiradas;cortes\nuno;100;64\n", "Línea 2, campo «grupo»: El número del grupo debe ser un número entero: «uno»"],
          ["grupo;tiradas;cortes\n" + Array.from({ length: 101 }, (_, k) => `${k + 1};1;1\n`).join(""),
            "Línea 102, campo «grupo»: no caben más de 100 grupos"],
        ])
          assert.throws(() => c.leeCsv(texto), (e) => e instanceof ErrorLanzil && e.message === mensaje, mensaje);
        assert.equal(c.grupos(), 5);
        assert.deepEqual(c.tabla(), ahora);
      } finally {
        c.libera();
      }
    });

    test("el dibujo de bosque: cada grupo, π y el total, con su texto alternativo", () => {
      const c = nc.clase(6);
      try {
        for (let g = 1; g <= 5; g++) c.simulaGrupo(g, 1000);
        const svg = c.svg(800);
        assert.match(svg, /^<\?xml|^<svg/);
        assert.match(svg, /Grupo 1: 3,0722 \(banda 2,9328 a 3,2116\)\./);
        assert.match(svg, /Grupo 6: sin estimación\./);
        assert.match(svg, />sin cifras</);
        assert.match(svg, />Todos los grupos</);
        assert.equal(c.altoSvg(800), c.altoSvg(320));
        assert.throws(() => c.svg(100), ErrorLanzil);
      } finally {
        c.libera();
      }
    });

    // The count throw by throw, each estimate held by the core, its distance to pi
    // taken in double (an estimate and pi are a few units apart, so the difference is
    // exact): the first of the closest.
    function paradaContada(m) {
      let semilla = 0, cortes = 0, mejor = null;
      for (let n = 1; n <= m; n++) {
        const r = nc.cuentaCortes(semilla, 1, Caminos.exacto);
        semilla = r.semilla;
        cortes += r.cortes;
        if (!cortes) continue;
        const d = Math.abs(nc.estimaPi(n, cortes) - Math.PI);
        if (!mejor || d < mejor.d) mejor = { d, n, cortes };
      }
      return { mejorTiradas: mejor?.n ?? 0, mejorCortes: mejor?.cortes ?? 0, cortes };
    }

    function busca(m, pieza = 1 << 20) {
      const b = nc.parada(m);
      try {
        let r;
        do r = b.avanza(pieza);
        while (!r.acabada);
        assert.equal(r.vistas, m);
        return b.resultado();
      } finally {
        b.libera();
      }
    }

    test("¿Cuándo parar?: la cuenta más cercana a π, contra una cuenta tirada a tirada", () => {
      for (const [m, pieza] of [[1, 1], [2, 1], [3, 2], [33, 7], [1000, 64], [30000, 4097], [300000, 1 << 20]]) {
        const propia = paradaContada(m);
        const r = busca(m, pieza);
        assert.deepEqual(
          { mejorTiradas: r.mejorTiradas, mejorCortes: r.mejorCortes, cortes: r.cortes },
          propia,
          `M = ${m}`,
        );
      }
      const r = busca(1000);
      assert.equal(
        r.texto,
        `Más cerca de π: con ${r.mejorTiradas} tiradas y ${r.mejorCortes} cortes: ${nc.textoEstimaPi(r.mejorTiradas, r.mejorCortes)}, a ` +
          r.texto.split(", a ")[1].split("\n")[0] +
          `\nAl final: con 1000 tiradas y 651 cortes: ${nc.textoEstimaPi(1000, 651)}, a 0,0694 de π\n`,
      );
    });
  });
}

// What lanzil-lote 1000 --bloques 3 --longitud L --separacion D --csv prints on x86:
// a class of three groups of a thousand throws with the laboratory's needle, short
// (31 over 40) and long (3 over 2).
const Lote3x1000 = {
  "31/40":
    "Número de Tiradas: 3000\nNúmero de Cortes: 1458\nValor de PI actual:  3.18930041152271E+0000\n" +
    "Experimentos: 3 de 1000 tiradas\nExperimentos sin cortes, sin estimación: 0\n" +
    "Media de las estimaciones: 3,191841281\n" +
    "Desviación típica de las estimaciones: 0,1113 (muestral, con n − 1; 1,106 veces la teórica)\n" +
    "Desviación típica teórica: 0,1007 (π²/(2L/D) · raíz(Var/N), Var la binomial por tirada, unos 3,18/√N)\n" +
    "Bandas del 95 % que contienen π: 3 de 3 (100 %)\n" +
    "experimento,tiradas,cortes,valor_pi_texto,valor_pi,ic95_bajo,ic95_alto\n" +
    '1,1000,498," 3.11244979919502E+0000",3.11244979919502,2.91876852498514,3.3061310734049\n' +
    '2,1000,493," 3.14401622717924E+0000",3.14401622717924,2.94640419244694,3.34162826191154\n' +
    '3,1000,467," 3.31905781584646E+0000",3.31905781584646,3.09928798553417,3.53882764615876\n',
  "3/2":
    "Número de Tiradas: 3000\nNúmero de Cortes: 2286\nValor de PI actual:  3.22234156820559E+0000\nLíneas cruzadas: 2793\n" +
    "Experimentos: 3 de 1000 tiradas\nExperimentos sin cortes, sin estimación: 0\n" +
    "Media de las estimaciones: 3,226705598\n" +
    "Desviación típica de las estimaciones: 0,1441 (muestral, con n − 1; 2,202 veces la teórica)\n" +
    "Desviación típica teórica: 0,06544 (π²/(2L/D) · raíz(Var/N), Var la de las líneas cruzadas por tirada, unos 2,07/√N)\n" +
    "Bandas del 95 % que contienen π: 2 de 3 (66,7 %)\n" +
    "experimento,tiradas,cortes,lineas,valor_pi_texto,valor_pi,ic95_bajo,ic95_alto\n" +
    '1,1000,775,978," 3.06748466257704E+0000",3.06748466257704,2.9452019979383,3.18976732721579\n' +
    '2,1000,743,896," 3.34821428571377E+0000",3.34821428571377,3.20252534552782,3.49390322589971\n' +
    '3,1000,768,919," 3.26441784548297E+0000",3.26441784548297,3.1259300249415,3.40290566602443\n',
};

for (const { nombre, url } of modulos) {
  describe(`${nombre}, con la aguja del laboratorio`, async () => {
    const nc = await cargaNucleo({ url });
    const noVale = (porque) =>
      `El enlace del grupo no vale (${porque}): la página se abre como siempre, desde el principio de la secuencia.`;

    test("las medidas de la clase y de un enlace, leídas como las lee el laboratorio", () => {
      assert.deepEqual(nc.leeClase("3", "1000", "31", "40"), { grupos: 3, tiradas: 1000, longitud: "31", separacion: "40" });
      assert.deepEqual(nc.leeClase("3", "1000", " 2.50", "0,75 "), { grupos: 3, tiradas: 1000, longitud: "2,5", separacion: "0,75" });
      const e = nc.leeEnlaceGrupo("2", "3", "1000", "3", "2");
      assert.deepEqual([e.desde, e.semilla, e.titulo, e.longitud, e.separacion], [1000, nc.saltaSemilla(0, 2000), "Grupo 2 de 3", "3", "2"]);
      const numero = " debe ser un número, entero o con decimales tras una coma o un punto (31, 2,5 o 0.75)";
      for (const [l, d, mensaje] of [
        ["31", "", "Falta la separación entre líneas: las dos medidas del laboratorio van juntas, o ninguna"],
        ["", "40", "Falta la longitud de la aguja: las dos medidas del laboratorio van juntas, o ninguna"],
        ["0", "40", "La longitud de la aguja debe estar entre 0,001 y 1000000: «0»"],
        ["31", "4o", `La separación entre líneas${numero}: «4o»`],
      ])
        assert.throws(() => nc.leeClase("3", "1000", l, d), (x) => x instanceof ErrorLanzil && x.message === mensaje, mensaje);
      // In a link, a parameter given empty is a measure refused, not one left out.
      for (const [l, d, porque] of [
        ["abc", "40", `La longitud de la aguja${numero}: «abc»`],
        ["", "40", `La longitud de la aguja${numero}: «»`],
        ["31", null, "Falta la separación entre líneas: las dos medidas del laboratorio van juntas, o ninguna"],
        ["2000000", "1", "La longitud de la aguja debe estar entre 0,001 y 1000000: «2000000»"],
      ])
        assert.throws(() => nc.leeEnlaceGrupo("2", "3", "1000", l, d), (x) => x.message === noVale(porque), porque);
    });

    for (const [l, d] of [["31", "40"], ["3", "2"]]) {
      const larga = Number(l) > Number(d);
      test(`tres grupos de mil con la aguja de ${l} sobre ${d}: cada uno su tramo con el laboratorio, y juntos lanzil-lote`, () => {
        const c = nc.clase(3, { longitud: l, separacion: d });
        const lab = nc.laboratorio();
        try {
          for (let g = 1; g <= 3; g++) {
            let hechas = 0;
            do hechas = c.simulaGrupo(g, 1000, 333);
            while (hechas < 1000);
          }
          const t = c.tabla();
          assert.deepEqual([t.longitud, t.separacion, t.larga], [l, d, larga]);
          // Each row as the laboratory's page gives its group's stretch, throw by throw.
          lab.medidas(l, d);
          for (let g = 1; g <= 3; g++) {
            lab.ponACero();
            lab.tira(nc.saltaSemilla(0, 2 * 1000 * (g - 1)), 1000);
            const x = lab.textos();
            const f = t.filas[g - 1];
            assert.deepEqual([f.tiradas, f.cortes, f.lineas, f.estimacion], [x.tiradas, x.cortes, larga ? x.lineas : "", x.estima], `grupo ${g}`);
          }
          const lote = segunLanzilLote(1000, "--bloques", 3, "--longitud", l, "--separacion", d, "--csv") ?? Lote3x1000[`${l}/${d}`];
          const [lineas, csv] = [lote.slice(0, lote.indexOf("experimento,")), lote.slice(lote.indexOf("experimento,"))];
          assert.equal(t.lineas, lineas);
          const solo = segunLanzilLote(3000, "--longitud", l, "--separacion", d);
          if (solo) assert.equal(lineas.slice(0, solo.length), solo);
          assert.match(t.teorica, new RegExp(`^Desviación típica teórica del total: ${larga ? "0,03778" : "0,05812"}; .*; probabilidad teórica de corte de la aguja de ${l} sobre líneas cada ${d}: 0,\\d{6}$`));
          // The spreadsheet file: lanzil-lote's rows the Spanish way, the pooled row, the needle.
          const fichero = new TextDecoder("utf-8", { ignoreBOM: true }).decode(c.csv()).slice(1).trim().split("\n");
          assert.equal(fichero[0], `grupo;tiradas;cortes;${larga ? "lineas;" : ""}valor_pi_texto;valor_pi;ic95_bajo;ic95_alto`);
          assert.deepEqual(fichero.slice(1, 4), csv.trim().split("\n").slice(1).map(aEspanol));
          assert.match(fichero[4], /^total;3000;/);
          assert.deepEqual(fichero.slice(5), [`longitud;${l}`, `separacion;${d}`]);
        } finally {
          c.libera();
          lab.libera();
        }
      });
    }

    test("el fichero con la aguja, de vuelta; la tabla tecleada con las líneas cruzadas", () => {
      const c = nc.clase(2, { longitud: "3", separacion: "2" });
      try {
        c.ponFila(1, "100", "70", "90");
        // 2 L N / (D X) = 2·3·100 / (2·90), counting the lines.
        assert.match(c.tabla().filas[0].estimacion, /^ 3\.33333333333\d+E\+0000$/);
        for (const [n, k, x, mensaje] of [
          ["100", "70", "", "El número de líneas cruzadas del grupo 2 debe ser un número entero: «»"],
          ["100", "70", "69", "El número de líneas cruzadas del grupo 2 debe estar entre 70 y 140 (los cortes, y cada aguja que corta cruza a lo sumo 2): «69»"],
          ["100", "70", "141", "El número de líneas cruzadas del grupo 2 debe estar entre 70 y 140 (los cortes, y cada aguja que corta cruza a lo sumo 2): «141»"],
        ])
          assert.throws(() => c.ponFila(2, n, k, x), (e) => e.message === mensaje, mensaje);
        c.ponFila(2, "50", "0", "0");
        const antes = c.tabla();
        assert.equal(antes.total.lineas, "90");
        c.leeCsv(c.csv());
        assert.deepEqual(c.tabla(), antes);
        // A short needle's file: the needle read back, no lines.
        c.leeCsv("grupo;tiradas;cortes\nseparacion;40\n1;100;50\nlongitud;31\n");
        assert.deepEqual([c.tabla().longitud, c.tabla().separacion, c.tabla().larga, c.tabla().filas[0].lineas], ["31", "40", false, ""]);
        const ahora = c.tabla();
        const cab = "grupo;tiradas;cortes;lineas\n";
        for (const [texto, mensaje] of [
          ["grupo;tiradas;cortes\n1;100;70\nlongitud;3\nseparacion;2\n",
            "Línea 1, campo «lineas»: falta: una aguja más larga que la separación puede cruzar varias líneas, y cada grupo lleva las suyas tras los cortes"],
          [`${cab}1;100;70;90\n`, "Línea 1, campo «lineas»: sobra: solo una aguja más larga que la separación cruza más de una línea"],
          [`${cab}1;100;70;200\nlongitud;3\nseparacion;2\n`,
            "Línea 2, campo «lineas»: El número de líneas cruzadas del grupo 1 debe estar entre 70 y 140 (los cortes, y cada aguja que corta cruza a lo sumo 2): «200»"],
          [`${cab}1;100;70\nlongitud;3\nseparacion;2\n`, "Línea 2, campo «lineas»: falta el campo"],
          [`${cab}1;100;70;90\nlongitud;tres\nseparacion;2\n`,
            "Línea 3, campo «longitud»: La longitud de la aguja debe ser un número, entero o con decimales tras una coma o un punto (31, 2,5 o 0.75): «tres»"],
          [`${cab}1;100;70;90\nseparacion;2\n`, "Línea 3, campo «separacion»: Falta la longitud de la aguja: las dos medidas del laboratorio van juntas, o ninguna"],
          [`${cab}1;100;70;90\nlongitud;3\nseparacion;2\nlongitud;4\n`, "Línea 5, campo «longitud»: ya estaba en la línea 3"],
        ])
          assert.throws(() => c.leeCsv(texto), (e) => e instanceof ErrorLanzil && e.message === mensaje, mensaje);
        assert.deepEqual(c.tabla(), ahora);
      } finally {
        c.libera();
      }
    });

    // The laboratory's count throw by throw, each estimate 2 L n / (D X) and its
    // distance to pi taken in double (the counts' distances lie far more than a
    // double's error apart here), the first of the closest.
    function paradaContada(l, d, m) {
      const lab = nc.laboratorio();
      const [L, D] = [l, d].map((t) => Number(t.replace(",", ".")));
      const larga = L > D;
      try {
        lab.medidas(l, d);
        let semilla = 0, mejor = null, r = null;
        for (let n = 1; n <= m; n++) {
          semilla = lab.tira(semilla, 1, { guarda: false }).semilla;
          r = lab.recuento();
          const x = larga ? r.lineas : r.cortes;
          if (!x) continue;
          const dist = Math.abs((2 * L * n) / (D * x) - Math.PI);
          if (!mejor || dist < mejor.dist) mejor = { dist, n, cortes: r.cortes, lineas: x };
        }
        return { mejorTiradas: mejor?.n ?? 0, mejorCortes: mejor?.cortes ?? 0, mejorLineas: mejor?.lineas ?? 0, cortes: r.cortes, lineas: larga ? r.lineas : r.cortes };
      } finally {
        lab.libera();
      }
    }

    test("¿Cuándo parar? con la aguja del laboratorio, contra su cuenta tirada a tirada", () => {
      for (const [l, d, m, pieza] of [["31", "40", 1, 1], ["31", "40", 20000, 4097], ["3", "2", 77, 5], ["3", "2", 20000, 1 << 20], ["0,5", "7", 5000, 1000]]) {
        const c = nc.clase(1, { longitud: l, separacion: d });
        const b = c.parada(m);
        try {
          let r;
          do r = b.avanza(pieza);
          while (!r.acabada);
          const x = b.resultado();
          const larga = Number(l) > Number(d);
          const propia = paradaContada(l, d, m);
          assert.deepEqual(
            { mejorTiradas: x.mejorTiradas, mejorCortes: x.mejorCortes, mejorLineas: x.mejorLineas, cortes: x.cortes, lineas: x.lineas },
            propia,
            `${l}/${d}, M = ${m}`,
          );
          if (larga && m === 20000)
            assert.match(x.texto, new RegExp(`^Más cerca de π: con ${x.mejorTiradas} tiradas, ${x.mejorCortes} cortes y ${x.mejorLineas} líneas cruzadas: `));
        } finally {
          b.libera();
          c.libera();
        }
      }
    });
  });
}
