#!/usr/bin/env bash
# The AppStream metadata of the unpacked package: the file alone, then the
# tree it sits in (the desktop entry it launches, the icons), strictly and
# without the network; and its latest release is this version.
#   metainfo.sh RAIZ ID VERSION
set -euo pipefail
raiz="$1" id="$2" version="$3"
appstreamcli validate --no-net --strict "$raiz/usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate-tree --no-net --strict "$raiz"
grep -q "<release version=\"$version\"" "$raiz/usr/share/metainfo/$id.metainfo.xml" ||
  { echo "FALLO: la última versión de los metadatos no es $version" >&2; exit 1; }
