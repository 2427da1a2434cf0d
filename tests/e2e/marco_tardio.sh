#!/usr/bin/env bash
# A window manager started once the window is up: with no manager the window
# stands centred by its own size; the manager then frames it where it is, with no
# move of the client area, and the program centres it again with its frame.
#   marco_tardio.sh <install prefix> <screenshot folder>
source "$(dirname "$0")/comun.sh"
e2e_argumentos "$@"

e2e_inicia sin_gestor
e2e_pantalla
e2e_lanza "$E2E_PROGRAMA"
ventana="$(e2e_espera_ventana "Lanzil" 15)" || e2e_falla "no aparece la ventana Lanzil"
e2e_geometria "$ventana"
[ "$E2E_X" -eq $(((E2E_PANTALLA_ANCHO - E2E_ANCHO) / 2)) ] &&
  [ "$E2E_Y" -eq $(((E2E_PANTALLA_ALTO - E2E_ALTO) / 2)) ] ||
  e2e_falla "sin gestor, en $E2E_X,$E2E_Y y no centrada por su tamaño"

e2e_gestor
e2e_espera_centrada "$ventana" || e2e_falla "con el marco puesto después, en $izq,$arr y no centrada"
echo "ventana en $izq,$arr, $ancho_marco x $alto_marco con su marco"
kill -0 "$E2E_PROGRAMA_PID" 2>/dev/null || e2e_falla "el programa terminó"
