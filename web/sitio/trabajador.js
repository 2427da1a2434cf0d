// The worker of the batch page: counts stretches of throws from a generator
// state with the core's fastest path, and answers with the crossings, the
// state after them and the time the count took.
import { cargaNucleo } from './nucleo-enlace.js';

const nucleo = cargaNucleo();

self.addEventListener('message', async ({ data: { id, semilla, n } }) => {
  try {
    const nc = await nucleo;
    const t0 = performance.now();
    const { cortes, semilla: despues } = nc.cuenta(semilla, n);
    self.postMessage({ id, cortes, semilla: despues, ms: performance.now() - t0 });
  } catch (error) {
    self.postMessage({ id, error: String(error?.message ?? error) });
  }
});
