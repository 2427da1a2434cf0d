# Shared harness of the end-to-end tests; source it from a bash test script.
# It starts Xvfb on a free display of its own choosing (no TCP) with the
# openbox window manager, offers helpers to find a window by its title, send
# keys, take screenshots and read the clipboard, and cleans up on exit.
#
#   source "$(dirname "$0")/comun.sh"
#   e2e_argumentos "$@"             # <install prefix> <screenshot folder>
#   e2e_inicia                      # exits 77 (skip) when Xvfb is missing
#   e2e_lanza "$E2E_PROGRAMA"       # starts the program in the background
#   ventana=$(e2e_espera_ventana "Lanzil")
#   e2e_captura "$ventana" salida.png
#   e2e_espera_fin                  # waits for the program; its exit code in E2E_CODIGO
set -uo pipefail

E2E_SALTAR=77
# Every wait below waits on a state (a window up, a program ended) and returns as
# soon as it holds; the bound is only for a run that fails, so it is never shorter
# than this many seconds, whatever the caller asks: a machine loaded with tests on
# two cores can take far longer than usual to start a server or map a window.
E2E_PLAZO_MINIMO=45
E2E_TMP="$(mktemp -d /tmp/lanzil-e2e.XXXXXX)"
# The caches of a test's servers and window manager (openbox's log, the
# accessibility bus's folder, dconf's file without a runtime folder) go into the
# test's own folder and with it, not into the user's home.
export XDG_CACHE_HOME="$E2E_TMP/cache"
E2E_PIDS=()
E2E_PROGRAMA_PID=""
E2E_CODIGO=""

e2e_limpia() {
  local pid
  if [ -n "$E2E_PROGRAMA_PID" ] && kill -0 "$E2E_PROGRAMA_PID" 2>/dev/null; then
    kill "$E2E_PROGRAMA_PID" 2>/dev/null
  fi
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    pid="${E2E_PIDS[$i]}"
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$E2E_TMP"
}
trap e2e_limpia EXIT

e2e_falla() {
  echo "FALLO: $*" >&2
  exit 1
}

# The bound of a wait in tenths of a second: $1 seconds, or the minimum.
e2e_decimas() {
  local plazo="$1"
  ((plazo < E2E_PLAZO_MINIMO)) && plazo=$E2E_PLAZO_MINIMO
  echo $((plazo * 10))
}

# The test's two arguments, the install prefix and the screenshot folder: sets
# E2E_PROGRAMA (the installed lanzil) and E2E_CAPTURAS (made if missing).
e2e_argumentos() {
  E2E_PROGRAMA="$1/bin/lanzil"
  E2E_CAPTURAS="$2"
  mkdir -p "$E2E_CAPTURAS"
  [ -x "$E2E_PROGRAMA" ] || e2e_falla "no está instalado: $E2E_PROGRAMA"
}

# Starts Xvfb (1024 x 768 by default, or $E2E_PANTALLA) and openbox (not with
# "sin_gestor": e2e_gestor starts it later). Xvfb picks a free display itself
# (-displayfd), so tests running side by side never share one; it listens on its
# local socket only (-nolisten tcp).
e2e_inicia() {
  local pantalla="${E2E_PANTALLA:-1024x768x24}" herramienta
  for herramienta in Xvfb xdotool xwininfo xprop openbox import xclip; do
    if ! command -v "$herramienta" >/dev/null; then
      [ "$herramienta" = Xvfb ] && { echo "Xvfb no está instalado: se omite la prueba"; exit $E2E_SALTAR; }
      e2e_falla "falta $herramienta"
    fi
  done
  local fifo="$E2E_TMP/pantalla"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$pantalla" -nolisten tcp 3>"$fifo" >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_PIDS+=("$!")
  local n=""
  read -r -t "$E2E_PLAZO_MINIMO" n <"$fifo" || true
  [ -n "$n" ] || { cat "$E2E_TMP/xvfb.log" >&2; e2e_falla "no se pudo arrancar Xvfb"; }
  export DISPLAY=":$n"
  unset XAUTHORITY
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  [ "${1:-}" = sin_gestor ] || e2e_gestor
}

# Starts openbox on the display and waits until it has taken the screen. The
# server answers before the window manager is started. A window manager that
# gave up on the display (seen now and then on a loaded machine, with "Failed to
# open the display") is started again until it has taken the screen.
e2e_gestor() {
  local gestor="" intentos=0
  for _ in $(seq "$(e2e_decimas 0)"); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      return 0
    fi
    if xprop -root >/dev/null 2>&1 && { [ -z "$gestor" ] || ! kill -0 "$gestor" 2>/dev/null; }; then
      ((intentos++ < 5)) || break
      openbox --sm-disable >>"$E2E_TMP/openbox.log" 2>&1 &
      gestor=$!
      E2E_PIDS+=("$gestor")
    fi
    sleep 0.1
  done
  cat "$E2E_TMP/xvfb.log" "$E2E_TMP/openbox.log" >&2 2>/dev/null
  e2e_falla "openbox no arrancó"
}

