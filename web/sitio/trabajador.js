// The worker of the batch page: given the compiled core first, it counts
// stretches of throws from a generator state with the core's fastest path and
// answers with the crossings, the state after them and the time the count took.
import { cargaNucleo } from './nucleo/nucleo.js';

let nucleo = null;

self.addEventListener('message', async ({ data }) => {
  if (data.modulo) {
    // The engine's optimised code for the counting loops, before the first run.
    nucleo = cargaNucleo({ modulo: data.modulo }).then((nc) => {
      nc.calienta();
      return nc;
    });
    return;
  }
  const { id, semilla, n } = data;
  try {
    const nc = await nucleo;
    const t0 = performance.now();
    const r = nc.cuentaCortes(semilla, n);
    self.postMessage({ id, cortes: r.cortes, semilla: r.semilla, ms: performance.now() - t0 });
  } catch (error) {
    self.postMessage({ id, error: String(error?.message ?? error) });
  }
});
