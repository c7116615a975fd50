#!/usr/bin/env bash
# Runs a Windows program under Wine on a virtual screen of its own, with a
# Wine desktop made on that screen (the prefix's default one may belong to a
# server started with no display). The search for a free display starts at a
# number of this process's own, so that runs started at once seldom race.
#   on_screen.sh WINE-RUN PREFIX PROGRAM.exe [ARGS...]
set -euo pipefail
winerun=$1 prefix=$2 program=$3
shift 3
if [ -z "${SARV_ON_SCREEN:-}" ]; then
  exec xvfb-run -n $(( 100 + $$ % 900 )) -a -s "-noreset -r -screen 0 1280x1024x24" env SARV_ON_SCREEN=1 "$0" "$winerun" "$prefix" "$program" "$@"
fi
name=$(basename "$program")
# Named anew for each run: a desktop outlives its screen, and a program
# joining one of a screen that has gone fails at its first window.
desktop="WinePortTests-$$"
"$winerun" "$prefix" reg add "HKCU\\Software\\Wine\\AppDefaults\\$name\\Explorer" /v Desktop /d "$desktop" /f >/dev/null
"$winerun" "$prefix" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$desktop" /d 1024x768 /f >/dev/null
rc=0
"$winerun" "$prefix" "$program" "$@" || rc=$?
"$winerun" "$prefix" reg delete 'HKCU\Software\Wine\Explorer\Desktops' /v "$desktop" /f >/dev/null 2>&1 || true
exit "$rc"
