#!/usr/bin/env bash
# lintian on the package of paquete.sh: no error and no warning; its
# informational notes are shown for the log.
#   lintian.sh SALIDA
set -euo pipefail
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$1"/lanzil_*.deb
