#!/usr/bin/env bash
# On a desktop with no session bus (none named in the environment, none in the
# user's runtime folder), a whole session of the program (both pages, the help,
# the about box, then "Salir") autolaunches none: afterwards no dbus-daemon or
# dbus-launch of its display is left running, and its home folder, empty at the
# start, is empty still.
#   sin_bus.sh <install prefix> <screenshot folder>
source "$(dirname "$0")/comun.sh"
e2e_argumentos "$@"
e2e_inicia

casa="$E2E_TMP/casa"
runtime="$E2E_TMP/runtime"
mkdir -p "$casa" "$runtime"
chmod 700 "$runtime"

# The bus processes that run on this display and were not there before.
antes=" $(pgrep -x dbus-daemon) $(pgrep -x dbus-launch) "
nuevos_del_bus() {
  local p
  for p in $(pgrep -x dbus-daemon) $(pgrep -x dbus-launch); do
    [[ "$antes" == *" $p "* ]] && continue
    tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qx "DISPLAY=$DISPLAY" && echo "$p"
  done
}

env -u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME \
  -u XDG_STATE_HOME HOME="$casa" XDG_RUNTIME_DIR="$runtime" \
  "$E2E_PROGRAMA" >"$E2E_TMP/programa.out" 2>"$E2E_TMP/programa.err" &
E2E_PROGRAMA_PID=$!
ventana="$(e2e_espera_ventana "Lanzil" 15)" || e2e_falla "no aparece la ventana Lanzil"
sleep 0.5
e2e_clic "$ventana" 175 30
sleep 0.3
e2e_teclas "$ventana" alt+a Right h
e2e_espera_ventana "Ayuda de Lanzil" 10 >/dev/null || e2e_falla "no se abre la ayuda"
xdotool key --clearmodifiers Escape
e2e_teclas "$ventana" alt+a Right a
e2e_espera_ventana "Acerca de " 10 >/dev/null || e2e_falla "no se abre la caja Acerca de"
xdotool key --clearmodifiers Return
e2e_espera_sin_ventana "Acerca de " 5 || e2e_falla "Intro no cierra la caja"
e2e_teclas "$ventana" alt+a s
e2e_espera_fin 15 || e2e_falla "el programa no termina"
[ "$E2E_CODIGO" -eq 0 ] || e2e_falla "código de salida $E2E_CODIGO"
# A bus that was launched outlives the program by a moment at most.
sleep 1

fallos=0
quedan="$(nuevos_del_bus)"
if [ -n "$quedan" ]; then
  echo "FALLO: quedan procesos del bus:" >&2
  for p in $quedan; do
    echo "  $p $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)" >&2
    kill "$p" 2>/dev/null
  done
  fallos=1
fi
escrito="$(find "$casa" -mindepth 1)"
if [ -n "$escrito" ]; then
  echo "FALLO: el programa escribió en la carpeta personal:" >&2
  echo "$escrito" >&2
  fallos=1
fi
((fallos == 0)) || exit 1
echo "Sin bus de sesión: ningún proceso queda y nada se escribe en la carpeta personal"
