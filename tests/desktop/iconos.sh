#!/usr/bin/env bash
# The pictures are drawn by one script from one set of strokes: drawing them
# again gives the committed files byte for byte, and the 32-pixel desktop icon
# is the program's own icon pixel for pixel.
#   iconos.sh CARPETA-RESOURCES
set -euo pipefail
recursos="$1"
otra="$(mktemp -d)"
trap 'rm -rf "$otra"' EXIT
python3 "$recursos/imagenes/dibuja.py" "$otra"
fallos=0
for xpm in "$otra"/imagenes/*.xpm; do
  cmp "$xpm" "$recursos/imagenes/$(basename "$xpm")" || fallos=1
done
diff -r "$otra/iconos" "$recursos/iconos" || fallos=1
distintos="$(compare -metric AE "$recursos/imagenes/icono.xpm" \
  "$recursos/iconos/hicolor/32x32/apps/org.example.Lanzil.png" null: 2>&1)" || true
[ "$distintos" = 0 ] || { echo "FALLO: el icono de 32 difiere del programa en $distintos píxeles" >&2; fallos=1; }
exit "$fallos"
