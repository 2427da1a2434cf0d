// The page "Tirar varias veces". A run counts in a worker, in stretches of a
// few milliseconds each, and the page shows the figures at the display's pace.
// The page keeps the window's rules:
//   - "Empezar" during a run starts a nested run, which makes its own count
//     first; then the outer run goes on toward its own (at most 64 deep);
//   - "Parar" ends every run in progress, each after one more throw; a nested
//     "Empezar" in the same turn clears it, as it does in the window;
//   - a single throw on the other page takes the next two draws of the one
//     generator, between the run's throws;
//   - "Poner a 0" clears the tallies and the run goes on with its count;
//   - the about box holds the run until it closes;
//   - at the tally's top every run stops, and the outermost one still making
//     throws says so, once, in the notice box, with its figures.
// The stretches follow one another from the generator's state: each starts
// where the one before ends (skipped ahead, so that two can be on their way
// at once), so the throws are those of one run made throw by throw.

import * as motor from './motor.js';

export const TopeRunsSV = 64;
// A stretch lasts about this long in the worker: "Parar" waits no more than two.
const MsPorTramo = 4;

export function montaPaginaSV({ cajas, botones, anuncia, avisa, trabajador }) {
  const estado = {
    TiradasSV: 0,
    CortesSV: 0,
    PararSV: false,
    // The activations, outermost first: each with its count and what it has yet to hand out.
    runs: [],
    enVuelo: 0,
    tiradasEnVuelo: 0,
    enCurso: false,
    retenida: false,
    tiradasPorTramo: 65536,
    pintura: 0,
    cambios: false,
    // When the runs in progress began and ended, and the time the worker counted.
    reloj: null,
    // The run that met the tally's top: { hechas, pedidas }.
    tope: null,
  };

  function pintaCifras() {
    estado.pintura = 0;
    if (!estado.cambios) return;
    estado.cambios = false;
    cajas.tiradas.value = estado.TiradasSV > 0 ? motor.textoEntero(estado.TiradasSV) : '';
    cajas.cortes.value = estado.CortesSV > 0 ? motor.textoEntero(estado.CortesSV) : '';
    if (estado.CortesSV > 0) cajas.estima.value = motor.textoEstima(estado.TiradasSV, estado.CortesSV);
  }

  function pidePintura() {
    estado.cambios = true;
    estado.pintura ||= requestAnimationFrame(pintaCifras);
  }

  function empieza() {
    if (!motor.motorListo() || estado.runs.length >= TopeRunsSV) return;
    const texto = cajas.cuenta.value;
    const cuenta = motor.leeCuenta(texto);
    // What was read and why, beside the box, as the window's hint would say it.
    if (cajas.leido) cajas.leido.textContent = motor.explicaCuenta(texto);
    cajas.cuenta.value = motor.textoEntero(cuenta);
    estado.PararSV = false;
    estado.runs.push({ cuenta, porRepartir: cuenta });
    if (!estado.enCurso) {
      estado.enCurso = true;
      estado.reloj = { desde: performance.now(), hasta: null, enTrabajador: 0 };
    }
    reparte();
  }

  function para() {
    estado.PararSV = true;
    if (!estado.enVuelo) reparte();
  }

  function reset() {
    estado.TiradasSV = 0;
    estado.CortesSV = 0;
    cajas.tiradas.value = '';
    cajas.cortes.value = '';
    cajas.estima.value = '';
  }

  // Hands stretches to the worker while a run has throws to make, the
  // innermost run first. A stop is taken here, between stretches (the
  // window's message pass): every run still running makes one more throw.
  function reparte() {
    if (estado.PararSV && estado.runs.length) {
      estado.PararSV = false;
      for (const r of estado.runs) r.porRepartir = Math.min(r.porRepartir, 1);
    }
    const quitaAcabados = () => {
      while (estado.runs.length && estado.runs.at(-1).porRepartir === 0) estado.runs.pop();
    };
    quitaAcabados();
    while (!estado.retenida && estado.enVuelo < 2 && estado.runs.length) {
      const run = estado.runs.at(-1);
      // No tally beyond the largest 32-bit count: every run ends there.
      const hueco = motor.TopeTiradas - estado.TiradasSV - estado.tiradasEnVuelo;
      if (hueco <= 0) {
        const dice = estado.runs.find((r) => r.porRepartir > 0) ?? run;
        estado.tope ??= { hechas: dice.cuenta - dice.porRepartir, pedidas: dice.cuenta };
        estado.runs.length = 0;
        break;
      }
      const n = Math.min(run.porRepartir, estado.tiradasPorTramo, hueco);
      run.porRepartir -= n;
      const desde = motor.apartaTiradas(n);
      estado.enVuelo++;
      estado.tiradasEnVuelo += n;
      // Without the worker (it did not start, or failed), the page counts the
      // stretch itself, one stretch a task, so that it still answers between two.
      trabajador
        .cuenta(desde, n)
        .catch(() => new Promise((hecho) => setTimeout(() => hecho(motor.cuentaAqui(desde, n)))))
        .then((r) => recibe(n, r));
      quitaAcabados();
    }
    if (estado.enCurso && !estado.runs.length && !estado.enVuelo) {
      estado.enCurso = false;
      estado.reloj.hasta = performance.now();
      termina();
    }
  }

  function recibe(n, { cortes, ms }) {
    estado.enVuelo--;
    estado.tiradasEnVuelo -= n;
    estado.reloj.enTrabajador += ms;
    estado.TiradasSV += n;
    estado.CortesSV += cortes;
    // Stretches sized to the worker's pace, so that "Parar" answers at once.
    if (n === estado.tiradasPorTramo && ms > 0) {
      const ideal = Math.round((n * MsPorTramo) / ms);
      estado.tiradasPorTramo = Math.max(4096, Math.min(1 << 24, ideal));
    }
    pidePintura();
    reparte();
  }

  function termina() {
    pidePintura();
    const tope = estado.tope;
    estado.tope = null;
    requestAnimationFrame(() => {
      anuncia(
        `Número de Tiradas ${cajas.tiradas.value}, Número de Cortes ${cajas.cortes.value || '0'}` +
          (cajas.estima.value ? `, Valor de PI actual ${cajas.estima.value.trim()}` : ''),
      );
      // With the last figures on the screen.
      if (tope) avisa?.(motor.avisoTope(tope.hechas, tope.pedidas));
    });
  }

  botones.empezar.addEventListener('click', empieza);
  botones.parar.addEventListener('click', para);
  botones.reset.addEventListener('click', reset);
  cajas.cuenta.addEventListener('input', () => {
    if (cajas.leido) cajas.leido.textContent = '';
  });
  cajas.cuenta.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      empieza();
    }
  });

  return {
    // While the about box is up no new stretch starts; then the run goes on where it stood.
    retiene(si) {
      estado.retenida = si;
      if (!si) reparte();
    },
    enMarcha: () => estado.enCurso,
    estado,
  };
}
