// While the core loads: "Cargando…" in sight (with the download's share where
// the server gives its length), the pages' buttons greyed and marked
// unavailable, and the last press made then held and made once the core is
// ready, so that no press is lost.

const Botones = '.pagina button';

export function montaCarga({ linea, raiz = document }) {
  let pendiente = null;
  const botones = () => [...raiz.querySelectorAll(Botones)];
  for (const b of botones()) b.setAttribute('aria-disabled', 'true');

  function retiene(e) {
    const b = e.target.closest?.(Botones);
    if (!b || b.getAttribute('aria-disabled') !== 'true' || !linea.isConnected) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    pendiente = b;
    linea.dataset.pendiente = `«${b.textContent.trim()}» se hará en cuanto cargue.`;
    pinta();
  }
  raiz.addEventListener('click', retiene, true);

  let parte = null;
  function pinta() {
    const cuanto = parte === null ? '' : ` ${Math.floor(parte * 100)} %`;
    linea.textContent = `Cargando…${cuanto}` + (linea.dataset.pendiente ? ` ${linea.dataset.pendiente}` : '');
  }
  pinta();

  return {
    // The share of the core's download, 0 to 1.
    progreso(p) {
      parte = Math.min(1, Math.max(0, p));
      pinta();
    },
    listo() {
      const b = suelta();
      if (b && !b.disabled) b.click();
    },
    // The core will not come (the page's alert says why): the buttons go back to
    // their own handlers, which say so for each press, and a held press is dropped.
    falla() {
      suelta();
    },
  };

  function suelta() {
    raiz.removeEventListener('click', retiene, true);
    for (const b of botones()) b.removeAttribute('aria-disabled');
    linea.remove();
    const b = pendiente;
    pendiente = null;
    return b;
  }
}

// The response as it arrives, its share told to `avisa`, where it has a length.
export function conProgreso(respuesta, avisa) {
  const total = Number(respuesta.headers.get('Content-Length'));
  if (!respuesta.body || !(total > 0) || respuesta.headers.get('Content-Encoding')) return respuesta;
  let llegado = 0;
  const cuenta = new TransformStream({
    transform(trozo, control) {
      llegado += trozo.byteLength;
      avisa(llegado / total);
      control.enqueue(trozo);
    },
  });
  return new Response(respuesta.body.pipeThrough(cuenta), { headers: respuesta.headers, status: respuesta.status });
}
