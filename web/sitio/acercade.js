// The about box: modal, focus on "OK" (Enter or Space closes it with result
// 1, its close box with 2), Esc does nothing, the links do not close it.
// Centred the first time, it comes back where it was left, for it can be
// dragged by its title bar. While it is up, a batch run waits.
import { arrastrable } from './arrastre.js';

export function montaAcercaDe(dialogo, { alAbrir, alCerrar } = {}) {
  // Esc would close a modal dialog; the box has no cancel button.
  dialogo.addEventListener('cancel', (e) => e.preventDefault());
  dialogo.addEventListener('close', () => alCerrar?.(dialogo.returnValue));
  dialogo.querySelector('.cierra').addEventListener('click', () => dialogo.close('2'));
  arrastrable(dialogo, dialogo.querySelector('.titulo-dialogo'));
  // Tab goes round the box's controls, as in a dialog of the desktop.
  dialogo.addEventListener('keydown', (e) => {
    if (e.key !== 'Tab') return;
    const controles = [...dialogo.querySelectorAll('a[href], button')];
    const i = controles.indexOf(document.activeElement);
    const j = e.shiftKey ? (i <= 0 ? controles.length - 1 : i - 1) : (i + 1) % controles.length;
    e.preventDefault();
    controles[j].focus();
  });
  return {
    muestra() {
      if (dialogo.open) return;
      dialogo.returnValue = '';
      alAbrir?.();
      dialogo.showModal();
      dialogo.querySelector('#OKButton').focus();
    },
  };
}
