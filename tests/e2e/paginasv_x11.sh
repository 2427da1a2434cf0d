#!/usr/bin/env bash
# The batch page's widget tests that need a real display, in Xvfb with openbox:
# input from the X server during a long run (a key and a click on "Parar").
#   paginasv_x11.sh <test program>
source "$(dirname "$0")/comun.sh"
programa="${1:?programa de pruebas}"
[ -x "$programa" ] || e2e_falla "no existe $programa"
e2e_inicia
"$programa"
