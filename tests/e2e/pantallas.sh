#!/usr/bin/env bash
# Two monitors of 1024 x 768, a common projector's size, side by side: one
# Xvfb screen of 2048 x 768 split in two with xrandr --setmonitor.
#  - On the first, the main window stands centred and the help viewer, which
#    has room on neither side at its own width, opens narrowed beside it, on the
#    same monitor, over none of it.
#  - In a second session the main window is moved to the second monitor: the
#    about box opens centred there, over it, and the help viewer opens beside
#    it there too, not on the first monitor.
# Frames included throughout. Screenshots in $2, named pantallas_*.png.
#   pantallas.sh <install prefix> <screenshot folder>
source "$(dirname "$0")/comun.sh"
e2e_argumentos "$@"
command -v xrandr >/dev/null || e2e_falla "falta xrandr"
E2E_PANTALLA=2048x768x24 e2e_inicia
xrandr --setmonitor primera 1024/271x768/203+0+0 screen >/dev/null ||
  e2e_falla "xrandr no parte la pantalla"
xrandr --setmonitor segunda 1024/271x768/203+1024+0 none >/dev/null ||
  e2e_falla "xrandr no parte la pantalla"
xrandr --listmonitors

# The frame's rectangle of a window: sets M_IZQ M_ARR M_DER M_ABA (exclusive).
marco_de() {
  e2e_geometria "$1"
  e2e_marco "$1"
  M_IZQ=$((E2E_X - E2E_MARCO_IZQ))
  M_ARR=$((E2E_Y - E2E_MARCO_ARR))
  M_DER=$((E2E_X + E2E_ANCHO + E2E_MARCO_DER))
  M_ABA=$((E2E_Y + E2E_ALTO + E2E_MARCO_ABA))
}

# Fails unless the frame last read lies whole on the monitor from x = $1 to $2.
en_monitor() {
  ((M_IZQ >= $1 && M_DER <= $2 && M_ARR >= 0 && M_ABA <= 768)) ||
    e2e_falla "$3 no está en su monitor ($M_IZQ..$M_DER, $M_ARR..$M_ABA; monitor $1..$2)"
}

# Opens the help and reads its frame; the main window's is in P_*.
abre_ayuda() {
  e2e_teclas "$ventana" alt+a Right h
  visor="$(e2e_espera_ventana "Ayuda de Lanzil" 10)" || e2e_falla "no se abre la ayuda"
  sleep 0.7
  marco_de "$visor"
  echo "principal $P_IZQ..$P_DER arriba $P_ARR; ayuda $M_IZQ..$M_DER arriba $M_ARR"
}

# First session: the main window where it starts, on the first monitor.
e2e_lanza "$E2E_PROGRAMA"
ventana="$(e2e_espera_ventana "Lanzil" 15)" || e2e_falla "no aparece la ventana Lanzil"
# The window centres itself once its frame has stood a moment.
sleep 3.5
marco_de "$ventana"
P_IZQ=$M_IZQ P_ARR=$M_ARR P_DER=$M_DER
en_monitor 0 1024 "la ventana"
abre_ayuda
e2e_captura "$visor" "$E2E_CAPTURAS/pantallas_ayuda_1024.png"
en_monitor 0 1024 "la ayuda"
((M_IZQ >= P_DER || M_DER <= P_IZQ)) || e2e_falla "la ayuda tapa la ventana"
((M_ARR == P_ARR)) || e2e_falla "la ayuda no empieza a la altura de la ventana ($M_ARR, $P_ARR)"
((M_DER - M_IZQ >= 250)) || e2e_falla "la ayuda es demasiado estrecha para leerla"
xdotool key --clearmodifiers Escape
e2e_teclas "$ventana" alt+a s
e2e_espera_fin 15 || e2e_falla "el programa no termina"

# Second session: the main window moved to the second monitor first.
e2e_lanza "$E2E_PROGRAMA"
ventana="$(e2e_espera_ventana "Lanzil" 15)" || e2e_falla "no aparece la ventana Lanzil"
sleep 3.5
xdotool windowmove "$ventana" $((1024 + 294)) 238
sleep 0.5
marco_de "$ventana"
P_IZQ=$M_IZQ P_ARR=$M_ARR P_DER=$M_DER P_ABA=$M_ABA
en_monitor 1024 2048 "la ventana movida"
e2e_teclas "$ventana" alt+a Right a
caja="$(e2e_espera_ventana "Acerca de " 10)" || e2e_falla "no se abre la caja Acerca de"
sleep 1
marco_de "$caja"
echo "principal $P_IZQ..$P_DER, $P_ARR..$P_ABA; caja $M_IZQ..$M_DER, $M_ARR..$M_ABA"
e2e_captura "$caja" "$E2E_CAPTURAS/pantallas_acercade.png"
en_monitor 1024 2048 "la caja Acerca de"
# Centred on that monitor, as the main window is: over it.
((M_IZQ == 1024 + (1024 - (M_DER - M_IZQ)) / 2 && M_ARR == (768 - (M_ABA - M_ARR)) / 2)) ||
  e2e_falla "la caja no está centrada en su monitor"
((M_IZQ > P_IZQ && M_DER < P_DER && M_ARR > P_ARR && M_ABA < P_ABA)) ||
  e2e_falla "la caja no está sobre la ventana"
e2e_teclas "$caja" Return
e2e_espera_sin_ventana "Acerca de " 5 || e2e_falla "Intro no cierra la caja"
abre_ayuda
e2e_captura "$visor" "$E2E_CAPTURAS/pantallas_ayuda_segunda.png"
en_monitor 1024 2048 "la ayuda"
((M_IZQ >= P_DER || M_DER <= P_IZQ)) || e2e_falla "la ayuda tapa la ventana"
xdotool key --clearmodifiers Escape
e2e_teclas "$ventana" alt+a s
e2e_espera_fin 15 || e2e_falla "el programa no termina"
echo "correcto"
