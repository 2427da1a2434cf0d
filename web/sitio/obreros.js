// The "Experimentos" page's workers: one for each core the browser offers, each
// given the one compiled core, counting pieces from a queue so that a worker
// slowed by the rest of the machine holds up the end by one short piece at most.
// What they count does not depend on how many there are: every piece starts from
// its own skipped-ahead state, and the page's set adds the pieces up in the core.

// Throws a piece holds at most: short enough for the progress bar and for Parar,
// long enough that a piece's start does not show.
const TiradasPorPieza = 1 << 24;
// Pieces per worker at least, where the work allows.
const PiezasPorObrero = 8;

// The pieces of Experimentos experiments of Tiradas throws: stretches of throws of
// the one run, runs of whole experiments, or stretches of experiments longer than
// a piece. Each { desde, hasta, tiradas } (and { experimento } for the last kind),
// tiradas its throws.
export function cortaEnPiezas(tiradas, experimentos, obreros) {
  const piezas = [];
  const total = tiradas * experimentos;
  if (experimentos === 1) {
    const cuantas = Math.max(Math.ceil(total / TiradasPorPieza), Math.min(obreros * PiezasPorObrero, Math.ceil(total / 65536)));
    for (let k = 0; k < cuantas; ++k) {
      const desde = Math.floor((total * k) / cuantas);
      const hasta = Math.floor((total * (k + 1)) / cuantas);
      if (hasta > desde) piezas.push({ desde, hasta, tiradas: hasta - desde });
    }
    return piezas;
  }
  if (tiradas > TiradasPorPieza) {
    // Experiments longer than a piece, each cut in stretches of its throws.
    const trozos = Math.ceil(tiradas / TiradasPorPieza);
    for (let experimento = 0; experimento < experimentos; ++experimento) {
      for (let k = 0; k < trozos; ++k) {
        const desde = Math.floor((tiradas * k) / trozos);
        const hasta = Math.floor((tiradas * (k + 1)) / trozos);
        piezas.push({ experimento, desde, hasta, tiradas: hasta - desde });
      }
    }
    return piezas;
  }
  let porPieza = Math.max(1, Math.floor(TiradasPorPieza / tiradas));
  porPieza = Math.max(1, Math.min(porPieza, Math.ceil(experimentos / (obreros * PiezasPorObrero))));
  for (let desde = 0; desde < experimentos; desde += porPieza) {
    const hasta = Math.min(experimentos, desde + porPieza);
    piezas.push({ desde, hasta, tiradas: (hasta - desde) * tiradas });
  }
  return piezas;
}

export function creaObreros(modulo, cuantos, direccion = new URL('./trabajador-experimentos.js', import.meta.url)) {
  const obreros = [];
  const listos = [];
  for (let i = 0; i < cuantos; ++i) {
    const w = new Worker(direccion, { type: 'module', name: `lanzil-experimentos-${i + 1}` });
    obreros.push(w);
    listos.push(
      new Promise((bien, mal) => {
        const alListo = ({ data }) => {
          if (!('listo' in data)) return;
          w.removeEventListener('message', alListo);
          if (data.listo) bien(data.camino);
          else mal(new Error(data.error));
        };
        w.addEventListener('message', alListo);
        w.addEventListener('error', (e) => mal(new Error(e.message || 'El trabajador no arranca')), { once: true });
      }),
    );
    w.postMessage({ modulo });
  }
  const preparados = Promise.all(listos);
  let siguienteId = 1;
  let tanda = null; // the run in progress
  let retenidos = false; // no new piece starts while held

  // Counts the pieces of a run, handing each one's result to alPedazo(pieza, datos)
  // as it arrives; resolves once all are in, or with null once parado.
  async function cuenta({ tiradas, experimentos, piezas, alPedazo }) {
    await preparados;
    const cola = piezas.slice();
    const propia = { parada: false, ociosos: [] };
    tanda = propia;
    return new Promise((bien, mal) => {
      let pendientes = piezas.length;
      if (!pendientes) bien(true);
      const sigue = (w) => {
        if (propia.parada) return;
        if (retenidos) {
          propia.ociosos.push(w);
          return;
        }
        const pieza = cola.shift();
        if (!pieza) return;
        const id = siguienteId++;
        const alResultado = ({ data }) => {
          if (data.id !== id) return;
          w.removeEventListener('message', alResultado);
          if (propia.parada) return;
          if (data.error) {
            propia.parada = true;
            mal(new Error(data.error));
            return;
          }
          alPedazo(pieza, data);
          if (--pendientes === 0) bien(true);
          else sigue(w);
        };
        w.addEventListener('message', alResultado);
        const { experimento, desde, hasta } = pieza;
        w.postMessage({ id, tiradas, experimentos, experimento, desde, hasta });
      };
      propia.sigue = sigue;
      propia.para = () => {
        propia.parada = true;
        bien(null);
      };
      for (const w of obreros) sigue(w);
    });
  }

  return {
    cuantos,
    preparados,
    cuenta,
    // Stops the run in progress: the pieces being counted are let finish and ignored.
    para() {
      tanda?.para?.();
    },
    // Held, a worker that ends its piece takes no other until let go.
    retiene(si) {
      retenidos = si;
      if (!si && tanda?.sigue) for (const w of tanda.ociosos.splice(0)) tanda.sigue(w);
    },
    termina() {
      for (const w of obreros) w.terminate();
    },
  };
}
