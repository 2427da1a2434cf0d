#!/usr/bin/env bash
# A dark colour scheme on the desktop (qt6ct's "darker", as a user sets it),
# and qt6ct's own style sheets on top of it, leave the windows exactly as they
# are without them: the same walk through the program (both pages, the count
# box's hint, the help viewer, the about box) is taken once plainly, once under
# the scheme and once under the scheme with qt6ct's "fusion-fixes" and
# "tooltip-simple" sheets, and every screenshot must be the same as the plain
# one, pixel for pixel. The help viewer follows the classic look as a
# whole, in the desktop's font: there no pixel may have a colour of the scheme's
# faces, and white must be its commonest colour. The screenshots go to $2,
# named tema_*.png.
#   tema_oscuro.sh <install prefix> <screenshot folder>
source "$(dirname "$0")/comun.sh"
e2e_argumentos "$@"
command -v compare >/dev/null || e2e_falla "falta compare (ImageMagick)"
[ -f /usr/share/qt6ct/colors/darker.conf ] || { echo "qt6ct no está instalado: se omite la prueba"; exit $E2E_SALTAR; }

# qt6ct's settings, in a configuration folder of the test's own.
mkdir -p "$E2E_TMP/config/qt6ct"
cat >"$E2E_TMP/config/qt6ct/qt6ct.conf" <<'FIN'
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
FIN
# The same with qt6ct's stock style sheets turned on, in a folder of its own.
mkdir -p "$E2E_TMP/hojas/qt6ct"
cat "$E2E_TMP/config/qt6ct/qt6ct.conf" - >"$E2E_TMP/hojas/qt6ct/qt6ct.conf" <<'FIN'

[Interface]
stylesheets=/usr/share/qt6ct/qss/fusion-fixes.qss, /usr/share/qt6ct/qss/tooltip-simple.qss
FIN
for hoja in fusion-fixes tooltip-simple; do
  [ -f "/usr/share/qt6ct/qss/$hoja.qss" ] || e2e_falla "falta la hoja de qt6ct $hoja.qss"
done

# The walk, its screenshots named tema_<$1>_<step>.png; the rest of the
# arguments are the environment of the program.
recorrido() {
  local nombre="$1" ventana visor caja
  shift
  # Under the scheme a step is taken again, up to five times, while it differs
  # from the plain one: a busy machine may take a moment to paint.
  captura() {
    local destino="$E2E_CAPTURAS/tema_${nombre}_$2.png" claro="$E2E_CAPTURAS/tema_claro_$2.png"
    for _ in 1 2 3 4 5; do
      e2e_captura "$1" "$destino"
      [ "$nombre" = claro ] || [ "$2" = ayuda ] && return
      [ "$(compare -metric AE "$claro" "$destino" null: 2>&1)" = 0 ] && return
      sleep 0.5
    done
  }
  env "$@" "$E2E_PROGRAMA" >"$E2E_TMP/programa.out" 2>"$E2E_TMP/programa.err" &
  E2E_PROGRAMA_PID=$!
  ventana="$(e2e_espera_ventana "Lanzil" 15)" || e2e_falla "no aparece la ventana Lanzil"
  sleep 1
  captura "$ventana" una
  e2e_clic "$ventana" 175 30
  sleep 0.5
  captura "$ventana" varias
  # The count box's hint.
  xdotool mousemove --window "$ventana" 42 93
  sleep 2
  captura "$ventana" pista
  xdotool mousemove --window "$ventana" 200 120
  e2e_teclas "$ventana" alt+a Right h
  visor="$(e2e_espera_ventana "Ayuda de Lanzil" 10)" || e2e_falla "no se abre la ayuda"
  sleep 0.7
  captura "$visor" ayuda
  e2e_geometria "$visor"
  convert "$E2E_CAPTURAS/tema_${nombre}_ayuda.png" -crop "${E2E_ANCHO}x${E2E_ALTO}+${E2E_X}+${E2E_Y}" \
    +repage -depth 8 txt:- | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' | sort | uniq -c | sort -rn \
    >"$E2E_TMP/ayuda_$nombre.txt"
  xdotool key --clearmodifiers Escape
  e2e_espera_sin_ventana "Ayuda de Lanzil" 5 || e2e_falla "Esc no cierra la ayuda"
  e2e_teclas "$ventana" alt+a Right a
  caja="$(e2e_espera_ventana "Acerca de " 10)" || e2e_falla "no se abre la caja Acerca de"
  sleep 0.7
  captura "$caja" acercade
  xdotool key --clearmodifiers Return
  e2e_espera_sin_ventana "Acerca de " 5 || e2e_falla "Intro no cierra la caja"
  e2e_teclas "$ventana" alt+a s
  e2e_espera_fin 15 || e2e_falla "el programa no termina"
}

e2e_inicia
recorrido claro XDG_CONFIG_HOME="$E2E_TMP/config"
recorrido oscuro XDG_CONFIG_HOME="$E2E_TMP/config" QT_QPA_PLATFORMTHEME=qt6ct
recorrido hojas XDG_CONFIG_HOME="$E2E_TMP/hojas" QT_QPA_PLATFORMTHEME=qt6ct

fallos=0

# The scheme's faces: Button, Dark, Mid, Window, Midlight (none of them a grey that
# smoothing black text on white could give).
for nombre in claro oscuro hojas; do
  comun="$(head -1 "$E2E_TMP/ayuda_$nombre.txt" | awk '{print $2}')"
  [ "$comun" = FFFFFF ] || { echo "FALLO: la ayuda ($nombre) es sobre todo $comun" >&2; fallos=$((fallos + 1)); }
  del_tema="$(grep -cE ' (424245|302F2E|4A4947|222020|5E5C5B)$' "$E2E_TMP/ayuda_$nombre.txt")"
  [ "$del_tema" = 0 ] || { echo "FALLO: la ayuda ($nombre) lleva $del_tema colores del tema" >&2; fallos=$((fallos + 1)); }
done
for tema in oscuro hojas; do
  for paso in una varias pista acercade; do
    distintos="$(compare -metric AE "$E2E_CAPTURAS/tema_claro_$paso.png" \
      "$E2E_CAPTURAS/tema_${tema}_$paso.png" "$E2E_CAPTURAS/tema_diferencia_${tema}_$paso.png" 2>&1)"
    if [ "$distintos" != 0 ]; then
      echo "FALLO: con el tema $tema, $paso difiere en $distintos píxeles (tema_diferencia_${tema}_$paso.png)" >&2
      fallos=$((fallos + 1))
    fi
  done
done
((fallos == 0)) || exit 1
echo "Las ventanas son las mismas con el tema oscuro y con las hojas de estilo de qt6ct"
