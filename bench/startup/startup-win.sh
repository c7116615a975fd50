#!/usr/bin/env bash
# Sarv.exe's start-up under Wine (from start to its window being mapped)
# beside the system's dialog manager showing the same template, as the
# median of several runs on a virtual screen with one warm wine server.
#   bench/startup/startup-win.sh [RUNS]       (after cmake --preset win && cmake --build --preset win)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-7}
prefix=$root/build-win/wine
# Both programs show the main window's template in the display language
# Wine takes from the locale: the title of either language.
titles='^(Визуализатор алгоритма Сарва|Sarv algorithm visualizer)$'
# xdotool matches titles in the locale's character set.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  export LC_ALL=C.UTF-8
fi
if [ -z "${BENCH_IN_XVFB:-}" ]; then
  "$root/tests/windows/wine-prefix.sh" init "$prefix"
  rc=0
  BENCH_IN_XVFB=1 xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "$0" "$@" || rc=$?
  "$root/tests/windows/wine-prefix.sh" stop "$prefix"
  exit "$rc"
fi
"$root/tests/windows/wine-prefix.sh" start "$prefix"
# Each program on a desktop of its own, made on this screen.
for exe in Sarv.exe bare_dialog_win32.exe; do
  "$root/tests/windows/wine-run.sh" "$prefix" reg add "HKCU\\Software\\Wine\\AppDefaults\\$exe\\Explorer" \
    /v Desktop /d WineBench /f >/dev/null
done
"$root/tests/windows/wine-run.sh" "$prefix" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v WineBench /d 1024x768 /f >/dev/null

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
# Milliseconds from start until a visible window with the title exists; a
# program whose window never comes ends the run with a word, not a wait.
once() {
  local exe=$1 start pid id
  start=$(date +%s%N)
  "$root/tests/windows/wine-run.sh" "$prefix" "$exe" &
  pid=$!
  until id=$(xdotool search --onlyvisible --name "$titles" 2>/dev/null | head -1) && [ -n "$id" ]; do
    if ! kill -0 "$pid" 2>/dev/null || [ $(( $(date +%s%N) - start )) -gt 60000000000 ]; then
      kill "$pid" 2>/dev/null || true
      echo "$(basename "$exe") showed no window titled as the main window's template in 60 s" >&2
      exit 1
    fi
    sleep 0.005
  done
  echo $(( ($(date +%s%N) - start) / 1000000 ))
  xdotool key --window "$id" Escape
  while kill -0 "$pid" 2>/dev/null; do
    sleep 0.05
    xdotool key --window "$id" Escape 2>/dev/null || true
  done
  wait "$pid" || true
}
for exe in "$root/build-win/sarv/Sarv.exe" "$root/build-win/bench/startup/bare_dialog_win32.exe"; do
  once "$exe" >/dev/null   # the desktop and the DLLs warm
  ms=$(for i in $(seq "$runs"); do once "$exe"; done | median)
  echo "$(basename "$exe"): ${ms} ms to the window (median of $runs)"
done
