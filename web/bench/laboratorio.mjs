// The "Laboratorio" page's pace in each browser, the median of RONDAS:
//   - a press of 10000 needles drawn (floor and sample space): the press's own work
//     on the page's thread (throws, figures, drawing, the copy to the canvases) and
//     the time to the frame that shows it whole, from an empty floor, with 50000 on
//     it (the press before goes onto the ground) and past 100000 (the oldest go:
//     both drawn again whole, in stretches where the page draws so);
//   - 100000 needles drawn again whole on a resize of the pictures' boxes: the time
//     to the frame after the last of it, and the longest gap between two frames
//     meanwhile (a stall is a long one);
//   - a press of 10^6 throws counted, not drawn, beside the batch page's count of as
//     many (cuentaCortes, the same core on the same thread), at L = 31, D = 40 and at
//     the seed's L = D = 1.
//   node web/bench/laboratorio.mjs [rondas] [chromium,firefox]   (LANZIL_RATIOS=1,2: the device pixel ratios;
//   LANZIL_WEB: the built site, so that two builds can be set side by side)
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
      // When both pictures are whole again (at once where the page draws in one go).
      const dibujado = () => (lab.dibujado ? lab.dibujado() : Promise.resolve());
      // One press of n: its work on the page's thread, and to the frame that shows it.
      const tira = async (n) => {
        await cuadro();
        const t0 = performance.now();
        lab.tiraYDibuja(n);
        const t1 = performance.now();
        await dibujado();
        const t2 = await cuadro();
        return { trabajo: t1 - t0, cuadro: t2 - t0 };
      };
      // The pictures' boxes a little narrower or wider, as a resize of the window
      // makes them: to the frame after the pictures are whole again, and the longest
      // gap between frames meanwhile.
      const figuras = document.querySelector('.lab-dibujos');
      const redimensiona = async () => {
        await cuadro();
        let hueco = 0;
        let antes = performance.now();
        let sigue = true;
        const mira = (t) => {
          hueco = Math.max(hueco, t - antes);
          antes = t;
          if (sigue) requestAnimationFrame(mira);
        };
        requestAnimationFrame(mira);
        const t0 = performance.now();
        // Each round the other way: one evaluation a round, so kept in the page.
        figuras.style.width = figuras.style.width ? '' : '92%';
        await cuadro();
        await cuadro();
        await dibujado();
        const t1 = await cuadro();
        sigue = false;
        return { cuadro: t1 - t0, hueco };
      };
      const r = { vacio: [], con50000: [], pasado100000: [], redibujo: [] };
      for (let k = 0; k < RONDAS; k++) {
        await pon('31', '40');
        await pon('31', '40');
        document.getElementById('SBResetLab').click();
        await cuadro();
        await dibujado();
        r.vacio.push(await tira(10000));
        for (let i = 0; i < 4; i++) await tira(10000);
        r.con50000.push(await tira(10000));
        for (let i = 0; i < 5; i++) await tira(10000);
        r.pasado100000.push(await tira(10000));
        r.redibujo.push(await redimensiona());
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
        redibujo: { cuadro: med(r.redibujo.map((x) => x.cuadro)), hueco: med(r.redibujo.map((x) => x.hueco)) },
        cuenta,
      };
    },
    1,
  ).then((r) => ({ ...r, ratio }));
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
        redibujo: { cuadro: med((x) => x.redibujo.cuadro), hueco: med((x) => x.redibujo.hueco) },
        cuenta: Object.fromEntries(
          Object.keys(rondas[0].cuenta).map((par) => [
            par,
            { laboratorio: med((x) => x.cuenta[par].laboratorio), lote: med((x) => x.cuenta[par].lote) },
          ]),
        ),
      };
      console.log(`  ${nombre}, ${ratio}x (trabajo en el hilo de la página / hasta el cuadro que lo muestra, ms):`);
      console.log(`    tirada de 10000, suelo vacío          ${f(r.vacio.trabajo)} / ${f(r.vacio.cuadro)}`);
      console.log(`    tirada de 10000, con 50000 en el suelo ${f(r.con50000.trabajo)} / ${f(r.con50000.cuadro)}`);
      console.log(`    tirada de 10000, pasadas las 100000   ${f(r.pasado100000.trabajo)} / ${f(r.pasado100000.cuadro)}`);
      console.log(`    cambio de tamaño con 100000: hasta el dibujo entero ${f(r.redibujo.cuadro)}, el mayor hueco entre cuadros ${f(r.redibujo.hueco)}`);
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
