#!/usr/bin/env bash
# tools/capturas still makes every picture of docs/capturas/ that the README
# shows, from the installed program, and the committed pictures are not stale in
# size: each made again has the size of the one committed (a window that grew or shrank needs its
# pictures made again). Pixels that differ are only reported: fonts and the
# window manager's theme may differ from one machine to another.
#   capturas.sh RAIZ PREFIJO SALIDA
set -uo pipefail
raiz="$1" prefijo="$2" salida="$3"
rm -rf "$salida"
bash "$raiz/tools/capturas" "$salida" "$prefijo" || { echo "FALLO: tools/capturas falla" >&2; exit 1; }
fallos=0
for hecha in "$salida"/*.png; do
  nombre="$(basename "$hecha")"
  guardada="$raiz/docs/capturas/$nombre"
  if [ ! -f "$guardada" ]; then
    echo "FALLO: tools/capturas hace $nombre, que docs/capturas/ no tiene" >&2
    fallos=1
    continue
  fi
  a="$(identify -format '%wx%h' "$guardada")" b="$(identify -format '%wx%h' "$hecha")"
  if [ "$a" != "$b" ]; then
    echo "FALLO: $nombre es de $a en docs/capturas/ y de $b hecha ahora: tools/capturas" >&2
    fallos=1
  else
    distintos="$(compare -metric AE "$guardada" "$hecha" null: 2>&1)"
    echo "$nombre: $b, $distintos píxeles distintos de la guardada"
  fi
done
# Every picture that the README shows is one that tools/capturas makes (the
# browser tests leave pictures of their own in docs/capturas/ too).
for nombre in $(grep -o 'docs/capturas/[^")]*\.png' "$raiz/README.md" | sort -u); do
  [ -f "$salida/$(basename "$nombre")" ] ||
    { echo "FALLO: el README muestra $nombre, que tools/capturas no hace" >&2; fallos=1; }
done
exit $fallos
