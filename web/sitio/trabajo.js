// The batch page's worker, seen from the page: cuenta(semilla, n) counts n
// throws from a generator state there and resolves to { cortes, semilla, ms }.
// Requests are answered in order, one after another. The worker gets the
// core's compiled module, so it is compiled once for the page.

export function creaTrabajador(modulo, direccion = new URL('./trabajador.js', import.meta.url)) {
  const trabajador = new Worker(direccion, { type: 'module', name: 'lanzil-tiradas' });
  trabajador.postMessage({ modulo });
  const esperando = new Map();
  let siguiente = 1;
  let fallo = null;
  trabajador.addEventListener('message', ({ data }) => {
    const p = esperando.get(data.id);
    esperando.delete(data.id);
    if (data.error) p?.mal(new Error(data.error));
    else p?.bien(data);
  });
  trabajador.addEventListener('error', (e) => {
    fallo = new Error(e.message || 'El trabajador no arranca');
    for (const p of esperando.values()) p.mal(fallo);
    esperando.clear();
  });
  return {
    cuenta(semilla, n) {
      if (fallo) return Promise.reject(fallo);
      const id = siguiente++;
      return new Promise((bien, mal) => {
        esperando.set(id, { bien, mal });
        trabajador.postMessage({ id, semilla, n });
      });
    },
    termina: () => trabajador.terminate(),
  };
}
