#!/usr/bin/env bash
# Sarv.exe end to end under Wine on a virtual screen, driven by xdotool and
# read back at known pixels: the window and its client size, opening a
# sample through the real file dialog (from a folder and a file named in
# Cyrillic), stepping to the end and back, auto-play of the 10-vertex graph
# behind About (through Alt+Space), a bad file, F1 help, the delay prompt,
# and Escape ending with exit code 0. One run of the program for all of it. The graph area of the complete tree is also compared, pixel
# for pixel, with what sarv-cli.exe render writes.
#   e2e_sarv.sh SARV.EXE SARV-CLI.EXE EXAMPLES XPROBE WINE-RUN PREFIX SET-CLIPBOARD.EXE [SHOTS-DIR]
set -euo pipefail
sarv=$1 cli=$2 examples=$3 xprobe=$4 winerun=$5 prefix=$6 clipboard=$7 shots=${8:-}
here=$(cd "$(dirname "$0")" && pwd)

fail_shot=win32-failed
# shellcheck source=e2e_lib.sh
. "$here/e2e_lib.sh"
chooser="Открытие входного файла"

# A screen of our own; Wine draws its virtual desktop on it. The search for
# a free display starts at a number of this process's own, so that runs
# started at once seldom race for one. It repeats no key (-r): a key that
# xdotool holds while it waits for the CPU would repeat, and a repeated
# Return closes a box or presses a button.
if [ -z "${SARV_E2E_DISPLAY:-}" ]; then
  exec xvfb-run -n $(( 100 + $$ % 900 )) -a -s "-noreset -r -screen 0 1280x1024x24" env SARV_E2E_DISPLAY=1 "$0" "$@"
fi

# The prefix's default desktop may belong to a server started with no
# display; Sarv.exe gets a desktop of its own, made on this screen, and
# shares it (and its clipboard) with the program that sets the clipboard.
# Named anew for each run: a desktop outlives its screen, and a program
# joining one of a screen that has gone fails at its first window.
desktop="WineE2E-$$"
for exe in Sarv.exe "$(basename "$clipboard")"; do
  "$winerun" "$prefix" reg add "HKCU\\Software\\Wine\\AppDefaults\\$exe\\Explorer" /v Desktop /d "$desktop" /f >/dev/null
done
"$winerun" "$prefix" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$desktop" /d 1024x768 /f >/dev/null
cyrillic_dir=$(mktemp -d)
mkdir "$cyrillic_dir/Графы Сарва"
cyrillic_file="$cyrillic_dir/Графы Сарва/треугольник.in"
cp "$examples/triangle.in" "$cyrillic_file"
# Typed Cyrillic does not arrive whole under Wine, even with the letters on
# keys of the keyboard map: keys sent to the window give no characters, real
# key presses lose them in some runs. That path is pasted, from the
# clipboard that a Windows program of ours keeps from before Sarv.exe starts
# to the end: a Wine program started beside Sarv.exe can leave its window
# deaf to the next click, and Wine's clipboard is gone once no program of
# the desktop runs, and emptied when the desktop's clipboard manager starts.
# That manager, once it runs, offers the path to X as the CLIPBOARD
# selection: read back from there, the path is on the clipboard to stay.
keeper=
pid=
cleanup() {
  [ -z "$keeper" ] || { kill "$keeper" 2>/dev/null; wait "$keeper" 2>/dev/null; } || true
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$cyrillic_dir"
  "$winerun" "$prefix" reg delete 'HKCU\Software\Wine\Explorer\Desktops' /v "$desktop" /f >/dev/null 2>&1 || true
}
trap cleanup EXIT
pasted=$(windows_path "$cyrillic_file")
"$winerun" "$prefix" "$clipboard" "$pasted" &
keeper=$!
for i in $(seq 750); do
  [ "$("$xprobe" clipboard 2>/dev/null)" = "$pasted" ] && break
  kill -0 "$keeper" 2>/dev/null || fail "the path could not be put on the clipboard"
  sleep 0.04
done
[ "$("$xprobe" clipboard 2>/dev/null)" = "$pasted" ] || fail "the clipboard never offered the path to X"

# In Russian, whatever the prefix's display language.
"$winerun" "$prefix" "$sarv" --lang ru &
pid=$!

win=$(wait_window "$title" 500) || fail "the main window never appeared"
find_client "$win"
[ "$caption" -ge 15 ] && [ "$caption" -le 40 ] || fail "no caption above a ${client_h}-pixel client area"
# Gives a path to the real file dialog: typed when it is ASCII, else pasted
# from the clipboard (kept since before the program started).
open_file() {
  local path d
  path=$(windows_path "$1")
  click 60 39
  d=$(wait_window "$chooser") || fail "\"Открыть\" showed no file dialog"
  if LC_ALL=C grep -q '[^ -~]' <<<"$path"; then
    xdotool key ctrl+v
  else
    xdotool type --delay 20 "$path"
  fi
  shot win32-file-dialog
  key_until_gone Return "$chooser" || fail "the file dialog stayed up for $1"
}

