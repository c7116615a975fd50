#!/usr/bin/env bash
# Sarv.exe's practice window end to end under Wine on a virtual screen, in
# Russian and in English: started with --practice k10.in, a whole practice
# by clicks on weight circles and vertices and by typed digits, with a wrong
# pick of each kind the complete graph allows (heavier, cycle, outside),
# Hint, Show move, Undo, Escape; each step's marks read back at known pixels
# and its sentence read from the window; one state's graph area against the
# sim port's kept picture. Then the main window's menu item «Тренажёр…»
# opens it over the main window, on the graph shown there.
#   e2e_practice.sh SARV.EXE EXAMPLES XPROBE WINE-RUN PREFIX WINDOW-TEXT.EXE [SHOTS-DIR]
set -euo pipefail
sarv=$1 examples=$2 xprobe=$3 winerun=$4 prefix=$5 window_text=$6 shots=${7:-}
here=$(cd "$(dirname "$0")" && pwd)
# The steps of the whole practice (every port's), and the sim port's kept
# picture of one state.
run=$here/../support/practice-k10-run.tsv
golden=$here/../program/golden/practice-k10.png

fail_shot=win32-practice-failed
# shellcheck source=e2e_lib.sh
. "$here/e2e_lib.sh"

# A screen of our own (the search for a free display starting at a number
# of this process's own, so that runs started at once seldom race for one),
# which repeats no key (-r) that xdotool holds while it waits for the CPU.
if [ -z "${SARV_E2E_DISPLAY:-}" ]; then
  exec xvfb-run -n $(( 100 + $$ % 900 )) -a -s "-noreset -r -screen 0 1280x1024x24" env SARV_E2E_DISPLAY=1 "$0" "$@"
fi

# A virtual desktop of its own, named anew for each run (a desktop outlives
# its screen), shared with the program that reads the window's texts.
desktop="WinePractice-$$"
for exe in Sarv.exe "$(basename "$window_text")"; do
  "$winerun" "$prefix" reg add "HKCU\\Software\\Wine\\AppDefaults\\$exe\\Explorer" /v Desktop /d "$desktop" /f >/dev/null
done
"$winerun" "$prefix" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$desktop" /d 1024x768 /f >/dev/null
scratch=$(mktemp -d)
pid=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$scratch"
  "$winerun" "$prefix" reg delete 'HKCU\Software\Wine\Explorer\Desktops' /v "$desktop" /f >/dev/null 2>&1 || true
}
trap cleanup EXIT

practice_ru="Тренажёр алгоритма Сарва" practice_en="Sarv algorithm practice"
# The marks' colours: the cut, the wrong pick (and a chosen vertex's marks),
# a vertex disc's fill.
cut=005AC8 black=000000 disc=AAAAAA
# The practice window's client area, its lines of text by control id.
practice_h=577
declare -A line_id=([feedback]=1013 [progress]=1014)
# Its buttons' centres.
declare -A button_at=([hint]="141 34" [show]="243 34" [undo]="352 34" [close]="592 34")
declare -A colour=([red]=$red [grey]=$grey [cut]=$cut)
# k10's vertices on the circle of radius 150 around (320, 270).
vx=(320 232 178 178 232 320 408 462 462 408)
vy=(120 149 224 316 391 419 391 316 224 149)

# The text of the window's control, as the window has it now.
text_of() { "$winerun" "$prefix" "$window_text" "$win_title" "$1" 2>/dev/null; }
# Polls until the control says the text; up to about 15 s.
wait_says() {
  local i
  for i in $(seq 375); do
    [ "$(text_of "$1")" = "$2" ] && return 0
    sleep 0.04
  done
  return 1
}
says() {
  wait_says 1013 "$2" || fail "$1: the feedback line says «$(text_of 1013)», not «$2»"
}

