// The help viewer: the help file's topics ("navegador", this edition's own
// overview, "historia", "programa", "laboratorio") in a window of their own
// beside the pages, which stay usable; Esc or its close button closes it and
// gives the focus back. The file is read at the first opening.

export function montaAyuda(dialogo, texto, direccion = 'bajo-demanda/ayuda.html') {
  let cargada = null;
  let focoAntes = null;

  function carga() {
    cargada ??= fetch(direccion)
      .then((r) => {
        if (!r.ok) throw new Error(`${r.status}`);
        return r.text();
      })
      .then((html) => {
        const doc = new DOMParser().parseFromString(html, 'text/html');
        // The file's topics are anchors named by their context strings.
        for (const a of doc.querySelectorAll('a[name]')) {
          a.closest('h1, h2, h3, h4')?.setAttribute('id', a.getAttribute('name'));
          a.remove();
        }
        for (const h of doc.querySelectorAll('h2')) h.replaceWith(Object.assign(doc.createElement('h1'), { innerHTML: h.innerHTML }));
        for (const h of doc.querySelectorAll('h3')) h.replaceWith(Object.assign(doc.createElement('h2'), { innerHTML: h.innerHTML, id: h.id }));
        for (const h of doc.querySelectorAll('h4')) h.replaceWith(Object.assign(doc.createElement('h3'), { innerHTML: h.innerHTML }));
        texto.replaceChildren(...[...doc.body.childNodes].map((n) => document.importNode(n, true)));
      });
    return cargada;
  }

  function cierra() {
    dialogo.close();
  }

  dialogo.addEventListener('close', () => focoAntes?.focus());
  dialogo.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      cierra();
    }
  });
  dialogo.querySelector('.cierra').addEventListener('click', cierra);
  texto.addEventListener('click', (e) => {
    const a = e.target.closest('a[href^="#"]');
    if (!a) return;
    e.preventDefault();
    irA(a.getAttribute('href').slice(1));
  });

  function irA(tema) {
    const destino = texto.querySelector(`#${CSS.escape(tema)}`);
    if (destino) texto.scrollTop = destino.offsetTop - texto.offsetTop;
  }

  return {
    // The contents, then the jump to the topic; a file that cannot be read shows nothing.
    async muestra(tema) {
      try {
        await carga();
      } catch {
        cargada = null;
        return;
      }
      if (!dialogo.open) {
        focoAntes = document.activeElement;
        dialogo.show();
      }
      irA(tema);
      texto.focus();
    },
  };
}
