#!/usr/bin/env bash
# Sarv.exe opening a graph from outside, under Wine on a virtual screen:
# started with a path with a space and Cyrillic letters it draws the graph
# at the start and ">>" goes on, in Russian and in the user's English alike;
# started with a broken or a missing file it shows "Ошибка ввода!"
# ("Input error!"); a file dragged from the desktop and dropped on its
# window loads. The drop is a real one: xprobe's XDND source, which Wine
# turns into WM_DROPFILES for a window that takes files.
#   e2e_open.sh SARV.EXE EXAMPLES XPROBE WINE-RUN PREFIX [SHOTS-DIR]
set -euo pipefail
sarv=$1 examples=$2 xprobe=$3 winerun=$4 prefix=$5 shots=${6:-}
here=$(cd "$(dirname "$0")" && pwd)

fail_shot=win32-open-failed
# shellcheck source=e2e_lib.sh
. "$here/e2e_lib.sh"

# A screen of our own (the search for a free display starting at a number
# of this process's own, so that runs started at once seldom race for one),
# which repeats no key (-r) that xdotool holds while it waits for the CPU.
if [ -z "${SARV_E2E_DISPLAY:-}" ]; then
  exec xvfb-run -n $(( 100 + $$ % 900 )) -a -s "-noreset -r -screen 0 1280x1024x24" env SARV_E2E_DISPLAY=1 "$0" "$@"
fi

# A desktop of its own (the prefix's default one may belong to a server
# started with no display), made on this screen and not a virtual one: the
# windows are then the program's own on the screen, and a drop reaches the
# program itself. On a virtual desktop Wine 8 takes the drop in the
# desktop's process and posts the program a handle of that process, which
# reads as no file. Named anew for each run: a desktop outlives its screen.
desktop="WineOpen-$$"
"$winerun" "$prefix" reg add "HKCU\\Software\\Wine\\AppDefaults\\Sarv.exe\\Explorer" /v Desktop /d "$desktop" /f >/dev/null

folder=$(mktemp -d)
mkdir "$folder/Графы Сарва"
graph="$folder/Графы Сарва/граф 1.in"
broken="$folder/Графы Сарва/плохой граф.in"
cp "$examples/triangle.in" "$graph"
cp "$examples/bad.in" "$broken"
pid=
cleanup() { [ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$folder"; }
trap cleanup EXIT

# Starts Sarv.exe with the arguments, in Russian unless lang is emptied;
# the window's client area found and painted.
lang=(--lang ru) locale=()
start() {
  env "${locale[@]}" "$winerun" "$prefix" "$sarv" "${lang[@]}" "$@" &
  pid=$!
  if ! win=$(wait_window "$title" 500); then
    # Still starting on a loaded machine: it gets as long again. Ended
    # without a window: a failure, with its exit code.
    if kill -0 "$pid" 2>/dev/null; then
      win=$(wait_window "$title" 500) || fail "the main window never appeared in 40 s (arguments: $*)"
    else
      local rc=0
      wait "$pid" || rc=$?
      pid=
      fail "the program ended with $rc before its window appeared (arguments: $*)"
    fi
  fi
  find_client "$win"
  wait_pixel 12 64 "$white" || fail "the graph area was never painted (arguments: $*)"
}
# "Выход" ends it with exit code 0 (clicked again if the click was lost).
stop() {
  local n i rc=0
  for n in 1 2 3 4 5; do
    click 592 37
    for i in $(seq 25); do
      kill -0 "$pid" 2>/dev/null || break 2
      sleep 0.04
    done
  done
  kill -0 "$pid" 2>/dev/null && fail "\"Выход\" did not end the program"
  wait "$pid" || rc=$?
  pid=
  [ "$rc" -eq 0 ] || fail "the program ended with $rc"
}

# Named on the command line (read by the program as UTF-16): drawn at the
# start, every rim grey, and ">>" goes on from there.
start "$(windows_path "$graph")"
for v in "$v0" "$v1" "$v2"; do wait_rim $v "$grey" || fail "vertex at ($v) has no grey rim once started"; done
shot win32-started
"$xprobe" shot "$folder/russian.png" $(( ox + 12 )) $(( oy + 64 )) 618 409
click 278 39
wait_rim $v0 "$red" || fail "\">>\" did not go on from the started graph"
stop

# Without --lang, the user's display language: Wine's in the C locale is
# U.S. English. The window is English, its graph area the Russian one's.
lang=() locale=(LC_ALL=C.UTF-8) title="Sarv algorithm visualizer"
start "$(windows_path "$graph")"
for v in "$v0" "$v1" "$v2"; do wait_rim $v "$grey" || fail "vertex at ($v) has no grey rim in English"; done
shot win32-english-started
"$xprobe" shot "$folder/english.png" $(( ox + 12 )) $(( oy + 64 )) 618 409
same=$(python3 "$here/png_same.py" "$folder/russian.png" "$folder/english.png") \
  || fail "the English graph area differs from the Russian one: $same"
stop
start "$(windows_path "$broken")"
wait_input_error || fail "a broken file showed no input-error text in English"
shot win32-english-input-error
stop
lang=(--lang ru) locale=() title="Визуализатор алгоритма Сарва"

# A broken file and a missing one: the error text.
start "$(windows_path "$broken")"
wait_input_error || fail "a broken file named on the command line showed no input-error text"
shot win32-started-broken
stop
start "$(windows_path "$folder/Графы Сарва/нет такого.in")"
wait_input_error || fail "a missing file named on the command line showed no input-error text"
stop

# Without an argument the area stays empty until a file is dropped on it.
start
[ "$(pixel 320 120)" = "$white" ] || fail "a graph drawn without an argument"
"$xprobe" drop $(( ox + 500 )) $(( oy + 400 )) "$graph" || fail "the window did not take the drop"
for v in "$v0" "$v1" "$v2"; do wait_rim $v "$grey" || fail "vertex at ($v) has no grey rim once dropped"; done
shot win32-dropped
stop

trap - EXIT
rm -rf "$folder"
echo "Sarv.exe opened from the command line and by a drop: all checks passed"
