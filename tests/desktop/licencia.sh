#!/usr/bin/env bash
# One licence everywhere the package names it: the copyright file of the
# unpacked package is machine-readable, licenses every file under MIT and
# carries the text of LICENSE word for word; the AppStream metadata says MIT.
#   licencia.sh RAIZ ID LICENSE
set -euo pipefail
raiz="$1" id="$2" licencia="$3"
copyright="$raiz/usr/share/doc/lanzil/copyright"
fallo() { echo "FALLO: $*" >&2; exit 1; }

head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fallo "el fichero de copyright no es legible por máquina"
grep -qx 'Copyright: .* the Lanzil authors' "$copyright" || fallo "el copyright no nombra a the Lanzil authors"
grep -q '^Copyright (c) .* the Lanzil authors$' "$licencia" || fallo "LICENSE no nombra a the Lanzil authors"
[ "$(grep -c '^License: MIT$' "$copyright")" -eq 2 ] || fallo "el copyright no da la licencia MIT a todo"
[ "$(grep -c '^License:' "$copyright")" -eq 2 ] || fallo "el copyright nombra otra licencia"

# The stand-alone licence paragraph (a "License:" line that opens a paragraph)
# is the text of LICENSE after its copyright line: each line indented by one
# blank, an empty line written as " .".
texto="$(awk 'previa == "" && /^License: MIT$/ { dentro = 1; previa = $0; next }
              dentro && !/^ / { exit }
              dentro { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }
              { previa = $0 }' "$copyright")"
esperado="$(sed -n '/^Copyright (c)/,$p' "$licencia" | tail -n +3)"
[ -n "$texto" ] && [ "$texto" = "$esperado" ] ||
  { diff <(echo "$esperado") <(echo "$texto") >&2; fallo "el texto de la licencia no es el de LICENSE"; }

metainfo="$raiz/usr/share/metainfo/$id.metainfo.xml"
grep -qx '  <project_license>MIT</project_license>' "$metainfo" || fallo "project_license no es MIT"
echo "licencia MIT en el paquete y en los metadatos: bien"
