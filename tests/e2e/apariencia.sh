#!/usr/bin/env bash
# What a careful user sees and trips over on a desktop: the "Ayuda" menu, both
# pages, a pressed speed button, the two hints, Alt with a letter that is no
# access key, the about box (transient for the main window, never left
# minimised while it holds the program) and the help viewer, which stays usable
# while the box is up. Every check runs and the failures are listed together;
# the screenshots go to the folder given as $2, named apariencia_*.png.
#   apariencia.sh <install prefix> <screenshot folder>
source "$(dirname "$0")/comun.sh"
e2e_argumentos "$@"

fallos=()
falla() {
  echo "FALLO: $*" >&2
  fallos+=("$*")
}
captura() { e2e_captura "$1" "$E2E_CAPTURAS/apariencia_$2.png"; }

# The state of a window as the window manager sets it: Normal, Iconic or empty.
estado_wm() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'; }
oculta() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN; }

# The colours of a client area of a screenshot, one "x y RRGGBB" line per pixel.
pixeles() {
  convert "$1" -crop "${E2E_ANCHO}x${E2E_ALTO}+${E2E_X}+${E2E_Y}" +repage -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\):.*#\([0-9A-F]\{6\}\).*/\1 \2 \3/p'
}

e2e_inicia
e2e_lanza "$E2E_PROGRAMA"
ventana="$(e2e_espera_ventana "Lanzil" 15)" || e2e_falla "no aparece la ventana Lanzil"
sleep 1
e2e_geometria "$ventana"
# The page lies 2 pixels in and 24 down from the page control, under the menu bar.
pagina_x=2
pagina_y=$((E2E_ALTO - 253 + 24))
en_pagina() { xdotool mousemove --window "$ventana" $((pagina_x + $1)) $((pagina_y + $2)); }

# The "Ayuda" menu, reached from "Archivo" with the arrow key.
e2e_teclas "$ventana" alt+a Right
sleep 0.5
captura "$ventana" menu_ayuda
xdotool key Escape Escape
sleep 0.3

# A speed button held down: its glyph and caption move one pixel down and right.
en_pagina 41 96
sleep 0.3
captura "$ventana" boton_suelto
xdotool mousedown 1
sleep 0.3
captura "$ventana" boton_pulsado
# Released off the button, so that no throw is made.
en_pagina 200 100
xdotool mouseup 1
sleep 0.3

# The second page: the count label beside the pi picture, the sunken pi strip.
e2e_clic "$ventana" 180 $((E2E_ALTO - 253 + 10))
# Nothing but the picture's own silver and black where the picture lies
# (Image2 at 85, 20): the label "Tiradas a Realizar" on row 21 stops short of
# it. A busy machine may take a moment to paint the page: up to five looks.
for _ in 1 2 3 4 5; do
  sleep 0.5
  captura "$ventana" varias
  pixeles "$E2E_CAPTURAS/apariencia_varias.png" >"$E2E_TMP/varias.txt"
  otros="$(awk -v x0=$((pagina_x + 85)) -v y0=$((pagina_y + 20)) '
    $1 >= x0 && $1 < x0 + 8 && $2 >= y0 && $2 < y0 + 16 && $3 != "C0C0C0" && $3 != "000000" { n++ }
    END { print n + 0 }' "$E2E_TMP/varias.txt")"
  [ "$otros" -eq 0 ] && break
done
[ "$otros" -eq 0 ] || falla "la etiqueta pinta $otros píxeles sobre el dibujo de pi"

# The count box's hint, the model of every hint.
en_pagina 39 51
sleep 2
captura "$ventana" pista_cuenta

# Alt with a letter that is no access key types nothing into the focused box.
e2e_clic "$ventana" $((pagina_x + 39)) $((pagina_y + 51))
en_pagina 200 100
sleep 0.2
xdotool key --clearmodifiers 5 alt+y alt+u alt+h alt+f
sleep 0.3
xdotool key --clearmodifiers Escape
xdotool key --clearmodifiers ctrl+a ctrl+c
# A loaded machine may take a moment to hand the clipboard over.
cuenta=""
for _ in 1 2 3 4 5; do
  sleep 0.3
  cuenta="$(e2e_portapapeles)"
  [ -n "$cuenta" ] && break
