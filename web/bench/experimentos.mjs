// The "Experimentos" page's pace, in each browser in turn, beside lanzil-lote on
// the same machine in the same sitting: the whole cycle (2147483647 throws, one
// experiment) on a fresh page (a new one each round, its workers ready) and on a
// warmed one, 1000 experiments of 10^6 throws beside one run of 10^9, two
// experiments of 10^9 (each cut among the workers) and 2147483647 experiments of
// one throw, each from the press of "Repetir experimentos" to the counting's end
// and to the lines shown, the median of RONDAS runs, with the number of workers.
//   node web/bench/experimentos.mjs [rondas] [lanzil-lote]
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { abreNavegador, NAVEGADORES, sirveSitio } from '../../tests/web/navegador/navegadores.mjs';

const raiz = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const RONDAS = Number(process.argv[2] ?? 5);
const lote = process.argv[3] ?? path.join(raiz, 'build/test/lote/lanzil-lote');
const mediana = (v) => [...v].sort((a, b) => a - b)[v.length >> 1];

const Casos = [
  ['ciclo entero', 2147483647, 1],
  ['2147483647 x 1', 1, 2147483647],
  ['1000 x 10^6', 1000000, 1000],
  ['1 x 10^9', 1000000000, 1],
  ['2 x 10^9', 1000000000, 2],
];

function enLote(n, b) {
  const ms = [];
  for (let r = 0; r < RONDAS; ++r) {
    const t0 = performance.now();
    const s = spawnSync(lote, [String(n), ...(b > 1 ? ['--bloques', String(b)] : [])], { encoding: 'utf8' });
    if (s.status !== 0) throw new Error(s.stderr);
    ms.push(performance.now() - t0);
  }
  return mediana(ms);
}

async function enNavegador(p, n, b) {
  return p.evaluate(
    async (n, b) => {
      document.getElementById('ETiradasExperimento').value = String(n);
      document.getElementById('ENumeroExperimentos').value = String(b);
      document.getElementById('LineasExp').textContent = '';
      const pagina = document.getElementById('Experimentos');
      const t0 = performance.now();
      document.getElementById('SBRepetir').click();
      await new Promise((listo) => {
        const mira = () => (document.getElementById('LineasExp').textContent ? listo() : setTimeout(mira, 2));
        mira();
      });
      return { cuenta: Number(pagina.dataset.ms), total: performance.now() - t0, obreros: Number(pagina.dataset.obreros) };
    },
    n,
    b,
  );
}

const { servidor, direccion } = await sirveSitio();
const filas = [];
const hayLote = fs.existsSync(lote);
// A page loaded afresh in a context of its own, on the Experimentos page with its
// workers ready; and how long they took from the page's start.
async function paginaNueva(navegador) {
  const contexto = await navegador.createBrowserContext();
  const p = await contexto.newPage();
  await p.setViewport({ width: 1280, height: 900 });
  await p.goto(direccion, { waitUntil: 'load' });
  await p.waitForSelector('html[data-listo]');
  await p.click('#PestanaExperimentos');
  const listos = await p.evaluate(async () => {
    const { experimentos } = globalThis.lanzil;
    if (experimentos.obrerosListos) await experimentos.obrerosListos();
    else {
      // A site without that hook: its workers readied by a run of one throw.
      document.getElementById('ETiradasExperimento').value = '1';
      document.getElementById('ENumeroExperimentos').value = '1';
      document.getElementById('SBRepetir').click();
      while (!document.getElementById('LineasExp').textContent) await new Promise((ok) => setTimeout(ok, 2));
    }
    return performance.now();
  });
  return { contexto, p, listos };
}

for (const nombre of Object.keys(NAVEGADORES)) {
  const navegador = await abreNavegador(nombre);
  // The first whole cycle of fresh pages.
  {
    const rondas = [];
    const listos = [];
    for (let r = 0; r < RONDAS; ++r) {
      const { contexto, p, listos: ms } = await paginaNueva(navegador);
      listos.push(ms);
      rondas.push(await enNavegador(p, 2147483647, 1));
      await contexto.close();
    }
    filas.push({
      navegador: nombre,
      caso: `ciclo entero, página nueva (obreros listos a los ${Math.round(mediana(listos))} ms)`,
      obreros: rondas[0].obreros,
      'cuenta (ms)': Math.round(mediana(rondas.map((x) => x.cuenta))),
      'hasta las líneas (ms)': Math.round(mediana(rondas.map((x) => x.total))),
    });
  }
  const { p } = await paginaNueva(navegador);
  // The workers made and their module instantiated by a first short run, and the
  // engine's optimised code in every worker by a whole cycle not measured (an
  // engine starts with code compiled fast and replaces the hot functions while
  // they run, so a page's first long run is slower than the next ones).
  await enNavegador(p, 1000, 10);
  await enNavegador(p, 2147483647, 1);
  for (const [caso, n, b] of Casos) {
    const rondas = [];
    for (let r = 0; r < RONDAS; ++r) rondas.push(await enNavegador(p, n, b));
    filas.push({
      navegador: nombre,
      caso,
      obreros: rondas[0].obreros,
      'cuenta (ms)': Math.round(mediana(rondas.map((x) => x.cuenta))),
      'hasta las líneas (ms)': Math.round(mediana(rondas.map((x) => x.total))),
    });
  }
  await navegador.close();
}
servidor.close();
if (hayLote) {
  for (const [caso, n, b] of Casos)
    filas.push({ navegador: 'lanzil-lote', caso, obreros: '', 'cuenta (ms)': '', 'hasta las líneas (ms)': Math.round(enLote(n, b)) });
} else {
  console.log(`Sin ${lote}: no se mide lanzil-lote.`);
}
console.log(`Experimentos, mediana de ${RONDAS} rondas:`);
console.table(filas);