vertex() { click "${vx[$1]}" "${vy[$1]}"; }
# A click on the weight circle of a-b, at the middle of the edge.
pick() { click $(( (vx[$1] + vx[$2]) / 2 )) $(( (vy[$1] + vy[$2]) / 2 )); }
# Digits typed on the keyboard, to the window that has the focus: each key
# once.
typed() { xdotool type --delay 60 "$1"; }
# The rim of vertex v in the colour: red, or grey and nowhere red (a grey
# line may pass by a red rim).
rim() {
  local x=${vx[$1]} y=${vy[$1]} want=$2 i
  for i in $(seq 375); do
    rim_is "$x" "$y" "$want" && { [ "$want" = "$red" ] || ! rim_is "$x" "$y" "$red"; } && return 0
    sleep 0.04
  done
  return 1
}
# A rim three pixels wide (a vertex typed first): its third pixel from the
# left no longer the disc's fill; or back to one pixel.
wide_rim() {
  local v=$1 wide=$2 i px
  for i in $(seq 375); do
    px=$(pixel $(( vx[v] - 13 )) "${vy[v]}")
    { [ "$wide" = on ] && [ "$px" != "$disc" ]; } || { [ "$wide" = off ] && [ "$px" = "$disc" ]; } && return 0
    sleep 0.04
  done
  return 1
}
# The wrong pick's cross around the weight circle of a-b (its upper left
# arm, out of the circle), shown or gone.
cross() {
  local mx=$(( (vx[$1] + vx[$2]) / 2 )) my=$(( (vy[$1] + vy[$2]) / 2 )) shown=$3 i dx dy args
  args=()
  for dy in -12 -11 -10; do for dx in -12 -11 -10; do args+=($(( ox + mx + dx )) $(( oy + my + dy ))); done; done
  for i in $(seq 375); do
    if "$xprobe" pixel "${args[@]}" | grep -qx "$black"; then
      [ "$shown" = shown ] && return 0
    else
      [ "$shown" = gone ] && return 0
    fi
    sleep 0.04
  done
  return 1
}
# Some pixel along the middle of edge a-b, a pixel either side of the line,
# is in the colour.
along() {
  local a=$1 b=$2 want=$3 i t x y args
  args=()
  for t in $(seq 20 4 80); do
    x=$(( vx[a] + (vx[b] - vx[a]) * t / 100 )) y=$(( vy[a] + (vy[b] - vy[a]) * t / 100 ))
    args+=($(( ox + x - 1 )) $(( oy + y )) $(( ox + x )) $(( oy + y )) $(( ox + x + 1 )) $(( oy + y )))
  done
  for i in $(seq 375); do
    "$xprobe" pixel "${args[@]}" | grep -qx "$want" && return 0
    sleep 0.04
  done
  return 1
}

# Starts Sarv.exe with the arguments and waits for the window titled so,
# its client area client_h pixels high and its graph drawn (vertex 0's disc).
start() {
  local title=$1
  shift
  "$winerun" "$prefix" "$sarv" "$@" &
  pid=$!
  win_title=$title
  if ! win=$(wait_window "$title" 500); then
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared (arguments: $*)"
    win=$(wait_window "$title" 500) || fail "the window \"$title\" never appeared in 40 s (arguments: $*)"
  fi
  find_client "$win"
  wait_pixel "${vx[0]}" $(( vy[0] - 10 )) "$disc" || fail "the graph was never drawn (arguments: $*)"
}
# The program ends with exit code 0 once its window has gone.
ended() {
  local i rc=0
  wait_gone "$1" || fail "$2 did not close the window"
  for i in $(seq 375); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.04
  done
  kill -0 "$pid" 2>/dev/null && fail "the program went on without its window"
  wait "$pid" || rc=$?
  pid=
  [ "$rc" -eq 0 ] || fail "the program ended with $rc"
}

# The step's action, marks and line of text, as the table has them.
act() {
  # shellcheck disable=SC2086
  set -- $1
  case $1 in
    -) ;;
    vertex) vertex "$2" ;;
    pick) pick "$2" "$3" ;;
    type) typed "$2" ;;
    key) xdotool key "$2" ;;
    button) click ${button_at[$2]} ;;
    *) fail "the table's action \"$*\" is not known" ;;
  esac
}
marked() {
  local mark
  local -a m
  IFS=, read -ra m <<<"$1"
  for mark in "${m[@]}"; do
    # shellcheck disable=SC2086
    set -- $mark
    case $1 in
      -) ;;
      rim) rim "$2" "${colour[$3]}" ;;
      cross) cross "$2" "$3" "$4" ;;
      wide) wide_rim "$2" "$3" ;;
      along) along "$2" "$3" "${colour[$4]}" ;;
      *) fail "the table's mark \"$*\" is not known" ;;
    esac || return 1
  done
}

# A whole practice of k10.in in the language (ru or en), started with
# --practice: each step of the table, its marks waited for and its line of
# text read from the window.
whole_practice() {
  local lang=$1 what action marks line ru en said n=0
  client_h=$practice_h
  start "$2" --lang "$lang" --practice "$(windows_path "$examples/k10.in")"
  while IFS=$'\t' read -r -u 3 what action marks line ru en; do
    [ -z "$what" ] || [ "${what:0:1}" = "#" ] && continue
    n=$(( n + 1 ))
    act "$action"
    marked "$marks" || fail "$what: the picture does not show \"$marks\""
    [ "$line" = - ] && continue
    said=$ru
    [ "$lang" = en ] && said=$en
    wait_says "${line_id[$line]}" "$said" || fail "$what: the $line line says «$(text_of "${line_id[$line]}")», not «$said»"
  done 3<"$run"
  [ "$n" -gt 10 ] || fail "only $n steps in $run"
  shot "win32-practice-$lang-done"

  # Escape with nothing typed closes the window, and with it the program.
  xdotool key Escape
  ended "$2" "Escape"
}

