#!/usr/bin/env bash
# The installed manual pages, uncompressed, under mandoc's lint: not a word
# from it, style notes included.
#   manuales.sh PAGINA.gz...
set -uo pipefail
aqui="$(cd "$(dirname "$0")" && pwd)"
otra="$(mktemp -d)"
trap 'rm -rf "$otra"' EXIT
paginas=()
for comprimida in "$@"; do
  pagina="$otra/$(basename "$comprimida" .gz)"
  zcat "$comprimida" >"$pagina" || exit 1
  paginas+=("$pagina")
done
cd "$otra" && bash "$aqui/limpio.sh" mandoc -T lint "${paginas[@]##*/}"
