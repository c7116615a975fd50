#!/usr/bin/env bash
# Sarv.exe's practice window end to end under Wine on a virtual screen, in
# Russian and in English: started with --practice k10.in, a whole practice
# by clicks on weight circles and vertices and by typed digits, with a wrong
# pick of each kind the complete graph allows (heavier, cycle, outside),
# Hint, Show move, Undo, Escape; each step's marks read back at known pixels
# and its sentence read from the window; one state's graph area against the
# sim port's kept picture. Then the main window's menu item «Тренажёр…»
# opens it over the main window, on the graph shown there.
#   e2e_practice.sh SARV.EXE EXAMPLES XPROBE WINE-RUN PREFIX WINDOW-TEXT.EXE GOLDEN.PNG [SHOTS-DIR]
set -euo pipefail
sarv=$1 examples=$2 xprobe=$3 winerun=$4 prefix=$5 window_text=$6 golden=$7 shots=${8:-}
here=$(cd "$(dirname "$0")" && pwd)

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
practice_h=577 feedback=1013 progress=1014
# Its buttons' centres.
hint_at="141 34" show_at="243 34" undo_at="352 34" close_at="592 34"
# k10's vertices on the circle of radius 150 around (320, 270).
vx=(320 232 178 178 232 320 408 462 462 408)
vy=(120 149 224 316 391 419 391 316 224 149)

# The text of the window's control, as the window has it now.
text_of() { "$winerun" "$prefix" "$window_text" "$win_title" "$1" 2>/dev/null; }
# Polls until the feedback line says the sentence; up to about 15 s.
wait_says() {
  local i
  for i in $(seq 375); do
    [ "$(text_of "$feedback")" = "$1" ] && return 0
    sleep 0.04
  done
  return 1
}
says() {
  wait_says "$2" || fail "$1: the feedback line says «$(text_of "$feedback")», not «$2»"
}

