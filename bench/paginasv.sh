#!/usr/bin/env bash
# Runs bench_page_sv on a display of its own (Xvfb with openbox): the speed
# figures (the run beside the loop it replaced, 10^6, 10^8 and 10^9 throws,
# beside the bare throw and the vector counting alone), the latency of events
# during a run, and the memory figures, each in a fresh process. The old loop
# makes some 125,000 throws a second, so it runs 10^8 throws (some 15 minutes)
# only when asked to. With an earlier build folder, its speed figures are taken
# on the same display, in turn with this build's, ANTES_RONDAS rounds (2) of
# each:
#   bench/paginasv.sh <build folder> [throws of the old loop's longest run [earlier build folder]]
set -uo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
construccion="${1:?carpeta de construcción}"
maximo_antes="${2:-1000000}"
anterior="${3:-}"
programa="$construccion/bench/bench_page_sv"
[ -x "$programa" ] || { echo "no existe $programa" >&2; exit 1; }
if [ -n "$anterior" ]; then
  [ -x "$anterior/bench/bench_page_sv" ] || { echo "no existe $anterior/bench/bench_page_sv" >&2; exit 1; }
fi
source "$raiz/tests/e2e/comun.sh"
e2e_inicia
if [ -n "$anterior" ]; then
  for ((ronda = 1; ronda <= ${ANTES_RONDAS:-2}; ronda++)); do
    echo "== ronda $ronda: esta construcción"
    "$programa" velocidad "$maximo_antes" || exit $?
    echo "== ronda $ronda: la anterior ($anterior)"
    "$anterior/bench/bench_page_sv" velocidad "$maximo_antes" || exit $?
  done
else
  "$programa" velocidad "$maximo_antes" || exit $?
fi
echo
"$programa" latencia || exit $?
echo
"$programa" memoria
