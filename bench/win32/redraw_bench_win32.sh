#!/usr/bin/env bash
# A tick of the window's timer with its paint, Sarv.exe's Win32 port under
# Wine on a virtual screen, beside the same tick of the Linux window
# (sarv_wx_redraw_bench, when build/ has it).
#   bench/win32/redraw_bench_win32.sh [TICKS]   (after cmake --build --preset win)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
ticks=${1:-500}
prefix=$root/build-win/wine
"$root/tests/windows/wine-prefix.sh" init "$prefix"
"$root/tests/windows/port/on_screen.sh" "$root/tests/windows/wine-run.sh" "$prefix" \
  "$root/build-win/bench/win32/redraw_bench_win32.exe" "$root/examples/k10.in" "$ticks"
if [ -x "$root/build/bench/sarv_wx_redraw_bench" ]; then
  xvfb-run -a -s "-noreset -screen 0 1280x1024x24" "$root/build/bench/sarv_wx_redraw_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'median|mean'
fi