vertex() { click "${vx[$1]}" "${vy[$1]}"; }
# A click on the weight circle of a-b, at the middle of the edge.
pick() { click $(( (vx[$1] + vx[$2]) / 2 )) $(( (vy[$1] + vy[$2]) / 2 )); }
# Digits typed on the keyboard, to the window that has the focus: each key
# once.
typed() { xdotool type --delay 60 "$1"; }
rim() { wait_rim "${vx[$1]}" "${vy[$1]}" "$2"; }
# A rim three pixels wide (a vertex typed first): its third pixel from the
# left no longer the disc's fill; or back to one pixel.
wide_rim() {
  local v=$1 wide=$2 i px
  for i in $(seq 375); do
    px=$(pixel $(( vx[v] - 13 )) "${vy[v]}")
    { [ "$wide" = wide ] && [ "$px" != "$disc" ]; } || { [ "$wide" = thin ] && [ "$px" = "$disc" ]; } && return 0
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

# A whole practice of k10.in in the language (ru or en): k10 grows from 0 by
# 0-9 (1), 9-6 (2), 6-8 (3), 8-5 (2), 5-1 or 5-7 (3 both), 1-3 or 3-8 (4
# both), 0-2 (5), 5-4 (6): weight 29.
whole_practice() {
  local lang=$1
  local -n say=sentences_$lang
  client_h=$practice_h
  start "$2" --lang "$lang" --practice "$(windows_path "$examples/k10.in")"
  says "a new run" "${say[ask]}"

  vertex 0; rim 0 "$red" || fail "a click on vertex 0 did not start there"
  says "the start" "${say[start]}"
  pick 0 1; cross 0 1 shown || fail "the heavier pick 0-1 is not marked"
  says "heavier" "${say[heavier]}"
  pick 0 9; rim 9 "$red" || fail "0-9 did not join vertex 9"
  cross 0 1 gone || fail "the wrong pick's mark stayed after the next pick"
  along 0 9 "$red" || fail "the tree edge 0-9 is not red"
  says "right" "${say[right09]}"
  pick 9 6; rim 6 "$red" || fail "9-6 did not join vertex 6"
  typed 06; cross 0 6 shown || fail "the cycle 0-6, typed, is not marked"
  says "cycle" "${say[cycle]}"
  pick 7 8; cross 7 8 shown || fail "the outside pick 7-8 is not marked"
  says "outside" "${say[outside]}"
  click $hint_at; along 9 8 "$cut" || fail "the hint did not dash the cut (9-8)"
  says "hint" "${say[hint]}"
  pick 6 8; rim 8 "$red" || fail "6-8 did not join vertex 8"
  pick 8 5; rim 5 "$red" || fail "8-5 did not join vertex 5"
  pick 5 7; rim 7 "$red" || fail "5-7 did not join vertex 7"
  says "a tie" "${say[tie]}"
  typed 1; wide_rim 1 wide || fail "vertex 1 typed first has no wide rim"
  says "a vertex typed first" "${say[chosen]}"
  xdotool key Escape; wide_rim 1 thin || fail "Escape did not forget vertex 1"
  says "Escape" "${say[forgotten]}"
  typed 51; rim 1 "$red" || fail "5-1, typed, did not join vertex 1"
  pick 1 3; rim 3 "$red" || fail "1-3 did not join vertex 3"
  click $show_at; rim 2 "$red" || fail "Show move did not join vertex 2"
  says "show move" "${say[shown]}"
  click $undo_at; rim 2 "$grey" || fail "Undo did not take vertex 2 back"
  says "undo" "${say[undone]}"
  pick 0 2; rim 2 "$red" || fail "0-2 did not join vertex 2"
  pick 5 4; rim 4 "$red" || fail "5-4 did not join vertex 4"
  says "the end" "${say[done]}"
  [ "$(text_of "$progress")" = "${say[progress]}" ] || fail "the counters at the end: «$(text_of "$progress")»"
  shot "win32-practice-$lang-done"

  # Escape with nothing typed closes the window, and with it the program.
  xdotool key Escape
  ended "$2" "Escape"
}

declare -A sentences_ru=(
  [ask]="Выберите начальную вершину: щёлкните по ней или наберите её номер"
  [start]="Начало: вершина 0. Найдите самое лёгкое ребро, выходящее из дерева, и щёлкните по нему или наберите две его вершины"
  [heavier]="Не то: 0–1 выходит из дерева, но есть ребро легче (вес 1)"
  [right09]="Верно: 0–9 (вес 1) — самое лёгкое из рёбер, выходящих из дерева; вершина 9 присоединена"
  [cycle]="Не то: вершины 0 и 6 уже в дереве — ребро замкнуло бы цикл"
  [outside]="Не то: ребро 7–8 не касается дерева — дерево растёт только от своих вершин"
  [hint]="Подсказка: пунктиром отмечены рёбра, выходящие из дерева (21); следующее ребро каркаса — самое лёгкое из них"
  [tie]="Верно: 5–7 (вес 3); 1–5 (вес 3) подошло бы тоже — оба дают минимальный каркас"
  [chosen]="Вершина 1: её рёбра отмечены точками; наберите вторую вершину ребра (Esc — отменить выбор)"
  [forgotten]="Выбор вершины 1 отменён"
  [shown]="Показан ход: 0–2 (вес 5) — самое лёгкое из рёбер, выходящих из дерева; вершина 2 присоединена"
  [undone]="Ход отменён: вершина 2 вышла из дерева"
  [done]="Верно: 5–4 (вес 6) — самое лёгкое из рёбер, выходящих из дерева; вершина 4 присоединена. Готово: каркас из 9 рёбер, вес 29. Ошибок: 3, подсказок: 1, показанных ходов: 1"
  [progress]="Шаг 9 из 9. Ошибок: 3, подсказок: 1, показанных ходов: 1"
)
declare -A sentences_en=(
  [ask]="Choose the start vertex: click it or type its number"
  [start]="Start: vertex 0. Find the lightest edge leaving the tree, then click it or type its two vertices"
  [heavier]="Not that one: 0–1 leaves the tree, but a lighter edge exists (weight 1)"
  [right09]="Right: 0–9 (weight 1) is the lightest edge leaving the tree; vertex 9 joins"
  [cycle]="Not that one: vertices 0 and 6 are in the tree already — the edge would close a cycle"
  [outside]="Not that one: edge 7–8 does not touch the tree — the tree grows only from its own vertices"
  [hint]="Hint: the dashed lines are the edges leaving the tree (21); the tree's next edge is the lightest of them"
  [tie]="Right: 5–7 (weight 3); 1–5 (weight 3) would do too — both give a minimum spanning tree"
  [chosen]="Vertex 1: its edges are dotted; type the edge's other vertex (Esc forgets this one)"
  [forgotten]="Vertex 1 forgotten"
  [shown]="Move shown: 0–2 (weight 5) is the lightest edge leaving the tree; vertex 2 joins"
  [undone]="Move undone: vertex 2 leaves the tree"
  [done]="Right: 5–4 (weight 6) is the lightest edge leaving the tree; vertex 4 joins. Done: a spanning tree of 9 edges, weight 29. Mistakes: 3, hints: 1, moves shown: 1"
  [progress]="Step 9 of 9. Mistakes: 3, hints: 1, moves shown: 1"
)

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
click $hint_at; along 9 8 "$cut" || fail "the hint did not dash the cut"
pick 0 1; cross 0 1 shown || fail "the heavier pick 0-1 is not marked"
typed 8; wide_rim 8 wide || fail "vertex 8 typed first has no wide rim"
shot win32-practice-marks
"$xprobe" shot "$scratch/marks.png" $(( ox + 12 )) $(( oy + 64 )) 618 409
same=$(python3 "$here/png_same.py" "$golden" "$scratch/marks.png" FFFFFF "$grey" "$red" "$disc" "$cut" "$black") \
  || fail "the practice picture differs from the kept one: $same"
click $close_at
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
says "opened from the menu" "${sentences_ru[ask]}"
rim_is "${vx[0]}" "${vy[0]}" "$red" && fail "the practice did not start from the start"
vertex 0; rim 0 "$red" || fail "a click on vertex 0 did not start there"
pick 0 9; rim 9 "$red" || fail "0-9 did not join vertex 9"
says "a pick in the window from the menu" "${sentences_ru[right09]}"
shot win32-practice-over-main
click $close_at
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
