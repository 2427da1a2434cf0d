#!/usr/bin/env bash
# Memory under a long session of random use: starts the program in Xvfb with
# openbox and, for the given minutes, makes random actions on it as a user
# would (clicks on both pages, typed and pasted counts, runs stopped or left to
# end, resets, the context menu, the menus, the about box and both help topics),
# sampling its resident memory every few seconds. Prints one line per sample
# (seconds, actions so far, VmRSS, RssAnon, RssFile in KiB) and, at the end, the
# median of each sixth of the session, so that a level can be told from a rise.
#   bench/aguante.sh <programa lanzil> [minutos=30] [muestras.csv]
set -uo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
programa="${1:?ruta de lanzil (la build Release: build/release/window/lanzil)}"
minutos="${2:-30}"
[ -x "$programa" ] || { echo "no existe $programa" >&2; exit 1; }
source "$raiz/tests/e2e/comun.sh"
salida="${3:-$E2E_TMP/muestras}"
e2e_inicia
e2e_lanza "$programa"
ventana="$(e2e_espera_ventana Lanzil 20)" || e2e_falla "la ventana no aparece"
sleep 1
pid="$E2E_PROGRAMA_PID"

# Client coordinates of the controls, at the design size.
declare -A SITIO=(
  [pestana1]="60 30" [pestana2]="175 30"
  [tirarver]="42 137" [resetver]="42 207"
  [cuenta]="42 93" [empezar]="42 137" [parar]="42 187" [resetsv]="42 237"
  [caja1]="342 91" [caja2]="342 147" [caja3]="342 209"
)
clic() { xdotool mousemove --window "$ventana" ${SITIO[$1]} click "${2:-1}" 2>/dev/null; }
teclas() { xdotool windowactivate --sync "$ventana" 2>/dev/null; xdotool key --clearmodifiers "$@" 2>/dev/null; }
memoria() { awk '/^(VmRSS|RssAnon|RssFile):/ {printf " %s", $2}' "/proc/$pid/status" 2>/dev/null; }
al_azar() { echo $((RANDOM % $1)); }
cuenta_al_azar() {
  case $(al_azar 6) in
    0) echo $((RANDOM)) ;;
    1) echo $((RANDOM * RANDOM)) ;;
    2) echo "abc" ;;
    3) echo "\$1F" ;;
    4) echo $((RANDOM * 2000)) ;;
    *) echo $((RANDOM % 100)) ;;
  esac
}
# Closes whatever the last action left open: the help viewer, the about box, a menu.
cierra_ventanas() {
  local otra
  for titulo in "Ayuda de Lanzil" "Acerca de "; do
    otra="$(xdotool search --onlyvisible --name "^${titulo}\$" 2>/dev/null | head -1)"
    [ -n "$otra" ] || continue
    xdotool windowactivate --sync "$otra" 2>/dev/null
    if [ "$titulo" = "Acerca de " ]; then xdotool key Return; else xdotool key Escape; fi
  done
}

accion() {
  case $(al_azar 12) in
    0) clic pestana1; for _ in $(seq $((1 + $(al_azar 20)))); do clic tirarver; done ;;
    1) clic pestana1; clic resetver ;;
    2) clic pestana2; clic cuenta; teclas ctrl+a; xdotool type "$(cuenta_al_azar)"; clic empezar ;;
    3) clic pestana2; clic parar ;;
    4) clic pestana2; clic resetsv ;;
    5) printf '%s' "$(cuenta_al_azar)" | xclip -selection clipboard
       clic pestana2; clic cuenta; teclas ctrl+a ctrl+v ;;
    6) clic caja$((1 + $(al_azar 3))) 3; sleep 0.2; teclas Escape ;;
    7) teclas alt+a; sleep 0.2; teclas Escape Escape ;;
    8) teclas alt+a Right Return; sleep 0.5 ;;        # Un poco de historia
    9) teclas alt+a Right Down Return; sleep 0.5 ;;   # Como funciona el programa
    10) teclas alt+a Right Up Return; sleep 0.5 ;;    # Acerca de Lanzil
    11) clic pestana2; clic empezar; clic empezar ;;  # a nested run
  esac
}

inicio=$SECONDS
fin=$((inicio + minutos * 60))
acciones=0
proxima=$inicio
echo "# segundos acciones VmRSS RssAnon RssFile (KiB)" | tee "$salida"
while ((SECONDS < fin)); do
  kill -0 "$pid" 2>/dev/null || e2e_falla "el programa terminó"
  accion
  acciones=$((acciones + 1))
  ((RANDOM % 3 == 0)) && cierra_ventanas
  if ((SECONDS >= proxima)); then
    echo "$((SECONDS - inicio)) $acciones$(memoria)" | tee -a "$salida"
    proxima=$((SECONDS + 10))
  fi
  sleep 0.0$(al_azar 10)
done
cierra_ventanas
clic pestana2; clic parar
sleep 2
echo "$((SECONDS - inicio)) $acciones$(memoria)" | tee -a "$salida"
echo "# mediana de VmRSS por sexto de la sesión (KiB):"
ultimo="$(tail -1 "$salida" | cut -d' ' -f1)"
for s in 0 1 2 3 4 5; do
  printf '  %d/6: ' $((s + 1))
  grep -v '^#' "$salida" | awk -v s=$s -v u="$ultimo" 'int($1 * 6 / (u + 1)) == s {print $3}' |
    sort -n | awk '{v[NR] = $1} END {print (NR ? v[int((NR + 1) / 2)] : "-")}'
done
