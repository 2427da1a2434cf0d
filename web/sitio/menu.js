// The menu bar: "Archivo" and "Ayuda", each opening its menu. By mouse, or by
// keyboard: Alt plus an access key opens a menu, the arrows move, Enter or the
// item's access key chooses, Esc closes and gives the focus back.

export function montaMenu(barra, acciones) {
  const cabezas = [...barra.querySelectorAll(':scope > .menu-entrada > [aria-haspopup]')];
  let abierta = null;
  let focoAntes = null;

  const menuDe = (cabeza) => document.getElementById(cabeza.getAttribute('aria-controls'));
  const itemsDe = (cabeza) => [...menuDe(cabeza).querySelectorAll('[role="menuitem"]')];

  // Where the focus goes back to: the control that had it before the menu
  // (a click on a menu's title takes it, which the menu does not count).
  function recuerdaFoco() {
    if (!barra.contains(document.activeElement)) focoAntes = document.activeElement;
  }

  function abre(cabeza, { primero = true } = {}) {
    if (abierta && abierta !== cabeza) cierra({ devuelveFoco: false });
    if (!abierta) recuerdaFoco();
    abierta = cabeza;
    cabeza.setAttribute('aria-expanded', 'true');
    menuDe(cabeza).hidden = false;
    if (primero) itemsDe(cabeza)[0].focus();
  }

  function cierra({ devuelveFoco = true } = {}) {
    if (!abierta) return;
    abierta.setAttribute('aria-expanded', 'false');
    menuDe(abierta).hidden = true;
    const cabeza = abierta;
    abierta = null;
    if (devuelveFoco) (focoAntes?.isConnected ? focoAntes : cabeza).focus();
  }

  function elige(item) {
    cierra();
    acciones[item.id]?.();
  }

  for (const cabeza of cabezas) {
    cabeza.addEventListener('pointerdown', recuerdaFoco);
    cabeza.addEventListener('click', () => (abierta === cabeza ? cierra() : abre(cabeza)));
    cabeza.addEventListener('keydown', (e) => {
      if (e.key === 'ArrowDown' || e.key === 'Enter' || e.key === ' ') {
        e.preventDefault();
        abre(cabeza);
      }
    });
    for (const item of itemsDe(cabeza)) {
      item.addEventListener('click', () => elige(item));
      item.addEventListener('keydown', (e) => {
        const items = itemsDe(cabeza);
        const i = items.indexOf(item);
        const j = cabezas.indexOf(cabeza);
        if (e.key === 'ArrowDown') items[(i + 1) % items.length].focus();
        else if (e.key === 'ArrowUp') items[(i + items.length - 1) % items.length].focus();
        else if (e.key === 'ArrowRight') abre(cabezas[(j + 1) % cabezas.length]);
        else if (e.key === 'ArrowLeft') abre(cabezas[(j + cabezas.length - 1) % cabezas.length]);
        else if (e.key === 'Escape') cierra();
        else if (e.key === 'Tab') cierra({ devuelveFoco: false });
        else {
          const porTecla = items.find((it) => it.dataset.tecla === e.key.toLowerCase());
          if (porTecla && !e.altKey && !e.ctrlKey && !e.metaKey) elige(porTecla);
          else return;
        }
        e.preventDefault();
      });
    }
  }

  // Alt+A opens "Archivo"; "Ayuda" has no access key.
  document.addEventListener('keydown', (e) => {
    if (!e.altKey || e.ctrlKey || e.metaKey) return;
    const cabeza = cabezas.find((c) => c.dataset.tecla && c.dataset.tecla === e.key.toLowerCase());
    if (cabeza && !document.querySelector('dialog[open]')) {
      e.preventDefault();
      abre(cabeza);
    }
  });
  document.addEventListener('pointerdown', (e) => {
    if (abierta && !abierta.parentElement.contains(e.target)) cierra({ devuelveFoco: false });
  });

  return { cierra, abierta: () => abierta };
}
