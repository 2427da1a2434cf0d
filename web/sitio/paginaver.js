// The page "Tirar de una en una": each press of "Tirar una vez" throws one
// needle, draws it on the board in place of the last, says "SI" or "NO" and
// shows the three figures; "Poner a 0" clears the page. The throw takes the
// next two draws of the page's one generator, whatever the batch page does.

import * as motor from './motor.js';
import * as tablero from './tablero.js';

export function montaPaginaVer({ lienzo, cajas, veredicto, botones, anuncia, avisa }) {
  const mapa = tablero.creaMapa(lienzo.width, lienzo.height);
  const estado = {
    TiradasVer: 0,
    CortesVer: 0,
    IniAnterior: { x: 0, y: 0 },
    FinAnterior: { x: 0, y: 0 },
    AgujaDibujada: false,
  };

  const muestra = () => tablero.muestra(lienzo, mapa);

  function DibujaTablero() {
    tablero.dibujaTablero(mapa);
  }

  // Repainting the whole board leaves only the bare board, whatever the white
  // line over the old needle left.
  function BorraAguja() {
    tablero.dibujaAguja(mapa, estado.IniAnterior, estado.FinAnterior, tablero.BLANCO);
    DibujaTablero();
  }

  function DibujaAguja(inicio, fin) {
    tablero.dibujaAguja(mapa, inicio, fin, tablero.OLIVA);
    estado.AgujaDibujada = true;
  }

  function SBTirarVerClick() {
    if (!motor.motorListo()) return;
    // Where in the page's one sequence this throw falls.
    const antes = motor.tiradasSacadas();
    const r = motor.tiraVer(estado.TiradasVer, estado.CortesVer, mapa.W, mapa.H);
    // At the top of the tally the press makes no throw and changes nothing but says why.
    if (!r.tirada) {
      avisa?.(motor.avisoTope());
      return;
    }
    estado.sacadasAntes = antes;
    const { corta, inicio, fin } = r.tirada;
    estado.TiradasVer = r.tiradas;
    cajas.tiradas.value = motor.textoEntero(estado.TiradasVer);
    if (corta) {
      estado.CortesVer = r.cortes;
      cajas.cortes.value = motor.textoEntero(estado.CortesVer);
    }
    veredicto.textContent = corta ? 'SI' : 'NO';
    if (estado.CortesVer > 0) {
      cajas.estima.value = motor.textoEstima(estado.TiradasVer, estado.CortesVer);
    }
    BorraAguja();
    estado.IniAnterior = inicio;
    estado.FinAnterior = fin;
    DibujaAguja(inicio, fin);
    muestra();
    anuncia(
      `${veredicto.textContent}. Número de Tiradas ${cajas.tiradas.value}, ` +
        `Número de Cortes ${cajas.cortes.value || '0'}` +
        (cajas.estima.value ? `, Valor de PI actual ${cajas.estima.value.trim()}` : ''),
    );
  }

  function ResetVer() {
    if (estado.AgujaDibujada) BorraAguja();
    estado.IniAnterior = { x: 0, y: 0 };
    estado.FinAnterior = { x: 0, y: 0 };
    estado.TiradasVer = 0;
    estado.CortesVer = 0;
    cajas.tiradas.value = '';
    cajas.cortes.value = '';
    cajas.estima.value = '';
    veredicto.textContent = '';
    muestra();
  }

  botones.tirar.addEventListener('click', SBTirarVerClick);
  botones.reset.addEventListener('click', ResetVer);

  // The board is painted once at start, and again whenever the device pixel
  // ratio changes (a zoom, a move to another screen): some browsers tell by
  // the media query, some by a resize.
  DibujaTablero();
  muestra();
  let ratio = globalThis.devicePixelRatio;
  const siCambia = () => {
    if (globalThis.devicePixelRatio === ratio) return;
    ratio = globalThis.devicePixelRatio;
    muestra();
    vigilaRatio();
  };
  const vigilaRatio = () => {
    matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', siCambia, { once: true });
  };
  vigilaRatio();
  addEventListener('resize', siCambia);

  return { estado, mapa };
}
