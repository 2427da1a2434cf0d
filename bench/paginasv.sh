#!/usr/bin/env bash
# Runs bench_page_sv on a display of its own (Xvfb with openbox), first the
# speed figures, then the memory figures in a fresh process.
#   bench/paginasv.sh <build folder> [throws of the plain loop's longest run]
set -uo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
construccion="${1:?carpeta de construcción}"
maximo_plano="${2:-1000000}"
programa="$construccion/bench/bench_page_sv"
[ -x "$programa" ] || { echo "no existe $programa" >&2; exit 1; }
source "$raiz/tests/e2e/comun.sh"
e2e_inicia
"$programa" velocidad "$maximo_plano" || exit $?
echo
"$programa" memoria
