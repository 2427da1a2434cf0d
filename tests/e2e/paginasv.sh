#!/usr/bin/env bash
# The batch page of the installed program on a desktop: a typed count, "Empezar",
# "Parar" in the middle of the run, and the three figures read back through the
# clipboard; then a close request during a run, which the program honours
# only once the run has ended ("Parar" ends it), with exit code 0.
#   paginasv.sh <install prefix> <screenshot folder>
source "$(dirname "$0")/comun.sh"
e2e_argumentos "$@"

e2e_inicia
e2e_lanza "$E2E_PROGRAMA"
ventana="$(e2e_espera_ventana "Lanzil" 15)" || e2e_falla "no aparece la ventana Lanzil"
sleep 1

# Controls of the batch page, in client coordinates: the page lies 2 pixels in
# and 24 down from the page control, which starts under the menu bar.
e2e_geometria "$ventana"
menu=$((E2E_ALTO - 253))
pagina_x=2
pagina_y=$((menu + 24))
clic_pagina() { e2e_clic "$ventana" $((pagina_x + $1)) $((pagina_y + $2)); }
clic_empezar() { clic_pagina 41 96; }
clic_parar() { clic_pagina 40 146; }
# The pointer then moves on to the picture, so that the count box's hint never
# comes up over "Empezar" just below it.
clic_cuenta() {
  clic_pagina 39 51
  xdotool mousemove --window "$ventana" $((pagina_x + 180)) $((pagina_y + 110))
}

# A mark put in a selection ($1: clipboard or primary) before the program is
# asked to copy into it, so that what is read back is surely the new copy and
# never the one before it, however long the program takes to hand it over.
MARCA="lanzil-e2e: sin copiar"
marca_seleccion() {
  printf '%s' "$MARCA" | xclip -selection "$1" -i 2>/dev/null
}
# Waits for the program to take the selection $1 over, and prints its text.
lee_seleccion() {
  local i texto
  for ((i = 0; i < 100; i++)); do
    texto="$(xclip -selection "$1" -o 2>/dev/null)"
    [ "$texto" != "$MARCA" ] && { printf '%s' "$texto"; return 0; }
    sleep 0.1
  done
  return 1
}

# The text of a box reached with Tab from the count box: $1 Tabs.
lee_caja() {
  marca_seleccion clipboard
  clic_cuenta
  sleep 0.2
  local i
  for ((i = 0; i < $1; i++)); do xdotool key Tab; done
  xdotool key ctrl+a ctrl+c
  lee_seleccion clipboard
}

# The same during a run. Each pass rewrites the box, which drops its selection
# before Ctrl+C can copy it, so this reads the selection that Ctrl+A makes.
lee_caja_en_run() {
  marca_seleccion primary
  clic_cuenta
  sleep 0.2
  local i
  for ((i = 0; i < $1; i++)); do xdotool key Tab; done
  xdotool key ctrl+a
  lee_seleccion primary
}

# The focus starts on the tabs: Ctrl+Tab shows the second page.
e2e_teclas "$ventana" ctrl+Tab
sleep 0.5

# A count that no machine finishes in the test's time, stopped with "Parar" once
# the throw box shows that the run is well under way (whatever the throw rate).
clic_cuenta
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 20 "2000000000"
clic_empezar
en_marcha=""
for _ in $(seq 100); do
  sleep 0.1
  hechas="$(lee_caja_en_run 1)"
  [[ "$hechas" =~ ^[0-9]+$ ]] && ((hechas > 1000)) && { en_marcha=1; break; }
done
[ -n "$en_marcha" ] || e2e_falla "el run no avanza: la caja de tiradas muestra '$hechas'"
kill -0 "$E2E_PROGRAMA_PID" 2>/dev/null || e2e_falla "el programa terminó durante el run"
e2e_captura "$ventana" "$E2E_CAPTURAS/paginasv_run.png"
clic_parar
sleep 0.5

cuenta="$(lee_caja 0)"
tiradas="$(lee_caja 1)"
cortes="$(lee_caja 2)"
valor="$(lee_caja 3)"
echo "cuenta '$cuenta', tiradas '$tiradas', cortes '$cortes', valor '$valor'"
[ "$cuenta" = "2000000000" ] || e2e_falla "la caja de la cuenta muestra '$cuenta'"
[[ "$tiradas" =~ ^[0-9]+$ ]] || e2e_falla "tiradas '$tiradas'"
[[ "$cortes" =~ ^[0-9]+$ ]] || e2e_falla "cortes '$cortes'"
((tiradas > 1000 && tiradas < 2000000000)) || e2e_falla "$tiradas tiradas: el run no se paró"
((cortes > 0 && cortes < tiradas)) || e2e_falla "$cortes cortes para $tiradas tiradas"
[[ "$valor" =~ ^\ [0-9]\.[0-9]{14}E[+-][0-9]{4}$ ]] || e2e_falla "valor '$valor' sin la forma de 23 caracteres"
# The estimate is twice the throws over the crossings, near pi after a thousand throws.
awk -v t="$tiradas" -v c="$cortes" -v v="$valor" 'BEGIN {
  e = 2 * t / c; d = e - v; if (d < 0) d = -d
  exit !(d < 1e-9 && v > 2.9 && v < 3.4) }' || e2e_falla "valor $valor no es 2·$tiradas/$cortes"
# The run has ended: the figures stand still.
sleep 1
[ "$(lee_caja 1)" = "$tiradas" ] || e2e_falla "las tiradas siguen cambiando tras Parar"

# A close request during a run: the window stays up and working, its figures
# still moving, for as long as the run goes on. The count is far more than any
# machine throws in the test's time, so the run is surely still going when the
# figures are read; "Parar" then ends it, and with it the program.
clic_cuenta
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 20 "2000000000"
clic_empezar
sleep 0.3
e2e_teclas "$ventana" alt+F4
sleep 0.5
kill -0 "$E2E_PROGRAMA_PID" 2>/dev/null || e2e_falla "el programa terminó antes de acabar el run"
e2e_espera_ventana "Lanzil" 1 >/dev/null || e2e_falla "la ventana desapareció durante el run"
antes="$(lee_caja_en_run 1)"
sleep 0.5
despues="$(lee_caja_en_run 1)"
echo "tras cerrar: $antes, luego $despues tiradas"
[[ "$antes" =~ ^[0-9]+$ && "$despues" =~ ^[0-9]+$ ]] || e2e_falla "no se leen las tiradas tras cerrar"
((despues > antes)) || e2e_falla "las tiradas no avanzan tras cerrar ($antes, $despues)"
kill -0 "$E2E_PROGRAMA_PID" 2>/dev/null || e2e_falla "el programa terminó durante el run"
clic_parar
e2e_espera_fin 30 || e2e_falla "el programa no termina al parar el run"
[ "$E2E_CODIGO" -eq 0 ] || e2e_falla "código de salida $E2E_CODIGO"
echo "correcto: capturas en $E2E_CAPTURAS"
