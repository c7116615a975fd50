#!/usr/bin/env bash
# Prints the id of a window titled TITLE on $DISPLAY, waiting up to 30 s for
# it; fails if none comes. Through xwininfo, which reads titles as UTF-8
# (xdotool's search does not match Cyrillic ones).
#   tests/deb/wait-window.sh TITLE
set -uo pipefail
for _ in $(seq 300); do
  id="$(xwininfo -root -tree | awk -v t="\"$1\":" 'index($0, t) { print $1; exit }')"
  if [ -n "$id" ]; then
    echo "$id"
    exit 0
  fi
  sleep 0.1
done
echo "no window \"$1\" in 30 s" >&2
exit 1
