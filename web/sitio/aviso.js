// The program's notice box, the window's message box captioned "Lanzil": modal,
// read as an alert dialog with its text, the focus on "Aceptar"; "Aceptar" or Esc
// closes it and the focus goes back where it was.

export function montaAviso(dialogo) {
  const texto = dialogo.querySelector('p');
  let focoAntes = null;
  dialogo.addEventListener('close', () => {
    if (focoAntes?.isConnected) focoAntes.focus();
    focoAntes = null;
  });
  return {
    muestra(mensaje) {
      texto.textContent = mensaje;
      if (dialogo.open) return;
      focoAntes = document.activeElement;
      dialogo.showModal();
      dialogo.querySelector('button').focus();
    },
  };
}
