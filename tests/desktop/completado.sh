#!/usr/bin/env bash
# The shells' completion of lanzil-lote, installed: it parses in bash and zsh,
# and the options it offers, like those that the manual page describes, are
# exactly those that `lanzil-lote --help` lists.
#   completado.sh RAIZ
set -euo pipefail
raiz="$1/usr"
programa="$raiz/bin/lanzil-lote"
completado_bash="$raiz/share/bash-completion/completions/lanzil-lote"
completado_zsh="$raiz/share/zsh/vendor-completions/_lanzil-lote"
manual="$raiz/share/man/man1/lanzil-lote.1.gz"
fallos=0

bash -n "$completado_bash"
zsh -n "$completado_zsh"

largas() { grep -o -- '--[a-z][a-z0-9-]*' | sort -u; }
cortas() { grep -oE -- '(^|[ {,])-[a-zA-Z]\b' | grep -o -- '-[a-zA-Z]' | sort -u; }
ayuda="$("$programa" --help)"
# Only the lines that name options: two blanks, then a dash.
opciones_ayuda="$(grep -E '^  +-' <<<"$ayuda")"
[ -n "$opciones_ayuda" ] || { echo "FALLO: --help no lista opciones" >&2; exit 1; }

compara() {  # compara QUE ESPERADAS DICHAS
  if [ "$2" != "$3" ]; then
    printf 'FALLO: %s\n  --help: %s\n  aquí:   %s\n' "$1" "$(echo $2)" "$(echo $3)" >&2
    fallos=1
  fi
}

# What bash offers after a lone dash, through its completion function.
ofrece_bash="$(bash -c '
  source "$1"
  COMP_WORDS=(lanzil-lote -); COMP_CWORD=1
  _lanzil_lote
  printf "%s\n" "${COMPREPLY[@]}"' _ "$completado_bash")"
compara "opciones largas de bash" "$(largas <<<"$opciones_ayuda")" "$(largas <<<"$ofrece_bash")"
compara "opciones cortas de bash" "$(cortas <<<"$opciones_ayuda")" "$(cortas <<<"$ofrece_bash")"

# zsh: the options declared in its _arguments call, each up to its description.
declaradas="$(grep -E "^ *'" "$completado_zsh" | sed 's/\[.*//')"
compara "opciones largas de zsh" "$(largas <<<"$opciones_ayuda")" "$(largas <<<"$declaradas")"
compara "opciones cortas de zsh" "$(cortas <<<"$opciones_ayuda")" "$(cortas <<<"$declaradas")"

# The manual page: every long option that it names anywhere.
texto_manual="$(zcat "$manual" | sed 's/\\-/-/g')"
compara "opciones largas del manual" "$(largas <<<"$opciones_ayuda")" "$(largas <<<"$texto_manual")"

# Values: --hilos offers counts, --curva pictures and folders only.
prueba="$(mktemp -d)"
trap 'rm -rf "$prueba"' EXIT
mkdir "$prueba/carpeta"
touch "$prueba/a.svg" "$prueba/b.png" "$prueba/c.txt"
valores="$(cd "$prueba" && bash -c '
  source "$1"
  for linea in "--curva|" "--curva|=|" "--hilos|"; do
    IFS="|" read -ra COMP_WORDS <<<"lanzil-lote|$linea"
    COMP_CWORD=$((${#COMP_WORDS[@]}))
    COMP_WORDS+=("")
    _lanzil_lote
    echo "$linea ${COMPREPLY[*]}"
  done' _ "$completado_bash")"
esperados="--curva| a.svg b.png carpeta
--curva|=| a.svg b.png carpeta
--hilos| 1 $(nproc)"
compara "valores de bash" "$esperados" "$valores"

exit "$fallos"
