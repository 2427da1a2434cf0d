// A page whose script and style sheet come the first time they are needed (the
// page first shows, or something asks for it), not with the site's first load:
// they sit in bajo-demanda/, which the service worker keeps all the same, so the
// page opens offline too. A press made on the page while they arrive is held and
// made once the page is mounted, so that the keyboard works from the first moment.

const estilos = new Map();
// A style sheet, once, resolved when it applies (or could not load: the page works unstyled).
export function cargaEstilo(url) {
  if (!estilos.has(url)) {
    estilos.set(
      url,
      new Promise((hecho) => {
        const enlace = Object.assign(document.createElement('link'), { rel: 'stylesheet', href: url });
        enlace.addEventListener('load', hecho);
        enlace.addEventListener('error', hecho);
        document.head.append(enlace);
      }),
    );
  }
  return estilos.get(url);
}

// `importa` loads the module (import() with its literal path, so that the page's
// module map holds it once); `monta` mounts the page with it and returns its object.
export function paginaPerezosa({ pagina, importa, estilos: hojas = [], monta }) {
  let montada = null;
  let pendiente = null;

  function retiene(e) {
    const b = e.type === 'submit' ? e.target : e.target.closest?.('button');
    if (!b || !pagina.contains(b)) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    pendiente = b;
  }
  pagina.addEventListener('click', retiene, true);
  pagina.addEventListener('submit', retiene, true);

  function carga() {
    montada ??= Promise.all([importa(), ...hojas.map(cargaEstilo)])
      .then(([modulo]) => {
        pagina.removeEventListener('click', retiene, true);
        pagina.removeEventListener('submit', retiene, true);
        const objeto = monta(modulo);
        const b = pendiente;
        pendiente = null;
        if (b instanceof HTMLFormElement) b.requestSubmit();
        else if (b && !b.disabled) b.click();
        return objeto;
      })
      .catch((error) => {
        montada = null;
        throw error;
      });
    return montada;
  }

  new MutationObserver(() => {
    if (!pagina.hidden) carga().catch((error) => console.error(error));
  }).observe(pagina, { attributes: true, attributeFilter: ['hidden'] });

  return { carga };
}
