# What the end-to-end scripts of Sarv.exe under Wine share: finding windows,
# the client area's origin, pixels read back with xprobe, clicks, and the
# failure report. Sourced; the script sets xprobe, shots and fail_shot first,
# and pid once the program runs.

title="Визуализатор алгоритма Сарва"
grey=464646 red=FA0000 white=FFFFFF
client_w=641 client_h=496

fail() {
  local rc=0
  echo "FAIL: $*" >&2
  # Whether the program had ended by then, and how.
  if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" || rc=$?
    echo "      (the program had ended, exit code $rc)" >&2
  fi
  [ -n "$shots" ] && mkdir -p "$shots" && "$xprobe" shot "$shots/$fail_shot.png" || true
  exit 1
}
# Wine's drive Z: is the Unix root.
windows_path() { local p=$1; printf 'Z:%s' "${p//\//\\}"; }
shot() { [ -z "$shots" ] || { mkdir -p "$shots" && "$xprobe" shot "$shots/$1.png"; }; }

# xdotool reads the Cyrillic path it types in the locale's character set.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  export LC_ALL=C.UTF-8
fi

# Wine's windows may sit inside its virtual desktop's window, not on the
# root: xdotool searches the whole tree. The waits poll for up to about 30 s
# (a count of polls; more under load), which only a hung run reaches.
find_now() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
wait_window() {
  local i id
  for i in $(seq "${2:-750}"); do
    id=$(find_now "$1") && [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.04
  done
  return 1
}
wait_gone() {
  local i
  for i in $(seq 750); do
    [ -z "$(find_now "$1")" ] && return 0
    sleep 0.04
  done
  return 1
}
# A popup menu of Sarv.exe: a window of the program's own with no title.
find_menu() {
  local w
  for w in $(xdotool search --onlyvisible --class 'sarv\.exe' 2>/dev/null); do
    [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ] && { echo "$w"; return 0; }
  done
  return 1
}
wait_menu() {
  local i
  for i in $(seq "${1:-750}"); do
    find_menu && return 0
    sleep 0.04
  done
  return 1
}
# Keys go through the server's keyboard (XTEST), to whichever window holds
# the focus, and never as events sent to one window (xdotool's --window):
# those go whenever that window does not hold the X focus, which Wine gives
# a new window only now and then, and Wine drops some of them (a Return
# after typed text) and types shifted characters unshifted. A key is sent
# once: one sent again because the first was slow reaches whatever has the
# focus once the window has gone (the main window's default button, a
# focused "Авто").
key_until_gone() {
  xdotool key "$1"
  wait_gone "$2"
}

# Sets ox, oy to the screen position of the main window's client area. The
# system's frame, if any, is as wide on the left, right and bottom; the
# caption is the rest of the top (none on a desktop without a frame).
find_client() {
  local win=$1 wx wy ww wh border
  read -r wx wy ww wh < <("$xprobe" geometry "$win")
  border=$(( (ww - client_w) / 2 ))
  [ $(( ww - client_w )) -eq $(( 2 * border )) ] && [ "$border" -ge 0 ] && [ "$border" -le 8 ] \
    || fail "window ${ww}x${wh} does not hold a ${client_w}-pixel client area"
  ox=$(( wx + border ))
  oy=$(( wy + wh - client_h - border ))
  caption=$(( oy - wy ))
}

pixel() { "$xprobe" pixel $(( ox + $1 )) $(( oy + $2 )); }
# Polls (never sleeps blindly) until the client pixel has the colour; up to
# about 15 s, since Wine on a loaded machine can take seconds to repaint.
wait_pixel() {
  local x=$1 y=$2 want=$3 i
  for i in $(seq 375); do
    [ "$(pixel "$x" "$y")" = "$want" ] && return 0
    sleep 0.04
  done
  return 1
}
# The disc centred at (x, y) has its rim in the colour: its leftmost pixels,
# a row either side of the centre. rim_is looks once, wait_rim polls (a
# count of polls may follow the colour).
rim_is() {
  local x=$1 y=$2 want=$3 args=()
  for dy in -1 0 1; do for dx in -16 -15 -14; do args+=($(( ox + x + dx )) $(( oy + y + dy ))); done; done
  "$xprobe" pixel "${args[@]}" | grep -qx "$want"
}
wait_rim() {
  local i
  for i in $(seq "${4:-375}"); do
    rim_is "$1" "$2" "$3" && return 0
    sleep 0.04
  done
  return 1
}
# "Ошибка ввода!" in black at the top of (250, 230)-(400, 600).
input_error_shown() {
  local x args=()
  for x in $(seq 250 6 400); do args+=($(( ox + x )) $(( oy + 236 ))); done
  "$xprobe" pixel "${args[@]}" | grep -qE '^[0-3][0-9A-F][0-3][0-9A-F][0-3][0-9A-F]$'
}
wait_input_error() {
  local i
  for i in $(seq 375); do
    input_error_shown && return 0
    sleep 0.04
  done
  return 1
}
click() { xdotool mousemove $(( ox + $1 )) $(( oy + $2 )) click 1; }

# The triangle's vertices 0, 1, 2 on the circle around (320, 270).
v0="320 120" v1="191 345" v2="449 344"
