#!/usr/bin/env bash
# A screen reader's presses during a long batch run, through AT-SPI: a private
# session bus of the test's own (dbus-daemon, which starts the accessibility
# bus of at-spi2-core on demand), the program on it with Qt's accessibility
# bridge on, and atspi_pulsa pressing "Empezar", "Empezar" again, "Acerca de
# Lanzil", "OK" and "Parar" while the run goes on: every press is answered
# during the run (in milliseconds, printed) and its click follows. Then what
# the tree tells: the program's name and description, the tab bar's children,
# and the help viewer a window holding a document.
#   atspi.sh <install prefix> <screenshot folder> <atspi_pulsa>
source "$(dirname "$0")/comun.sh"
e2e_argumentos "$1" "$2"
cliente="$3"
for herramienta in dbus-daemon /usr/libexec/at-spi-bus-launcher; do
  command -v "$herramienta" >/dev/null || { echo "falta $herramienta: se omite la prueba"; exit $E2E_SALTAR; }
done
e2e_inicia

casa="$E2E_TMP/casa"
mkdir -p "$casa"
direccion="$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$E2E_TMP/bus.pid")"
[ -n "$direccion" ] || e2e_falla "no arranca el bus de sesión"
# Everything that the bus starts (the accessibility bus and its registry) goes
# with it: every process whose environment names this bus.
termina_bus() {
  local p
  kill "$(cat "$E2E_TMP/bus.pid")" 2>/dev/null
  for p in $(pgrep -f 'at-spi|dbus-daemon'); do
    tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qxF "DBUS_SESSION_BUS_ADDRESS=$direccion" &&
      kill "$p" 2>/dev/null
  done
}
trap 'termina_bus; e2e_limpia' EXIT
export DBUS_SESSION_BUS_ADDRESS="$direccion"

# The portable verdict keeps the run going for some seconds (two runs of 10^9
# throws), long enough for every press; the vector paths end it within one.
HOME="$casa" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANZIL_SIN_VECTORES=1 e2e_lanza "$E2E_PROGRAMA"
ventana="$(e2e_espera_ventana "Lanzil" 15)" || e2e_falla "no aparece la ventana Lanzil"
timeout 120 "$cliente" || { cat "$E2E_TMP/programa.err" >&2; e2e_falla "las pulsaciones por AT-SPI"; }
# What the tree tells of the program, its tab bar and the help viewer.
timeout 120 "$cliente" arbol || e2e_falla "el árbol de accesibilidad"
e2e_teclas "$ventana" alt+a s
e2e_espera_fin 30 || e2e_falla "el programa no termina"
echo "correcto"
