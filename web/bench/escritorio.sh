#!/usr/bin/env bash
# The desktop window's batch page in Xvfb, for the browser's figures to stand
# beside: bench_page_sv's speed figures (its old loop kept to 1000 throws).
#   web/bench/escritorio.sh <build folder with benchmarks>
set -uo pipefail
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
programa="${1:?carpeta de construcción}/bench/bench_page_sv"
[ -x "$programa" ] || { echo "no existe $programa: cmake --build <carpeta> --target bench_page_sv" >&2; exit 1; }
source "$raiz/tests/e2e/comun.sh"
e2e_inicia
"$programa" velocidad 1000
