// A worker of the "Experimentos" page: gets the compiled core from the page once,
// runs its loops a moment (calienta), then counts the pieces it is sent, each from its own skipped-ahead state, and
// answers with their crossings as the core gives them.
import { cargaNucleo } from './nucleo/nucleo.js';

let nucleo = null;

self.addEventListener('message', async ({ data }) => {
  if (data.modulo) {
    try {
      nucleo = await cargaNucleo({ modulo: data.modulo });
      // The engine's optimised code for the counting loops, before the first run.
      nucleo.calienta();
      self.postMessage({ listo: true, camino: nucleo.camino });
    } catch (error) {
      self.postMessage({ listo: false, error: String(error?.message ?? error) });
    }
    return;
  }
  const { id, tiradas, experimentos, desde, hasta, experimento } = data;
  let e = null;
  try {
    e = nucleo.experimentos(tiradas, experimentos);
    if (experimento !== undefined) {
      // A stretch of one of several long experiments.
      self.postMessage({ id, trozo: e.cuentaTrozo(experimento, desde, hasta) });
    } else if (experimentos === 1) {
      // One run: the stretch of throws desde + 1 to hasta, with the curve's counts in it.
      const tramo = e.cuentaTramo(desde, hasta);
      self.postMessage({ id, tramo }, [tramo.cortesEnHitos.buffer]);
    } else {
      // The experiments desde + 1 to hasta, as their table's rows.
      e.cuenta(desde, hasta - desde);
      const filas = e.sacaFilas();
      self.postMessage({ id, filas }, [filas.cortes.buffer, filas.veces.buffer]);
    }
  } catch (error) {
    self.postMessage({ id, error: String(error?.message ?? error) });
  } finally {
    e?.libera();
  }
});
