#!/usr/bin/env bash
# Start-up time (from start to the window being mapped) and peak memory of a
# program, beside a bare wxWidgets dialog of the same client size and plain
# wxWidgets showing the main window's controls (the toolkit's floor for it),
# as the median of several runs on a virtual screen.
#   bench/startup/startup.sh [PROGRAM] [RUNS] [OTHER PROGRAM ...]
# Other programs (two builds of one, say) take their turns in the same rounds.
# The helpers are the CMake targets bare_dialog, plain_controls and startup_probe of the build
# folder (BUILD, default build/, the one ./test.sh uses), brought up to date
# here. PROGRAM defaults to that build's program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD:-$root/build}
program=${1:-}
runs=${2:-9}
others=("${@:3}")

if [ -z "${BENCH_IN_XVFB:-}" ]; then
  if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "$0: no CMake build in $build; configure it first (see ./test.sh), or set BUILD" >&2
    exit 2
  fi
  targets=(bare_dialog plain_controls startup_probe)
  [ -z "$program" ] && targets+=(sarv)
  cmake --build "$build" --target "${targets[@]}" >/dev/null
fi
tools=$build/bench/startup
program=${program:-$build/sarv/sarv}
if [ ! -x "$program" ]; then
  echo "usage: $0 [PROGRAM] [RUNS]  (no program at $program)" >&2
  exit 2
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

if [ -z "${BENCH_IN_XVFB:-}" ]; then
  export BENCH_IN_XVFB=1
  exec xvfb-run -a -s "-noreset -screen 0 1600x1200x24" \
    env GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 BUILD="$build" "$0" "$program" "$runs" "${others[@]}"
fi

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
minimum() { sort -n | head -1; }

settle=500
probe="$tools/startup_probe"
labels=("bare wx dialog 641x496" "bare wx dialog, GDK_GL=disable" "plain wx, same 12 controls"
        "$(basename "$program")")
commands=("$probe $settle $tools/bare_dialog"
          "GDK_GL=disable $probe $settle $tools/bare_dialog"
          "GDK_GL=disable $probe $settle $tools/plain_controls"
          "$probe $settle $program")
for other in "${others[@]}"; do
  other=$(cd "$(dirname "$other")" && pwd)/$(basename "$other")
  labels+=("$(basename "$other")")
  commands+=("$probe $settle $other")
done
# The runs take turns, so that other load on the machine falls on all alike.
declare -A times mems
for c in "${!commands[@]}"; do
  env ${commands[$c]} >/dev/null 2>&1 || true   # warm the caches once, unmeasured
done
for _ in $(seq "$runs"); do
  for c in "${!commands[@]}"; do
    read -r t m < <(env ${commands[$c]})
    times[$c]+="$t "
    mems[$c]+="$m "
  done
done

echo "$runs runs each; time from start to the window mapped, peak resident memory"
printf '%-34s %12s %12s %12s\n' "" "median ms" "fastest ms" "median MiB"
for c in "${!commands[@]}"; do
  t=$(tr ' ' '\n' <<<"${times[$c]}" | grep . )
  printf '%-34s %12.1f %12.1f %12.1f\n' "${labels[$c]}" "$(median <<<"$t")" "$(minimum <<<"$t")" \
    "$(tr ' ' '\n' <<<"${mems[$c]}" | grep . | median | awk '{print $1 / 1024}')"
done
