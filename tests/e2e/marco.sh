#!/usr/bin/env bash
# The installed program on a desktop: its window "Lanzil" comes up centred at
# its size, the about box opens from the menu and closes, and Alt+F4 ends the
# program with exit code 0. Screenshots go to the folder given as $2.
#   marco.sh <install prefix> <screenshot folder>
source "$(dirname "$0")/comun.sh"
e2e_argumentos "$@"

e2e_inicia
e2e_pantalla
e2e_lanza "$E2E_PROGRAMA"
ventana="$(e2e_espera_ventana "Lanzil" 15)" || e2e_falla "no aparece la ventana Lanzil"

# The client area is 433 wide and 253 below the menu bar.
e2e_espera_centrada "$ventana"
[ "$E2E_ANCHO" -eq 433 ] || e2e_falla "ancho $E2E_ANCHO, no 433"
[ "$E2E_ALTO" -gt 253 ] && [ "$E2E_ALTO" -lt 300 ] || e2e_falla "alto $E2E_ALTO fuera de lo esperado"
[ "$izq" -eq $(((E2E_PANTALLA_ANCHO - ancho_marco) / 2)) ] || e2e_falla "izquierda $izq no centrada"
[ "$arr" -eq $(((E2E_PANTALLA_ALTO - alto_marco) / 2)) ] || e2e_falla "arriba $arr no centrada"
echo "ventana en $izq,$arr, $ancho_marco x $alto_marco con su marco; área $E2E_ANCHO x $E2E_ALTO"

# The window cannot be maximised: the window manager offers no such action.
if xprop -id "$ventana" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE; then
  e2e_falla "la ventana se puede maximizar"
fi

e2e_captura "$ventana" "$E2E_CAPTURAS/principal.png"

# The second page, through its tab (a click where its caption lies).
e2e_clic "$ventana" 180 30
sleep 0.5
e2e_captura "$ventana" "$E2E_CAPTURAS/varias.png"

# A help topic opens the help viewer at it; the program goes on.
e2e_teclas "$ventana" alt+a Right h
visor="$(e2e_espera_ventana "Ayuda de Lanzil" 10)" || e2e_falla "no se abre la ayuda"
sleep 0.5
e2e_captura "$visor" "$E2E_CAPTURAS/ayuda.png"
xdotool windowclose "$visor" 2>/dev/null || e2e_teclas "$visor" alt+F4
e2e_espera_sin_ventana "Ayuda de Lanzil" 5 || e2e_falla "la ayuda no se cierra"

# Ayuda (no access key: reached from Archivo with the arrow key), then "Acerca de Lanzil".
e2e_teclas "$ventana" alt+a Right a
caja="$(e2e_espera_ventana "Acerca de " 10)" || e2e_falla "no se abre la caja Acerca de"
e2e_espera_centrada "$caja" || e2e_falla "la caja no sale centrada: $izq,$arr"
[ "$E2E_ANCHO" -eq 298 ] && [ "$E2E_ALTO" -eq 213 ] || e2e_falla "caja de $E2E_ANCHO x $E2E_ALTO"
e2e_captura "$caja" "$E2E_CAPTURAS/acercade.png"
# Esc leaves it open; Enter presses OK.
e2e_teclas "$caja" Escape
sleep 0.5
e2e_espera_ventana "Acerca de " 1 >/dev/null || e2e_falla "Esc cerró la caja"
e2e_teclas "$caja" Return
e2e_espera_sin_ventana "Acerca de " 5 || e2e_falla "la caja no se cierra con Enter"

# Again, closed through the window manager (Alt+F4 on the box): the box goes,
# the program stays.
e2e_teclas "$ventana" alt+a Right a
caja="$(e2e_espera_ventana "Acerca de " 10)" || e2e_falla "no se abre la caja la segunda vez"
sleep 0.5
e2e_teclas "$caja" alt+F4
e2e_espera_sin_ventana "Acerca de " 5 || e2e_falla "la caja no se cierra con Alt+F4"
sleep 0.5
kill -0 "$E2E_PROGRAMA_PID" 2>/dev/null || e2e_falla "cerrar la caja terminó el programa"
e2e_espera_ventana "Lanzil" 2 >/dev/null || e2e_falla "la ventana principal desapareció"

# Alt+F4 through the window manager ends the program.
e2e_teclas "$ventana" alt+F4
e2e_espera_fin 10 || e2e_falla "el programa no termina con Alt+F4"
[ "$E2E_CODIGO" -eq 0 ] || e2e_falla "código de salida $E2E_CODIGO"

# Once more, ended from the menu: Archivo (Alt+A), Salir (S), with the help
# viewer still open; the viewer goes with the program.
e2e_lanza "$E2E_PROGRAMA"
ventana="$(e2e_espera_ventana "Lanzil" 15)" || e2e_falla "no aparece la ventana Lanzil la segunda vez"
sleep 0.5
e2e_teclas "$ventana" alt+a Right f
e2e_espera_ventana "Ayuda de Lanzil" 10 >/dev/null || e2e_falla "no se abre la ayuda del programa"
e2e_teclas "$ventana" alt+a s
e2e_espera_fin 10 || e2e_falla "el programa no termina con Archivo, Salir"
[ "$E2E_CODIGO" -eq 0 ] || e2e_falla "código de salida $E2E_CODIGO tras Salir"
e2e_espera_sin_ventana "Ayuda de Lanzil" 2 || e2e_falla "la ayuda sigue abierta"
echo "correcto: capturas en $E2E_CAPTURAS"
