// The browser edition's figures, in each browser in turn on the same site:
//   - page load, a first visit: from the request to the core ready, and to
//     the first throw shown (a press of "Tirar una vez" right then), the
//     median of RONDAS loads;
//   - the batch page's pace: a run of TIRADAS throws in one worker, from the
//     press of "Empezar" to its end, and the worker's own counting time;
//   - what the page transfers (compressed, as the server sends it) and the
//     site's files compressed one by one.
//   node web/bench/velocidad.mjs [tiradas [rondas]]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { abreNavegador, NAVEGADORES, SITIO, sirveSitio } from '../../tests/web/navegador/navegadores.mjs';

const TIRADAS = Number(process.argv[2] ?? 1e9);
const RONDAS = Number(process.argv[3] ?? 7);
const mediana = (v) => [...v].sort((a, b) => a - b)[v.length >> 1];

function ficheros(carpeta) {
  return fs.readdirSync(carpeta, { withFileTypes: true }).flatMap((e) => {
    const ruta = path.join(carpeta, e.name);
    return e.isDirectory() ? ficheros(ruta) : [ruta];
  });
}

// The site's files, compressed as the server sends them.
const tamanos = ficheros(SITIO).map((f) => ({
  fichero: path.relative(SITIO, f),
  bytes: fs.statSync(f).size,
  gzip: zlib.gzipSync(fs.readFileSync(f), { level: 9 }).length,
}));

// A first visit: a fresh context each time, so no cache or service worker of
// an earlier load answers.
async function carga(navegador, direccion) {
  const contexto = await navegador.createBrowserContext();
  const p = await contexto.newPage();
  await p.setViewport({ width: 800, height: 600 });
  await p.goto(direccion, { waitUntil: 'load' });
  await p.waitForFunction(() => globalThis.lanzil?.listoEn !== undefined, { polling: 5 });
  const r = await p.evaluate(async () => {
    const listo = globalThis.lanzil.listoEn;
    document.getElementById('SBTirarVer').click();
    await new Promise((ok) => requestAnimationFrame(() => ok()));
    const tirada = performance.now();
    const recursos = performance.getEntriesByType('resource');
    const nav = performance.getEntriesByType('navigation')[0];
    return {
      listo,
      tirada,
      cargado: nav.loadEventEnd,
      transferidos: recursos.reduce((s, e) => s + (e.transferSize || e.encodedBodySize || 0), nav.transferSize || nav.encodedBodySize || 0),
      peticiones: recursos.length + 1,
    };
  });
  await contexto.close();
  return r;
}

async function run(navegador, direccion) {
  const p = await navegador.newPage();
  await p.goto(direccion, { waitUntil: 'load' });
  await p.waitForFunction(() => globalThis.lanzil?.listoEn !== undefined, { polling: 5 });
  await p.click('#PestanaVariasVeces');
  const r = await p.evaluate(async (n) => {
    ETiradasRealizar.value = String(n);
    SBTirarSV.click();
    const sv = globalThis.lanzil.paginaSV;
    while (sv.enMarcha()) await new Promise((ok) => setTimeout(ok, 20));
    await new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok)));
    const { desde, hasta, enTrabajador } = sv.estado.reloj;
    return { ms: hasta - desde, enTrabajador, tiradas: ENTiradasSV.value, camino: globalThis.lanzil.motor.camino() };
  }, TIRADAS);
  await p.close();
  return r;
}

const { servidor, direccion } = await sirveSitio();
console.log(`Sitio: ${SITIO}; ${TIRADAS} tiradas por serie, ${RONDAS} cargas por navegador\n`);
for (const nombre of Object.keys(NAVEGADORES)) {
  const navegador = await abreNavegador(nombre);
  await carga(navegador, direccion); // the first load warms the caches of the system
  const cargas = [];
  for (let k = 0; k < RONDAS; k++) cargas.push(await carga(navegador, direccion));
  const s = await run(navegador, direccion);
  await navegador.close();
  console.log(`${nombre} (${(await import('node:child_process')).execFileSync(NAVEGADORES[nombre], ['--version'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim()})`);
  console.log(`  carga: núcleo listo en ${mediana(cargas.map((c) => c.listo)).toFixed(0)} ms, primera tirada a la vista en ${mediana(cargas.map((c) => c.tirada)).toFixed(0)} ms (medianas de ${RONDAS}; load en ${mediana(cargas.map((c) => c.cargado)).toFixed(0)} ms)`);
  console.log(`  transferido: ${(cargas[0].transferidos / 1024).toFixed(1)} KiB en ${cargas[0].peticiones} peticiones`);
  console.log(`  serie de ${s.tiradas} tiradas (camino ${s.camino}): ${(s.ms / 1000).toFixed(2)} s, ${(TIRADAS / s.ms / 1000).toFixed(1)} M tiradas/s; el trabajador contó ${(TIRADAS / s.enTrabajador / 1000).toFixed(1)} M/s`);
}
servidor.close();

const total = tamanos.reduce((s, t) => s + t.gzip, 0);
console.log(`\nFicheros del sitio, comprimidos con gzip -9: ${(total / 1024).toFixed(1)} KiB en total`);
for (const t of tamanos.sort((a, b) => b.gzip - a.gzip)) {
  console.log(`  ${t.fichero.padEnd(32)} ${String(t.bytes).padStart(8)} B  ${String(t.gzip).padStart(7)} B`);
}
