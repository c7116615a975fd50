#!/usr/bin/env bash
# Prepares a Wine prefix for running the Windows build's tests, and keeps one
# wine server alive while they run (a cold start of a program costs seconds,
# a warm one a fraction of a second).
#
#   tests/windows/wine-prefix.sh init PREFIX    create PREFIX once (kept when it is ready)
#   tests/windows/wine-prefix.sh start PREFIX   start a persistent wineserver for PREFIX
#   tests/windows/wine-prefix.sh up PREFIX      both
#   tests/windows/wine-prefix.sh stop PREFIX    stop it and wait until it is gone
#
# The prefix belongs in a build folder, never in $HOME.
set -euo pipefail

cmd=${1:-}
prefix=${2:-}
if [ -z "$cmd" ] || [ -z "$prefix" ]; then
  echo "usage: $0 init|start|up|stop PREFIX" >&2
  exit 2
fi
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
# shellcheck source=wine-env.sh
. "$(dirname "$0")/wine-env.sh"
ready="$prefix/.sarv-ready"

init() {
  [ -f "$ready" ] && return 0
  # A half-made prefix from an interrupted run is not trusted; anything else
  # in the folder is not ours to remove.
  if [ -e "$prefix/system.reg" ] || [ -d "$prefix/drive_c" ]; then
    rm -rf "${prefix:?}"/drive_c "${prefix:?}"/dosdevices "$prefix"/*.reg "$prefix"/.update-timestamp
  elif [ -n "$(ls -A "$prefix")" ]; then
    echo "$0: $prefix is not empty and not a Wine prefix" >&2
    exit 1
  fi
  # wineboot wants a display only for its dialogs; none are shown with the
  # overrides above, so an unset DISPLAY is fine.
  DISPLAY= "${wine_layout[@]}" wineboot -i >/dev/null 2>&1
  wineserver -w
  # Debian's wine leaves its own fonts out of a new prefix; without them
  # "MS Sans Serif" falls back to another face and dialogs change size.
  fonts="$prefix/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  if ! cp -L /usr/share/wine/fonts/* "$fonts"/; then
    echo "$0: Wine's fonts are missing from /usr/share/wine/fonts (Debian: fonts-wine)" >&2
    exit 1
  fi
  # A virtual desktop gives windows captions and keyboard focus without a
  # window manager.
  reg="$prefix/desktop.reg"
  cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"
REG
  DISPLAY= "${wine_layout[@]}" wine regedit /S "$reg" >/dev/null 2>&1
  wineserver -w
  touch "$ready"
}

start() {
  # -p keeps the server running after its last client leaves. Its helper
  # processes start here, with no terminal or pipe of a test inherited.
  # A server still ending from an earlier run refuses -p for a few seconds;
  # one that is already persistent refuses it for good, and serves as well.
  local i
  for i in $(seq 20); do
    wineserver -p </dev/null >/dev/null 2>&1 && break
    sleep 0.5
  done
  DISPLAY= "${wine_layout[@]}" wine cmd /c exit </dev/null >/dev/null 2>&1
  # Every run starts at the default 96 dpi, whatever a test of another dpi
  # that was killed midway left set (tests/windows/at_dpi.sh).
  DISPLAY= "${wine_layout[@]}" wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f </dev/null >/dev/null 2>&1 || true
}

case "$cmd" in
init) init ;;
start) start ;;
up)
  init
  start
  ;;
stop)
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  ;;
*)
  echo "usage: $0 init|start|up|stop PREFIX" >&2
  exit 2
  ;;
esac
