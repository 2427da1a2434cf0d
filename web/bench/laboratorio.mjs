// The "Laboratorio" page's pace in each browser, the median of RONDAS:
//   - a press of 10000 needles drawn (floor and sample space): the press's own work
//     on the page's thread (throws, figures, layout, canvas calls) and the time to
//     the frame that shows it, from an empty floor, with 50000 on it (the press before
//     goes onto the ground) and past 100000 (the oldest go: both drawn whole);
//   - 100000 needles drawn again whole, as on a resize, and a real resize of the
//     window to the frame after it;
//   - a press of 10^6 throws counted, not drawn, beside the batch page's count of as
//     many (cuentaCortes, the same core on the same thread), at L = 31, D = 40 and at
//     the seed's L = D = 1.
//   node web/bench/laboratorio.mjs [rondas] [chromium,firefox]   (LANZIL_RATIOS=1,2: the device pixel ratios)
import { abreNavegador, NAVEGADORES, sirveSitio } from '../../tests/web/navegador/navegadores.mjs';

const RONDAS = Number(process.argv[2] ?? 5);
const Navegadores = process.argv[3] ? process.argv[3].split(",") : Object.keys(NAVEGADORES);
const mediana = (v) => [...v].sort((a, b) => a - b)[v.length >> 1];
const Marco = 1000 / 60;

async function mide(p, ratio) {
  return p.evaluate(
    async (RONDAS) => {
      // RONDAS here is one: the caller repeats.
      const lab = globalThis.lanzil.laboratorio;
      const nucleo = lab.laboratorio();
      const cuadro = () => new Promise((r) => requestAnimationFrame(() => r(performance.now())));
      const med = (v) => [...v].sort((a, b) => a - b)[v.length >> 1];
      const pon = async (l, d) => {
        ELongitudLab.value = l;
        ESeparacionLab.value = d;
        ELongitudLab.dispatchEvent(new Event('change'));
        await cuadro();
      };
      // One press of n: its work on the page's thread, and to the frame that shows it.
      const tira = async (n) => {
        await cuadro();
        const t0 = performance.now();
        lab.tiraYDibuja(n);
        const t1 = performance.now();
        const t2 = await cuadro();
        return { trabajo: t1 - t0, cuadro: t2 - t0 };
      };
      const r = { vacio: [], con50000: [], pasado100000: [], redibujo: [] };
      for (let k = 0; k < RONDAS; k++) {
        await pon('31', '40');
        await pon('31', '40');
        document.getElementById('SBResetLab').click();
        await cuadro();
        r.vacio.push(await tira(10000));
        for (let i = 0; i < 4; i++) await tira(10000);
        r.con50000.push(await tira(10000));
        for (let i = 0; i < 5; i++) await tira(10000);
        r.pasado100000.push(await tira(10000));
        await cuadro();
        const t0 = performance.now();
        lab.redibuja();
        const t1 = performance.now();
        r.redibujo.push({ trabajo: t1 - t0, cuadro: (await cuadro()) - t0 });
      }
      // 10^6 counted, not drawn, beside the batch page's count of 10^6.
      const nc = await globalThis.lanzil.motor.preparaMotor();
      const cuenta = {};
      for (const [l, d] of [['31', '40'], ['1', '1']]) {
        await pon(l, d);
        const ms = [], sv = [];
        for (let k = 0; k < RONDAS; k++) {
          let t0 = performance.now();
          nucleo.tira(0, 1000000, { guarda: false });
          ms.push(performance.now() - t0);
          nucleo.ponACero();
          t0 = performance.now();
          nc.cuentaCortes(0, 1000000);
          sv.push(performance.now() - t0);
        }
        cuenta[`${l}/${d}`] = { laboratorio: med(ms), lote: med(sv) };
      }
      const medianas = (v) => ({ trabajo: med(v.map((x) => x.trabajo)), cuadro: med(v.map((x) => x.cuadro)) });
      return {
        vacio: medianas(r.vacio),
        con50000: medianas(r.con50000),
        pasado100000: medianas(r.pasado100000),
        redibujo: medianas(r.redibujo),
        cuenta,
      };
    },
    1,
  ).then((r) => ({ ...r, ratio }));
}

