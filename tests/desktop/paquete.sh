#!/usr/bin/env bash
# Builds the Debian package from the build tree and unpacks it into a scratch
# root, as dpkg would put it on a system:
#   paquete.sh CARPETA-DE-COMPILACION SALIDA
# leaves SALIDA/lanzil_*.deb and SALIDA/raiz/usr/...
set -euo pipefail
compilacion="$1" salida="$2"
rm -rf "$salida"
mkdir -p "$salida"
cpack -G DEB --config "$compilacion/CPackConfig.cmake" -B "$salida" >"$salida/cpack.log" 2>&1 ||
  { cat "$salida/cpack.log" >&2; exit 1; }
paquetes=("$salida"/lanzil_*.deb)
[ "${#paquetes[@]}" -eq 1 ] && [ -f "${paquetes[0]}" ] || { echo "FALLO: no hay un solo .deb" >&2; exit 1; }
dpkg-deb --info "${paquetes[0]}"
dpkg -x "${paquetes[0]}" "$salida/raiz"
