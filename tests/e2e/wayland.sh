#!/usr/bin/env bash
# The help viewer under Wayland, where the compositor places every window and
# a program can neither place its own nor learn where they are: weston's
# headless compositor at 800 x 600, the program on Qt's Wayland platform, and
# the help opened by a screen reader's press (atspi_pulsa, on a private session
# bus: weston has nothing to send keys with). What the program can do is
# checked from what it asked of the compositor (WAYLAND_DEBUG): the viewer is
# the main window's transient (set_parent), and it is narrow enough that the
# screen has room for the main window beside it. A screenshot of the screen
# goes to $2 as wayland_ayuda.png.
#   wayland.sh <install prefix> <screenshot folder> <atspi_pulsa>
source "$(dirname "$0")/comun.sh"
e2e_argumentos "$1" "$2"
cliente="$3"
for herramienta in weston weston-screenshooter dbus-daemon /usr/libexec/at-spi-bus-launcher; do
  command -v "$herramienta" >/dev/null || { echo "falta $herramienta: se omite la prueba"; exit $E2E_SALTAR; }
done
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
  { echo "falta la plataforma Wayland de Qt: se omite la prueba"; exit $E2E_SALTAR; }

export XDG_RUNTIME_DIR="$E2E_TMP/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
export WAYLAND_DISPLAY=lanzil-e2e
# --debug lets weston-screenshooter take the screen.
weston --backend=headless-backend.so --use-pixman --width=800 --height=600 \
  --socket="$WAYLAND_DISPLAY" --idle-time=0 --debug >"$E2E_TMP/weston.log" 2>&1 &
E2E_PIDS+=("$!")
for _ in $(seq "$(e2e_decimas 0)"); do
  [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || { cat "$E2E_TMP/weston.log" >&2; e2e_falla "weston no arranca"; }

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

HOME="$casa" QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 WAYLAND_DEBUG=1 \
  e2e_lanza "$E2E_PROGRAMA"
timeout 120 "$cliente" arbol || { tail -20 "$E2E_TMP/programa.err" >&2; e2e_falla "la ayuda por AT-SPI"; }
sleep 1
(cd "$E2E_TMP" && weston-screenshooter) || e2e_falla "weston-screenshooter"
mv "$E2E_TMP"/wayland-screenshot-*.png "$E2E_CAPTURAS/wayland_ayuda.png"

# What the program asked of the compositor.
registro="$E2E_TMP/programa.err"
toplevel_de() {
  sed -n "s/.*-> xdg_toplevel@\([0-9]*\)\.set_title(\"$1\").*/\1/p" "$registro" | tail -1
}
superficie_de() {
  sed -n "s/.*-> xdg_surface@\([0-9]*\)\.get_toplevel(new id xdg_toplevel@$1).*/\1/p" "$registro" | tail -1
}
# The width of a surface's last window geometry (its frame included).
ancho_de() {
  sed -n "s/.*-> xdg_surface@$1\.set_window_geometry([-0-9]*, [-0-9]*, \([0-9]*\), [0-9]*).*/\1/p" \
    "$registro" | tail -1
}
principal="$(toplevel_de Lanzil)"
visor="$(toplevel_de "Ayuda de Lanzil")"
[ -n "$principal" ] && [ -n "$visor" ] || e2e_falla "no se hallan las dos ventanas en el registro de Wayland"
grep -q -- "-> xdg_toplevel@$visor\.set_parent(xdg_toplevel@$principal)" "$registro" ||
  e2e_falla "la ayuda no es transitoria de la ventana principal"
ancho_principal="$(ancho_de "$(superficie_de "$principal")")"
ancho_visor="$(ancho_de "$(superficie_de "$visor")")"
pantalla="$(sed -n 's/.*wl_output@[0-9]*\.mode([0-9]*, \([0-9]*\), [0-9]*, .*/\1/p' "$registro" | tail -1)"
echo "pantalla $pantalla; principal $ancho_principal; ayuda $ancho_visor"
[ -n "$ancho_principal" ] && [ -n "$ancho_visor" ] && [ -n "$pantalla" ] ||
  e2e_falla "no se leen los anchos en el registro de Wayland"
((ancho_visor + ancho_principal <= pantalla)) ||
  e2e_falla "la pantalla no tiene sitio para las dos ventanas una al lado de la otra"
((ancho_visor >= 250)) || e2e_falla "la ayuda es demasiado estrecha para leerla"

timeout 60 "$cliente" salir || e2e_falla "«Salir» por AT-SPI"
e2e_espera_fin 15 || e2e_falla "el programa no termina"
((E2E_CODIGO == 0)) || e2e_falla "el programa termina con $E2E_CODIGO"
echo "correcto"
