// The browser core's pace in node: throws per second on one thread for the
// exact throw, the scalar path of both modules and the SIMD path, beside the
// native scalar path and the native widest vector path (bench_veredicto) in the
// same run, round after round; then
// the whole cycle of 2147483647 throws on one thread and across worker threads,
// each counting its own stretch from a skipped-ahead state.
//
//   node bench/nucleo.mjs <folder of the core> [bench_veredicto] [--rondas R] [--hilos K] [--sin-ciclo]
//
// The folder holds nucleo.js and its modules (web/nucleo/construir makes it).
import { spawnSync } from "node:child_process";
import { availableParallelism } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { Worker, isMainThread, parentPort, workerData } from "node:worker_threads";

const Ciclo = 2147483647;
const CortesDelCiclo = 1367130446; // lanzil-lote 2147483647
const Trozo = 1 << 24; // a worker's piece: where it could stop

async function nucleoDe(carpeta) {
  return import(pathToFileURL(join(carpeta, "nucleo.js")));
}

if (!isMainThread) {
  // A worker: its stretch of the cycle, piece by piece.
  const { carpeta, modulo, desde, tiradas } = workerData;
  const { cargaNucleo } = await nucleoDe(carpeta);
  const nucleo = await cargaNucleo({ modulo });
  let semilla = nucleo.saltaSemilla(0, 2 * desde);
  let cortes = 0;
  for (let hechas = 0; hechas < tiradas; hechas += Trozo) {
    const c = nucleo.cuentaCortes(semilla, Math.min(Trozo, tiradas - hechas));
    cortes += c.cortes;
    semilla = c.semilla;
  }
  parentPort.postMessage({ cortes, semilla });
} else {
  await principal();
}

