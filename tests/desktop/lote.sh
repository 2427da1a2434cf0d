#!/usr/bin/env bash
# lanzil-lote from the unpacked package: the first thousand throws, and the
# version it reports.
#   lote.sh RAIZ VERSION
set -euo pipefail
raiz="$1" version="$2"
esperado=$'Número de Tiradas: 1000\nNúmero de Cortes: 651\nValor de PI actual:  3.07219662058196E+0000'
dicho="$("$raiz/usr/bin/lanzil-lote" 1000)"
[ "$dicho" = "$esperado" ] || { printf 'FALLO: lanzil-lote 1000 dice\n%s\n' "$dicho" >&2; exit 1; }
[ "$("$raiz/usr/bin/lanzil-lote" --version)" = "lanzil-lote $version" ] ||
  { echo "FALLO: la versión no es $version" >&2; exit 1; }
# The picture, drawn by the package's own module.
curva="$(mktemp -d)"
trap 'rm -rf "$curva"' EXIT
[ "$("$raiz/usr/bin/lanzil-lote" 1000 --curva "$curva/c.png")" = "$esperado" ] && [ -s "$curva/c.png" ] ||
  { echo "FALLO: lanzil-lote --curva del paquete" >&2; exit 1; }
echo "lanzil-lote del paquete: bien"
