#!/usr/bin/env bash
# Runs a validator and fails when it fails or says anything at all: a warning
# that does not change its exit code still fails the test.
#   limpio.sh ORDEN [ARGUMENTOS...]
set -uo pipefail
dicho="$("$@" 2>&1)"
codigo=$?
if [ "$codigo" -ne 0 ] || [ -n "$dicho" ]; then
  printf 'FALLO: %s (código %d)\n%s\n' "$*" "$codigo" "$dicho" >&2
  exit 1
fi
echo "limpio: $*"