// A real resize with 100000 on the floor: from the viewport's change to the frame
// after the pictures were drawn again.
async function redimensiona(p) {
  const ms = [];
  for (let k = 0; k < RONDAS; k++) {
    await p.setViewport({ width: k % 2 ? 1280 : 1100, height: 900 });
    const t = await p.evaluate(
      () =>
        new Promise((listo) => {
          const t0 = performance.now();
          requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(() => listo(performance.now() - t0))));
        }),
    );
    ms.push(t);
  }
  return mediana(ms);
}

const { servidor, direccion } = await sirveSitio();
const f = (x) => x.toFixed(1).padStart(6);
console.log(`La página "Laboratorio" (mediana de ${RONDAS}; un cuadro a 60 Hz: ${Marco.toFixed(1)} ms):`);
for (const nombre of Navegadores) {
  const navegador = await abreNavegador(nombre);
  try {
    for (const ratio of process.env.LANZIL_RATIOS ? process.env.LANZIL_RATIOS.split(",").map(Number) : [1, 2]) {
      const p = await navegador.newPage();
      await p.setViewport({ width: 1280, height: 900, deviceScaleFactor: ratio });
      await p.goto(direccion, { waitUntil: 'load' });
      await p.waitForSelector('html[data-listo]');
      await p.click('#PestanaLaboratorio');
      await p.evaluate(() => globalThis.lanzil.laboratorio.listo());
      // One round an evaluation, so that none outlasts the protocol's timeout.
      const rondas = [];
      for (let k = 0; k < RONDAS; k++) rondas.push(await mide(p, ratio));
      const med = (f) => mediana(rondas.map(f));
      const partes = (c) => ({ trabajo: med((x) => x[c].trabajo), cuadro: med((x) => x[c].cuadro) });
      const r = {
        vacio: partes('vacio'),
        con50000: partes('con50000'),
        pasado100000: partes('pasado100000'),
        redibujo: partes('redibujo'),
        cuenta: Object.fromEntries(
          Object.keys(rondas[0].cuenta).map((par) => [
            par,
            { laboratorio: med((x) => x.cuenta[par].laboratorio), lote: med((x) => x.cuenta[par].lote) },
          ]),
        ),
      };
      const rd = await redimensiona(p);
      console.log(`  ${nombre}, ${ratio}x (trabajo en el hilo de la página / hasta el cuadro que lo muestra, ms):`);
      console.log(`    tirada de 10000, suelo vacío          ${f(r.vacio.trabajo)} / ${f(r.vacio.cuadro)}`);
      console.log(`    tirada de 10000, con 50000 en el suelo ${f(r.con50000.trabajo)} / ${f(r.con50000.cuadro)}`);
      console.log(`    tirada de 10000, pasadas las 100000   ${f(r.pasado100000.trabajo)} / ${f(r.pasado100000.cuadro)}`);
      console.log(`    100000 agujas dibujadas de nuevo      ${f(r.redibujo.trabajo)} / ${f(r.redibujo.cuadro)}`);
      console.log(`    cambio de tamaño con 100000, al cuadro tras el dibujo       ${f(rd)}`);
      for (const [par, c] of Object.entries(r.cuenta))
        console.log(
          `    10^6 contadas sin dibujar, L/D = ${par}: ${f(c.laboratorio)} ms, la página de series ${f(c.lote)} ms (${(c.laboratorio / c.lote).toFixed(2)}x)`,
        );
      await p.close();
    }
  } finally {
    await navegador.close();
  }
}
servidor.closeAllConnections?.();
servidor.close();