# A good graph through the file dialog, loaded: the grey rim of one of its
# vertices at (x, y). On a loaded machine the Shift of a typed path is lost
# now and then ("z;\..." for "Z:\..."), and the program refuses the path it
# got, as it should ("Ошибка ввода!"); the file is then opened again.
open_graph() {
  local path=$1 x=$2 y=$3 attempt i
  for attempt in 1 2 3; do
    open_file "$path"
    for i in $(seq 375); do
      rim_is "$x" "$y" "$grey" && return 0
      input_error_shown && continue 2
      sleep 0.04
    done
    return 1
  done
  return 1
}

# The graph area: the frame control (11, 63)-(631, 474), white inside, drawn
# exactly where the client area starts.
wait_pixel 12 64 "$white" || fail "the graph area was never painted white at (12, 64)"
[ "$(pixel 630 473)" = "$white" ] || fail "the graph area does not reach (630, 473)"
[ "$(pixel 8 60)" != "$white" ] || fail "white above and left of the graph area: the client origin is off"
shot win32-empty

# The triangle, from a folder and a file named in Cyrillic.
open_file "$cyrillic_file"
for v in "$v0" "$v1" "$v2"; do wait_rim $v "$grey" || fail "vertex at ($v) has no grey rim once loaded"; done
click 278 39; wait_rim $v0 "$red" || fail "\">>\" did not take the start vertex"
click 278 39; wait_rim $v2 "$red" || fail "the second \">>\" did not take vertex 2"
click 278 39; wait_rim $v1 "$red" || fail "the tree was not completed"
shot win32-triangle-complete
# The graph area (12, 64)-(630, 473) after three presses, compared at the end
# with what sarv-cli.exe renders: run now, another Wine program on the same
# desktop can leave the window deaf to the next click.
shots_tmp=$(mktemp -d)
"$xprobe" shot "$shots_tmp/window.png" $(( ox + 12 )) $(( oy + 64 )) 618 409
click 155 39; wait_rim $v1 "$grey" || fail "\"<<\" did not give vertex 1 back"
wait_rim $v0 "$red" || fail "the start vertex left the tree too early"
click 155 39; wait_rim $v2 "$grey" || fail "\"<<\" did not give vertex 2 back"
click 155 39; wait_rim $v0 "$grey" || fail "\"<<\" did not go back to the start"

# A delay typed into the field once the file dialog has been used: Ок takes
# it, and the program goes on (the file dialog below would find it gone).
# Keys sent again after a slow first one, and a key held while xdotool
# waited for the CPU, once reached the field as an Enter: the default
# button, which ended the program.
click 362 39
xdotool key ctrl+a
xdotool type --delay 20 2000
click 428 39

# The About box through the system menu (Alt+Space, the item before the
# last, «Тренажёр…»); its id.
open_about() {
  xdotool key alt+space
  wait_menu >/dev/null || return 1
  xdotool key Up Up Return
  wait_window "About Sarv" 500
}

# Auto-play goes on behind the About box, opened through the system menu at
# once, on the 10-vertex graph: vertex 4, below where the box opens, joins
# last, at the tenth tick (20 s at the 2000 ms typed above). A machine too
# slow to bring the box up before that completes the tree first; the graph
# is then opened again and played anew.
last="232 391"
about=
for attempt in 1 2 3; do
  open_graph "$examples/k10.in" $last || fail "vertex 4 of k10.in has no grey rim once loaded"
  click 215 39
  about=$(open_about) || fail "Alt+Space and the system menu gave no way to the About box"
  rim_is $last "$grey" && break
  key_until_gone Return "About Sarv" || fail "Enter did not close the About box"
  about=
done
[ -n "$about" ] || fail "the tree was complete before the About box opened, three times"
wait_rim $last "$red" 1500 || fail "auto-play stopped behind the About box"
[ -n "$(find_now "About Sarv")" ] || fail "the About box went away during auto-play"
shot win32-about-during-play
key_until_gone Return "About Sarv" || fail "Enter did not close the About box"

# A bad file: "Ошибка ввода!".
open_file "$examples/bad.in"
wait_input_error || fail "a bad file showed no input-error text"
shot win32-input-error

# F1: the help in a window of the program.
xdotool key F1
help=$(wait_window "Справка Sarv") || fail "F1 opened no help window"
shot win32-help
key_until_gone Escape "Справка Sarv" || fail "Escape did not close the help window"

# The delay prompt: a value out of range is refused with a warning box,
# titled with the program file's name. Last: the field keeps the refused
# value, and leaving it would ask again.
click 362 39
xdotool key ctrl+a
xdotool type --delay 20 20000
click 428 39
box=$(wait_window "Sarv") || fail "a delay of 20000 brought no prompt"
shot win32-delay-prompt
key_until_gone Return "Sarv" || fail "Enter did not close the delay prompt"

# Escape ends the program with 0.
rc=0
xdotool key Escape
for i in $(seq 750); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.04
done
kill -0 "$pid" 2>/dev/null && fail "Escape did not end the program"
wait "$pid" || rc=$?
trap - EXIT
cleanup
[ "$rc" -eq 0 ] || fail "the program ended with $rc"
"$winerun" "$prefix" "$cli" render "$examples/triangle.in" --step 3 --out "$(windows_path "$shots_tmp/cli.png")" \
  || fail "sarv-cli.exe render failed"
same=$(python3 "$here/png_same.py" "$shots_tmp/window.png" "$shots_tmp/cli.png") || fail "window and sarv-cli.exe render differ: $same"
rm -rf "$shots_tmp"
echo "Sarv.exe end to end: all checks passed"