done
[ "$cuenta" = 5 ] || falla "Alt con una letra escribió en la caja: '$cuenta'"
xdotool key --clearmodifiers BackSpace

# The help viewer at its last topic, whose heading comes to the top; it stays
# open under the about box.
e2e_teclas "$ventana" alt+a Right f
visor="$(e2e_espera_ventana "Ayuda de Lanzil" 10)" || e2e_falla "no se abre la ayuda"
sleep 0.7
captura "$visor" ayuda_programa

# The about box: transient for the main window, not for a hidden leader.
e2e_teclas "$ventana" alt+a Right a
caja="$(e2e_espera_ventana "Acerca de " 10)" || e2e_falla "no se abre la caja Acerca de"
sleep 0.7
transitoria="$(xprop -id "$caja" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*# *//p')"
if [ -z "$transitoria" ] || [ "$((transitoria))" -ne "$ventana" ]; then
  falla "la caja es transitoria de '${transitoria:-nada}', no de la ventana principal ($(printf '0x%x' "$ventana"))"
fi

# The web link's hint, with the mouse resting on the address.
e2e_geometria "$caja"
xdotool mousemove --window "$caja" $((5 + 16 + 20)) $((8 + 139 + 6))
sleep 2
captura "$caja" pista_enlace
xdotool mousemove --window "$caja" 150 200
sleep 0.3

# The help viewer answers while the box is up: it scrolls, and Esc closes it.
timeout 3 xdotool windowactivate --sync "$visor" 2>/dev/null || true
sleep 0.3
e2e_geometria "$visor"
captura "$visor" ayuda_antes
xdotool key --clearmodifiers Next Next
sleep 0.5
captura "$visor" ayuda_despues
if cmp -s <(convert "$E2E_CAPTURAS/apariencia_ayuda_antes.png" -crop "${E2E_ANCHO}x${E2E_ALTO}+${E2E_X}+${E2E_Y}" +repage rgb:-) \
  <(convert "$E2E_CAPTURAS/apariencia_ayuda_despues.png" -crop "${E2E_ANCHO}x${E2E_ALTO}+${E2E_X}+${E2E_Y}" +repage rgb:-); then
  falla "la ayuda no se desplaza con la caja Acerca de abierta"
fi
xdotool key --clearmodifiers Escape
e2e_espera_sin_ventana "Ayuda de Lanzil" 3 || falla "Esc no cierra la ayuda"
e2e_espera_ventana "Acerca de " 1 >/dev/null || falla "la caja se cerró con la ayuda"

# A minimise request on the box (openbox offers one whatever the hints say):
# the box comes back, and so does the main window it holds.
xdotool windowminimize "$caja"
sleep 0.5
for _ in $(seq 20); do
  [ "$(estado_wm "$caja")" = Normal ] && ! oculta "$caja" &&
    [ "$(estado_wm "$ventana")" = Normal ] && ! oculta "$ventana" && break
  sleep 0.2
done
captura "$caja" acercade_tras_minimizar
[ "$(estado_wm "$caja")" = Normal ] && ! oculta "$caja" ||
  falla "la caja queda minimizada ($(estado_wm "$caja"))"
[ "$(estado_wm "$ventana")" = Normal ] && ! oculta "$ventana" ||
  falla "la ventana principal queda minimizada ($(estado_wm "$ventana"))"
e2e_teclas "$caja" Return
e2e_espera_sin_ventana "Acerca de " 5 || falla "la caja no se cierra con Enter"

e2e_teclas "$ventana" alt+F4
e2e_espera_fin 10 || e2e_falla "el programa no termina con Alt+F4"
[ "$E2E_CODIGO" -eq 0 ] || falla "código de salida $E2E_CODIGO"

if [ "${#fallos[@]}" -gt 0 ]; then
  echo "${#fallos[@]} fallos; capturas en $E2E_CAPTURAS" >&2
  exit 1
fi
echo "correcto: capturas en $E2E_CAPTURAS"
