# bash completion for lanzil-lote.
_lanzil_lote() {
  local actual="${COMP_WORDS[COMP_CWORD]}" opcion="${COMP_WORDS[COMP_CWORD-1]}"
  # bash splits "--curva=x" at the "=": take the option before it.
  if [[ "$actual" == "=" ]]; then
    actual=""
  elif [[ "$opcion" == "=" && $COMP_CWORD -ge 2 ]]; then
    opcion="${COMP_WORDS[COMP_CWORD-2]}"
  fi
  COMPREPLY=()
  case "$opcion" in
    --hilos)
      # Any count from 1 to 1024 will do; offer one and the machine's cores.
      COMPREPLY=($(compgen -W "1 $(nproc 2>/dev/null)" -- "$actual"))
      return
      ;;
    --bloques)
      # Any count of experiments will do; offer the README's example.
      COMPREPLY=($(compgen -W "1000" -- "$actual"))
      return
      ;;
    --longitud | --separacion)
      # Any measure will do; offer the seed's and a classroom's matches over lines.
      COMPREPLY=($(compgen -W "1 31 40" -- "$actual"))
      return
      ;;
    --desde)
      COMPREPLY=($(compgen -W "0" -- "$actual"))
      return
      ;;
    --curva)
      compopt -o filenames 2>/dev/null
      COMPREPLY=($(compgen -f -X '!*.svg' -- "$actual") $(compgen -f -X '!*.png' -- "$actual")
        $(compgen -d -- "$actual"))
      return
      ;;
  esac
  if [[ "$actual" == -* ]]; then
    COMPREPLY=($(compgen -W "--hilos --curva --csv --bloques --longitud --separacion --desde --help --version -h -v" -- "$actual"))
  fi
}
complete -F _lanzil_lote lanzil-lote
