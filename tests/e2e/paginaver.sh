#!/usr/bin/env bash
# The single-throw page on a desktop: the bare board is up at start, one click
# on "Tirar una vez" draws the first needle in olive from (94, 60) to (156, 72)
# of the board, and the throw box reads "1" (copied through the clipboard).
# Screenshots go to the folder given as $2.
#   paginaver.sh <install prefix> <screenshot folder>
source "$(dirname "$0")/comun.sh"
e2e_argumentos "$@"

# The colours of a window area of a screenshot, one "x y RRGGBB" line per pixel.
pixeles() {
  convert "$1" -crop "${E2E_ANCHO}x${E2E_ALTO}+${E2E_X}+${E2E_Y}" +repage -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\):.*#\([0-9A-F]\{6\}\).*/\1 \2 \3/p'
}

# The colour at (x, y) of the board, from a pixel list.
color_en() {
  awk -v x=$((tablero_x + $2)) -v y=$((tablero_y + $3)) '$1 == x && $2 == y { print $3; exit }' "$1"
}

e2e_inicia
e2e_lanza "$E2E_PROGRAMA"
ventana="$(e2e_espera_ventana "Lanzil" 15)" || e2e_falla "no aparece la ventana Lanzil"
sleep 1
e2e_geometria "$ventana"

e2e_captura "$ventana" "$E2E_CAPTURAS/paginaver_inicio.png"
pixeles "$E2E_CAPTURAS/paginaver_inicio.png" >"$E2E_TMP/inicio.txt"

# The board is where its upper line is: the first row with a long run of pure
# blue is row 59 of the board, and the run starts at the board's left edge.
read -r tablero_x tablero_y < <(awk '
  $3 == "0000FF" { n[$2]++; if (!($2 in x0) || $1 < x0[$2]) x0[$2] = $1 }
  END { for (y = 0; y < 400; y++) if (n[y] >= 180) { print x0[y], y - 59; exit } }
' "$E2E_TMP/inicio.txt")
[ -n "${tablero_x:-}" ] || e2e_falla "no se ve el tablero"
echo "tablero en $tablero_x,$tablero_y del área de la ventana"
# Image1 lies at (90, 18) on the page.
pagina_x=$((tablero_x - 90))
pagina_y=$((tablero_y - 18))

# The bare board: frame, field and the two lines.
for caso in "0 0 000000" "188 183 000000" "100 30 FFFFFF" "100 60 0000FF" "100 124 0000FF" \
  "100 62 FFFFFF" "100 150 FFFFFF" "156 72 FFFFFF"; do
  read -r x y esperado <<<"$caso"
  visto="$(color_en "$E2E_TMP/inicio.txt" "$x" "$y")"
  [ "$visto" = "$esperado" ] || e2e_falla "tablero vacío: ($x, $y) es $visto, no $esperado"
done
if grep -q ' 808000$' "$E2E_TMP/inicio.txt"; then e2e_falla "hay una aguja antes de tirar"; fi

# "Tirar una vez" is 75 x 46 at (4, 73) on the page.
e2e_clic "$ventana" $((pagina_x + 4 + 37)) $((pagina_y + 73 + 23))
sleep 0.5
e2e_captura "$ventana" "$E2E_CAPTURAS/paginaver_tirada.png"
pixeles "$E2E_CAPTURAS/paginaver_tirada.png" >"$E2E_TMP/tirada.txt"

# The needle runs from (94, 60) to (156, 72): olive at both ends and along it,
# and nowhere far from it.
for caso in "94 60" "110 63" "125 66" "140 69" "156 72"; do
  read -r x y <<<"$caso"
  visto="$(color_en "$E2E_TMP/tirada.txt" "$x" "$y")"
  [ "$visto" = 808000 ] || e2e_falla "aguja: ($x, $y) es $visto, no oliva"
done
read -r olivas fuera < <(awk -v tx="$tablero_x" -v ty="$tablero_y" '
  $3 == "808000" { n++; x = $1 - tx; y = $2 - ty
    # distance to the line through (94, 60) and (156, 72), and past its ends
    d = ((x - 94) * 12 - (y - 60) * 62) / sqrt(62 * 62 + 12 * 12); if (d < 0) d = -d
    if (d > 2 || x < 92 || x > 158) f++ }
  END { print n + 0, f + 0 }' "$E2E_TMP/tirada.txt")
[ "$olivas" -ge 100 ] || e2e_falla "sólo $olivas píxeles de aguja"
[ "$fuera" -eq 0 ] || e2e_falla "$fuera píxeles oliva lejos de la aguja"
echo "aguja de $olivas píxeles oliva"

# The throw box: click in it, select all, copy.
e2e_clic "$ventana" $((pagina_x + 293 + 48)) $((pagina_y + 39 + 10))
sleep 0.2
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.3
tiradas="$(e2e_portapapeles)"
[ "$tiradas" = 1 ] || e2e_falla "la caja de tiradas dice '$tiradas', no 1"

e2e_teclas "$ventana" alt+F4
e2e_espera_fin 10 || e2e_falla "el programa no termina con Alt+F4"
[ "$E2E_CODIGO" -eq 0 ] || e2e_falla "código de salida $E2E_CODIGO"
echo "correcto: capturas en $E2E_CAPTURAS"