async function principal() {
  const args = process.argv.slice(2);
  const opcion = (nombre, defecto) => {
    const i = args.indexOf(nombre);
    if (i < 0) return defecto;
    const v = Number(args[i + 1]);
    args.splice(i, 2);
    return v;
  };
  const rondas = opcion("--rondas", 5);
  const hilos = opcion("--hilos", availableParallelism());
  const sinCiclo = args.includes("--sin-ciclo");
  const [carpeta, nativo] = args.filter((a) => a !== "--sin-ciclo").map((a) => resolve(a));
  if (!carpeta) {
    console.error("uso: node bench/nucleo.mjs <carpeta del núcleo> [bench_veredicto] [--rondas R] [--hilos K] [--sin-ciclo]");
    process.exit(2);
  }
  const { cargaNucleo, compilaNucleo, urlNucleo, Caminos } = await nucleoDe(carpeta);
  const moduloSimd = await compilaNucleo({ url: urlNucleo({ simd: true }) });
  const simd = await cargaNucleo({ modulo: moduloSimd });
  const escalar = await cargaNucleo({ simd: false });

  // Each measure counts from where it last stopped, for about `segundos`.
  const medidas = [
    { nombre: "wasm exact throw", nucleo: escalar, camino: Caminos.exacto, trozo: 1 << 16, segundos: 0.5 },
    { nombre: "wasm scalar (scalar module)", nucleo: escalar, camino: Caminos.escalar, trozo: 1 << 22, segundos: 1 },
    { nombre: "wasm scalar (SIMD module)", nucleo: simd, camino: Caminos.escalar, trozo: 1 << 22, segundos: 1 },
    { nombre: "wasm SIMD", nucleo: simd, camino: Caminos.simd, trozo: 1 << 22, segundos: 1 },
  ];
  for (const m of medidas) {
    m.semilla = 0;
    m.ritmos = [];
  }
  const ritmosNativos = [];
  const ritmosVector = [];
  let nombreVector = "";
  const mide = (m) => {
    const inicio = process.hrtime.bigint();
    let n = 0;
    let ns;
    do {
      const c = m.nucleo.cuentaCortes(m.semilla, m.trozo, m.camino);
      m.semilla = c.semilla;
      n += m.trozo;
      ns = Number(process.hrtime.bigint() - inicio);
    } while (ns < m.segundos * 1e9);
    return n / (ns / 1e9);
  };
  // The native scalar path and the widest vector path this processor has.
  const nativa = () => {
    const r = spawnSync(
      nativo,
      ["--benchmark_filter=^CuentaCortes/(escalar|avx2|avx512)$", "--benchmark_format=json", "--benchmark_min_time=1"],
      { encoding: "utf8" },
    );
    if (r.status !== 0) throw new Error(`${nativo}: ${r.stderr}`);
    const medidas = JSON.parse(r.stdout).benchmarks.filter((b) => !b.error_occurred);
    const vector = medidas.filter((b) => !b.name.endsWith("/escalar")).at(-1);
    nombreVector = vector ? vector.name.split("/").at(-1) : "";
    return [medidas.find((b) => b.name.endsWith("/escalar")).items_per_second, vector?.items_per_second];
  };

  console.log(`node ${process.version}, ${rondas} rounds, one thread; M throws/s, median [min, max]`);
  for (let r = 0; r < rondas; ++r) {
    for (const m of medidas) m.ritmos.push(mide(m));
    if (nativo) {
      const [escalar, vector] = nativa();
      ritmosNativos.push(escalar);
      if (vector) ritmosVector.push(vector);
    }
  }
  const mediana = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
  const linea = (nombre, v, base, vector) => {
    const s = v.map((x) => x / 1e6);
    let cociente = base ? `  ${(mediana(v) / base).toFixed(3)} of native scalar` : "";
    if (vector) cociente += `, ${(mediana(v) / vector).toFixed(3)} of native ${nombreVector}`;
    console.log(
      `  ${nombre.padEnd(30)} ${mediana(s).toFixed(1).padStart(7)} [${Math.min(...s).toFixed(1)}, ${Math.max(...s).toFixed(1)}]${cociente}`,
    );
  };
  const base = nativo ? mediana(ritmosNativos) : 0;
  const vector = ritmosVector.length ? mediana(ritmosVector) : 0;
  if (nativo) linea("native scalar (x86-64)", ritmosNativos, base);
  if (vector) linea(`native ${nombreVector}`, ritmosVector, base);
  for (const m of medidas) linea(m.nombre, m.ritmos, base, vector);
  const simdSobreEscalar = mediana(medidas[3].ritmos) / mediana(medidas[2].ritmos);
  console.log(`  SIMD over scalar, same module: ${simdSobreEscalar.toFixed(2)}`);

  if (sinCiclo) return;
  // The whole cycle on one thread, in pieces as a worker would count it.
  {
    const inicio = process.hrtime.bigint();
    let semilla = 0;
    let cortes = 0;
    for (let hechas = 0; hechas < Ciclo; hechas += Trozo) {
      const c = simd.cuentaCortes(semilla, Math.min(Trozo, Ciclo - hechas));
      cortes += c.cortes;
      semilla = c.semilla;
    }
    const s = Number(process.hrtime.bigint() - inicio) / 1e9;
    console.log(
      `whole cycle, one thread: ${cortes} crossings${cortes === CortesDelCiclo ? "" : " (NOT lanzil-lote's)"}, ${s.toFixed(2)} s, ${(Ciclo / s / 1e6).toFixed(1)} M throws/s`,
    );
  }
  // Across worker threads: disjoint stretches from skipped-ahead states.
  {
    const inicio = process.hrtime.bigint();
    const largo = Math.ceil(Ciclo / hilos);
    const partes = [];
    for (let k = 0; k * largo < Ciclo; ++k) {
      const desde = k * largo;
      const tiradas = Math.min(largo, Ciclo - desde);
      partes.push(
        new Promise((hecho, fallo) => {
          const w = new Worker(new URL(import.meta.url), {
            workerData: { carpeta, modulo: moduloSimd, desde, tiradas },
          });
          w.once("message", hecho);
          w.once("error", fallo);
        }),
      );
    }
    const resultados = await Promise.all(partes);
    const cortes = resultados.reduce((a, r) => a + r.cortes, 0);
    const s = Number(process.hrtime.bigint() - inicio) / 1e9;
    console.log(
      `whole cycle, ${partes.length} worker threads: ${cortes} crossings${cortes === CortesDelCiclo ? "" : " (NOT lanzil-lote's)"}, ${s.toFixed(2)} s, ${(Ciclo / s / 1e6).toFixed(1)} M throws/s`,
    );
  }
}
