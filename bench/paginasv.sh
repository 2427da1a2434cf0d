#!/usr/bin/env bash
# Runs bench_page_sv on a display of its own (Xvfb with openbox): the speed
# figures (the run beside the loop it replaced, 10^6 and 10^8 throws), the
# latency of events during a run, and the memory figures, each in a fresh
# process. The old loop makes some 125,000 throws a second, so it runs 10^8
# throws (some 15 minutes) only when asked to:
#   bench/paginasv.sh <build folder> [throws of the old loop's longest run]
set -uo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
construccion="${1:?carpeta de construcción}"
maximo_antes="${2:-1000000}"
programa="$construccion/bench/bench_page_sv"
[ -x "$programa" ] || { echo "no existe $programa" >&2; exit 1; }
source "$raiz/tests/e2e/comun.sh"
e2e_inicia
"$programa" velocidad "$maximo_antes" || exit $?
echo
"$programa" latencia || exit $?
echo
"$programa" memoria
