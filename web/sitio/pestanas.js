// The page control: tabs that choose which page shows. The hidden page is out
// of reach (hidden, so neither the keyboard nor a screen reader finds it).
// Arrow keys, Home and End move between the tabs and show the page at once.

export function montaPestanas(lista, { alCambiar } = {}) {
  const pestanas = [...lista.querySelectorAll('[role="tab"]')];

  function muestra(elegida, { foco = false } = {}) {
    for (const p of pestanas) {
      const activa = p === elegida;
      p.setAttribute('aria-selected', String(activa));
      p.tabIndex = activa ? 0 : -1;
      document.getElementById(p.getAttribute('aria-controls')).hidden = !activa;
    }
    if (foco) elegida.focus();
    alCambiar?.(elegida.getAttribute('aria-controls'));
  }

  for (const p of pestanas) {
    p.addEventListener('click', () => muestra(p));
    p.addEventListener('keydown', (e) => {
      const i = pestanas.indexOf(p);
      const destino = {
        ArrowRight: pestanas[(i + 1) % pestanas.length],
        ArrowLeft: pestanas[(i + pestanas.length - 1) % pestanas.length],
        Home: pestanas[0],
        End: pestanas[pestanas.length - 1],
      }[e.key];
      if (!destino) return;
      e.preventDefault();
      muestra(destino, { foco: true });
    });
  }

  return {
    muestra: (id) => muestra(pestanas.find((p) => p.getAttribute('aria-controls') === id)),
    activa: () => pestanas.find((p) => p.getAttribute('aria-selected') === 'true').getAttribute('aria-controls'),
  };
}
