// The about box: modal, focus on "OK" (Enter or Space closes it), Esc does
// nothing, the links do not close it. While it is up, a batch run waits.

export function montaAcercaDe(dialogo, { alAbrir, alCerrar } = {}) {
  // Esc would close a modal dialog; the box has no cancel button.
  dialogo.addEventListener('cancel', (e) => e.preventDefault());
  dialogo.addEventListener('close', () => alCerrar?.());
  return {
    muestra() {
      if (dialogo.open) return;
      alAbrir?.();
      dialogo.showModal();
      dialogo.querySelector('#OKButton').focus();
    },
  };
}
