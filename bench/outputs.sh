#!/usr/bin/env bash
# Times and sizes of the classroom outputs of the complete 10-vertex graph:
# the animated GIF and the PDF handout (and, for scale, the numbered PNGs).
# Usage: bench/outputs.sh [SARV_CLI] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/tools/sarv-cli/sarv-cli}
runs=${2:-9}
graph=$here/../examples/k10.in
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Medians over `runs` runs of the command: wall time and processor time
# (user + system) in milliseconds. On a busy machine the processor time is
# the steadier figure.
medians() {
  local wall=() cpu=() line
  TIMEFORMAT='%R %U %S'
  for _ in $(seq "$runs"); do
    line=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
    read -r r u s <<<"$line"
    wall+=("$(awk -v r="$r" 'BEGIN { printf "%d", r * 1000 }')")
    cpu+=("$(awk -v u="$u" -v s="$s" 'BEGIN { printf "%d", (u + s) * 1000 }')")
  done
  local mid=$(( (runs + 1) / 2 ))
  printf '%s %s' "$(printf '%s\n' "${wall[@]}" | sort -n | sed -n "${mid}p")" \
                 "$(printf '%s\n' "${cpu[@]}" | sort -n | sed -n "${mid}p")"
}

printf '%-26s %8s %8s %10s\n' "k10.in, 11 states" "wall ms" "cpu ms" "bytes"
for kind in gif pdf png svg; do
  read -r wall cpu <<<"$(medians "$cli" render "$graph" --all --out "$out/run.$kind")"
  bytes=$(cat "$out"/run*."$kind" | wc -c)
  printf '%-26s %8s %8s %10s\n' "render --all .$kind" "$wall" "$cpu" "$bytes"
done
read -r wall cpu <<<"$(medians "$cli" render "$graph" --step 10 --out "$out/one.png")"
printf '%-26s %8s %8s %10s\n' "render --step 10 .png" "$wall" "$cpu" "$(wc -c < "$out/one.png")"
