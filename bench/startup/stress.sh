#!/usr/bin/env bash
# Start-up under stress: the program started many times, several at once (each
# on a virtual screen of its own), while every core is kept busy. The starts
# take turns in three settings: a language that is not the user's first
# (LANGUAGE=de:en), the C locale and plain English. Reports how many starts
# ended before their window was mapped (by a signal: a crash; or by an exit)
# and how many showed none in 20 s, as a figure, not a pass or fail.
#   bench/startup/stress.sh [PROGRAM] [STARTS] [AT-ONCE]
# STARTS defaults to 2000, AT-ONCE to 6; LOAD busy loops (default: one per
# core this script may use) run meanwhile. For a 2-core machine, run it under
# `taskset -c 0,1`. The probe is the CMake target startup_probe of the build
# folder (BUILD, default build/), brought up to date here, as is PROGRAM's
# default, that build's program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD:-$root/build}

# One of the screens: its share of the starts, one result line each.
if [ "${1:-}" = --screen ]; then
  program=$2 first=$3 count=$4 out=$5
  : >"$out"   # the screen is up: the next one may pick its display
  settings=("LANG=de_DE.UTF-8 LANGUAGE=de:en" "LANG=C.UTF-8" "LANG=en_US.UTF-8")
  for i in $(seq "$first" $(( first + count - 1 ))); do
    if report=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES ${settings[i % 3]} \
                  "$build/bench/startup/startup_probe" 0 "$program" 2>&1 >/dev/null); then
      echo ok >>"$out"
    else
      echo "${report:-failed}" | tail -1 >>"$out"
    fi
  done
  exit 0
fi

program=${1:-}
starts=${2:-2000}
at_once=${3:-6}
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "$0: no CMake build in $build; configure it first (see ./test.sh), or set BUILD" >&2
  exit 2
fi
targets=(startup_probe)
[ -z "$program" ] && targets+=(sarv)
cmake --build "$build" --target "${targets[@]}" >/dev/null
program=${program:-$build/sarv/sarv}
if [ ! -x "$program" ]; then
  echo "usage: $0 [PROGRAM] [STARTS] [AT-ONCE]  (no program at $program)" >&2
  exit 2
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

out=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$out"
}
trap cleanup EXIT

for _ in $(seq "${LOAD:-$(nproc)}"); do
  (while :; do :; done) &
  pids+=($!)
done

export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 BUILD="$build"
started=$(date +%s)
screens=()
for s in $(seq 0 $(( at_once - 1 ))); do
  first=$(( s * starts / at_once ))
  count=$(( (s + 1) * starts / at_once - first ))
  # -noreset: a server that resets when its last client leaves refuses the
  # next one for a moment.
  xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "$0" --screen "$program" "$first" "$count" "$out/$s" &
  screens+=($!)
  # One xvfb-run at a time picks a display number.
  for _ in $(seq 600); do
    [ -e "$out/$s" ] && break
    kill -0 "${screens[-1]}" 2>/dev/null || break
    sleep 0.05
  done
done
failed=0
for p in "${screens[@]}"; do wait "$p" || failed=1; done
[ "$failed" -eq 0 ] || echo "$0: a screen's run failed" >&2

cat "$out"/* >"$out/all"
total=$(wc -l <"$out/all")
signalled=$(grep -c 'signal' "$out/all" || true)
echo "$total starts of $(basename "$program"), $at_once at once, ${LOAD:-$(nproc)} busy loops on $(nproc) cores, $(( $(date +%s) - started )) s"
echo "crashed before the window (a signal): $signalled / $total"
echo "ended otherwise before the window:    $(grep -c 'exit code' "$out/all" || true) / $total"
echo "no window in 20 s:                    $(grep -c 'no window' "$out/all" || true) / $total"
grep -v '^ok$' "$out/all" | sort | uniq -c | sed 's/^/  /' || true