# Starts a program in the background; its pid in E2E_PROGRAMA_PID.
e2e_lanza() {
  "$@" >"$E2E_TMP/programa.out" 2>"$E2E_TMP/programa.err" &
  E2E_PROGRAMA_PID=$!
}

# Prints the id of the first visible window whose title is exactly $1, waiting
# up to $2 seconds (10 by default).
e2e_espera_ventana() {
  local titulo="$1" plazo="${2:-10}" id
  local regex
  regex="^$(printf '%s' "$titulo" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$"
  for _ in $(seq "$(e2e_decimas "$plazo")"); do
    id="$(xdotool search --onlyvisible --name "$regex" 2>/dev/null | head -1)"
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# True when no visible window has the title $1 (waits up to $2 seconds).
e2e_espera_sin_ventana() {
  local titulo="$1" plazo="${2:-10}"
  local regex
  regex="^$(printf '%s' "$titulo" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$"
  for _ in $(seq "$(e2e_decimas "$plazo")"); do
    xdotool search --onlyvisible --name "$regex" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Geometry of a window's client area: sets E2E_X E2E_Y E2E_ANCHO E2E_ALTO.
e2e_geometria() {
  local info
  info="$(xwininfo -id "$1")"
  E2E_X="$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")"
  E2E_Y="$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")"
  E2E_ANCHO="$(sed -n 's/^ *Width: *//p' <<<"$info")"
  E2E_ALTO="$(sed -n 's/^ *Height: *//p' <<<"$info")"
}

# The frame extents that the window manager puts around a window: sets
# E2E_MARCO_IZQ E2E_MARCO_DER E2E_MARCO_ARR E2E_MARCO_ABA.
e2e_marco() {
  local valores
  valores="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')"
  IFS=, read -r E2E_MARCO_IZQ E2E_MARCO_DER E2E_MARCO_ARR E2E_MARCO_ABA <<<"${valores:-0,0,0,0}"
}

# Screen size: sets E2E_PANTALLA_ANCHO E2E_PANTALLA_ALTO.
e2e_pantalla() {
  read -r E2E_PANTALLA_ANCHO E2E_PANTALLA_ALTO < <(xdotool getdisplaygeometry)
}

# Waits until window $1 is centred with its frame, by (screen - window) / 2
# cut toward zero: the program centres it again once the window manager's frame
# is known, which a busy machine's manager may take seconds to put on. Waits on
# that state, not a time: the bound is only for a program that never gets there.
# Needs e2e_pantalla first. Leaves izq, arr, ancho_marco and alto_marco as last
# seen, and the client area in E2E_X E2E_Y E2E_ANCHO E2E_ALTO.
e2e_espera_centrada() {
  local i
  for ((i = 0; i < 300; i++)); do
    e2e_geometria "$1"
    e2e_marco "$1"
    ancho_marco=$((E2E_ANCHO + E2E_MARCO_IZQ + E2E_MARCO_DER))
    alto_marco=$((E2E_ALTO + E2E_MARCO_ARR + E2E_MARCO_ABA))
    izq=$((E2E_X - E2E_MARCO_IZQ))
    arr=$((E2E_Y - E2E_MARCO_ARR))
    # A frame of nothing means the manager has not framed it yet.
    ((E2E_MARCO_ARR > 0)) &&
      [ "$izq" -eq $(((E2E_PANTALLA_ANCHO - ancho_marco) / 2)) ] &&
      [ "$arr" -eq $(((E2E_PANTALLA_ALTO - alto_marco) / 2)) ] && return 0
    sleep 0.1
  done
  return 1
}

# Sends keys to a window after activating it: e2e_teclas ID alt+a s
e2e_teclas() {
  local id="$1"
  shift
  xdotool windowactivate --sync "$id" 2>/dev/null || true
  sleep 0.2
  xdotool key --clearmodifiers "$@"
}

# Clicks at client coordinates of a window: e2e_clic ID X Y
e2e_clic() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Screenshot of the whole screen into $2 (the window id $1 is raised first).
e2e_captura() {
  xdotool windowraise "$1" 2>/dev/null || true
  sleep 0.3
  import -window root "$2"
}

# The clipboard's text.
e2e_portapapeles() {
  xclip -selection clipboard -o 2>/dev/null
}

# Waits up to $1 seconds (10 by default) for the program to end; its exit code
# in E2E_CODIGO. Fails when it does not end.
e2e_espera_fin() {
  local plazo="${1:-10}"
  for _ in $(seq "$(e2e_decimas "$plazo")"); do
    if ! kill -0 "$E2E_PROGRAMA_PID" 2>/dev/null; then
      wait "$E2E_PROGRAMA_PID"
      E2E_CODIGO=$?
      E2E_PROGRAMA_PID=""
      return 0
    fi
    sleep 0.1
  done
  return 1
}
