#!/usr/bin/env bash
# Runs a command with Wine's screen at the dpi given, and gives the prefix
# its default back afterwards (wine-prefix.sh start does so too, for
# a run killed midway). Programs started meanwhile take that dpi; the tests
# that use this run alone.
#   at_dpi.sh WINE-RUN PREFIX DPI COMMAND [ARGS...]
set -euo pipefail
winerun=$1 prefix=$2 dpi=$3
shift 3
key='HKCU\Control Panel\Desktop'
"$winerun" "$prefix" reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
trap '"$winerun" "$prefix" reg delete "$key" /v LogPixels /f >/dev/null 2>&1 || true' EXIT
"$@"
