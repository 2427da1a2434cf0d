#!/usr/bin/env bash
# Runs a command that builds Lanzil and opens its window (tools/run) in the
# current folder, in Xvfb with a window manager: the window "Lanzil" must come
# up, and Alt+F4 must end the program with exit code 0.
#   ventana.sh ORDEN
source "$(dirname "$0")/../e2e/comun.sh"
e2e_inicia
e2e_lanza bash -c "$1"
# The command builds first, for as long as it takes; it fails when it ends
# without a window.
ventana=""
until ventana="$(e2e_espera_ventana "Lanzil" 1)"; do
  if ! kill -0 "$E2E_PROGRAMA_PID" 2>/dev/null; then
    cat "$E2E_TMP/programa.out" "$E2E_TMP/programa.err" >&2
    e2e_falla "$1 terminó sin abrir la ventana Lanzil"
  fi
done
sleep 1
e2e_teclas "$ventana" alt+F4
e2e_espera_fin 30 || e2e_falla "la ventana de $1 no se cierra con Alt+F4"
[ "$E2E_CODIGO" -eq 0 ] || e2e_falla "$1 termina con el código $E2E_CODIGO"
echo "$1: la ventana Lanzil se abre y se cierra"