whole_practice ru "$practice_ru"
whole_practice en "$practice_en"

# The state of the sim port's kept picture: the tree 0-9, 9-6, the cut
# dashed, the wrong pick 0-1, vertex 8 typed first. Shapes are the core's
# pixels and must be the same; GDI draws the text its own way.
client_h=$practice_h
start "$practice_ru" --lang ru --practice "$(windows_path "$examples/k10.in")"
vertex 0; rim 0 "$red" || fail "a click on vertex 0 did not start there"
pick 0 9; rim 9 "$red" || fail "0-9 did not join vertex 9"
pick 9 6; rim 6 "$red" || fail "9-6 did not join vertex 6"
click ${button_at[hint]}; along 9 8 "$cut" || fail "the hint did not dash the cut"
pick 0 1; cross 0 1 shown || fail "the heavier pick 0-1 is not marked"
typed 8; wide_rim 8 on || fail "vertex 8 typed first has no wide rim"
shot win32-practice-marks
"$xprobe" shot "$scratch/marks.png" $(( ox + 12 )) $(( oy + 64 )) 618 409
same=$(python3 "$here/png_same.py" "$golden" "$scratch/marks.png" FFFFFF "$grey" "$red" "$disc" "$cut" "$black") \
  || fail "the practice picture differs from the kept one: $same"
click ${button_at[close]}
ended "$practice_ru" "Закрыть"

# The main window's menu item «Тренажёр…» (the window menu's last, clicked)
# opens the practice window over the main window, on its graph
# from the start; closed, the main window is as it was and goes on.
client_h=496 win_title=$title
start "$title" --lang ru "$(windows_path "$examples/k10.in")"
main=$win
read -r mx my mw mh < <("$xprobe" geometry "$main")
click 278 39; rim 0 "$red" || fail "\">>\" did not take the start vertex"
click 278 39; rim 9 "$red" || fail "the second \">>\" did not take vertex 9"
xdotool key alt+space
menu=$(wait_menu) || fail "Alt+Space opened no window menu"
read -r ux uy uw uh < <("$xprobe" geometry "$menu")
shot win32-practice-menu
xdotool mousemove $(( ux + 20 )) $(( uy + uh - 8 )) click 1
client_h=$practice_h win_title=$practice_ru
win=$(wait_window "$practice_ru") || fail "«Тренажёр…» opened no practice window"
find_client "$win"
# Over the main window: its centre within the main window's rectangle.
read -r px py pw ph < <("$xprobe" geometry "$win")
[ $(( px + pw / 2 )) -ge "$mx" ] && [ $(( px + pw / 2 )) -le $(( mx + mw )) ] \
  && [ $(( py + ph / 2 )) -ge "$my" ] && [ $(( py + ph / 2 )) -le $(( my + mh )) ] \
  || fail "the practice window at ${px},${py} ${pw}x${ph} is not over the main window at ${mx},${my} ${mw}x${mh}"
wait_pixel "${vx[0]}" $(( vy[0] - 10 )) "$disc" || fail "the practice window drew no graph"
says "opened from the menu" "Выберите начальную вершину: щёлкните по ней или наберите её номер"
rim_is "${vx[0]}" "${vy[0]}" "$red" && fail "the practice did not start from the start"
vertex 0; rim 0 "$red" || fail "a click on vertex 0 did not start there"
pick 0 9; rim 9 "$red" || fail "0-9 did not join vertex 9"
says "a pick in the window from the menu" \
  "Верно: 0–9 (вес 1) — самое лёгкое из рёбер, выходящих из дерева; вершина 9 присоединена"
shot win32-practice-over-main
click ${button_at[close]}
wait_gone "$practice_ru" || fail "\"Закрыть\" did not close the practice window"
# The main window's own two steps, and ">>" goes on from there.
client_h=496 win_title=$title
find_client "$main"
rim 9 "$red" || fail "the main window lost its tree"
rim_is "${vx[6]}" "${vy[6]}" "$red" && fail "the practice changed the main window's tree"
click 278 39; rim 6 "$red" || fail "\">>\" did not go on after the practice window"
xdotool key Escape
ended "$title" "Escape"

trap - EXIT
cleanup
echo "Sarv.exe's practice window: all checks passed"
