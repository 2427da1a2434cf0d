#!/usr/bin/env bash
# The help viewer opens beside the main window where the screen has room: on a
# wide screen, to its right with their tops level; with the main window moved
# to the screen's right edge (in a second session), to its left. Frames
# included, the two never overlap. Screenshots in $2, named ayuda_al_lado_*.png.
#   ayuda_al_lado.sh <install prefix> <screenshot folder>
source "$(dirname "$0")/comun.sh"
e2e_argumentos "$@"
E2E_PANTALLA=1600x900x24 e2e_inicia

# The frame's rectangle of a window: sets M_IZQ M_ARR M_DER M_ABA (exclusive).
marco_de() {
  e2e_geometria "$1"
  e2e_marco "$1"
  M_IZQ=$((E2E_X - E2E_MARCO_IZQ))
  M_ARR=$((E2E_Y - E2E_MARCO_ARR))
  M_DER=$((E2E_X + E2E_ANCHO + E2E_MARCO_DER))
  M_ABA=$((E2E_Y + E2E_ALTO + E2E_MARCO_ABA))
}

# One session: the main window, moved to x = $2 when given; the viewer must lie
# on side $1 of it.
sesion() {
  local lado="$1" x="${2:-}" ventana visor
  e2e_lanza "$E2E_PROGRAMA"
  ventana="$(e2e_espera_ventana "Lanzil" 15)" || e2e_falla "no aparece la ventana Lanzil"
  # The window centres itself once its frame has stood a moment.
  sleep 3.5
  if [ -n "$x" ]; then
    xdotool windowmove "$ventana" "$x" 100
    sleep 0.5
  fi
  marco_de "$ventana"
  local p_izq=$M_IZQ p_arr=$M_ARR p_der=$M_DER
  e2e_teclas "$ventana" alt+a Right h
  visor="$(e2e_espera_ventana "Ayuda de Lanzil" 10)" || e2e_falla "no se abre la ayuda"
  sleep 0.7
  e2e_captura "$visor" "$E2E_CAPTURAS/ayuda_al_lado_$lado.png"
  marco_de "$visor"
  echo "principal $p_izq..$p_der arriba $p_arr; ayuda $M_IZQ..$M_DER arriba $M_ARR"
  if [ "$lado" = derecha ]; then
    ((M_IZQ >= p_der)) || e2e_falla "la ayuda no está a la derecha de la ventana"
  else
    ((M_DER <= p_izq)) || e2e_falla "la ayuda no está a la izquierda de la ventana"
  fi
  ((M_ARR == p_arr)) || e2e_falla "la ayuda no empieza a la altura de la ventana ($M_ARR, $p_arr)"
  ((M_IZQ >= 0 && M_DER <= 1600)) || e2e_falla "la ayuda se sale de la pantalla"
  xdotool key --clearmodifiers Escape
  e2e_teclas "$ventana" alt+a s
  e2e_espera_fin 15 || e2e_falla "el programa no termina"
}

sesion derecha
sesion izquierda 1100
echo "correcto"
