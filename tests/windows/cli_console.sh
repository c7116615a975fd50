#!/usr/bin/env bash
# sarv-cli.exe on a console: Wine gives a program started on a terminal a
# console, and draws it on that terminal in the locale's character set.
# What the terminal shows (escape sequences of the drawing taken out) must
# be the program's UTF-8 text, the same as through a pipe; a console fed the
# UTF-8 bytes through a code page shows other letters.
#   cli_console.sh SARV-CLI.EXE EXAMPLES WINE-RUN PREFIX
set -euo pipefail
cli=$1 examples=$2 winerun=$3 prefix=$4
export LC_ALL=C.UTF-8
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Wine's drive Z: is the Unix root.
windows_path() { local p=$1; printf 'Z:%s' "${p//\//\\}"; }

# The text as the terminal shows it: cursor moves right become spaces, the
# other sequences go, and so do the carriage returns.
shown() {
  perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g' "$1"
}

for args in "trace $examples/triangle.in" "check $examples/bad.in" "trace $examples/disconnected.in"; do
  # shellcheck disable=SC2086
  "$winerun" "$prefix" "$cli" $args >"$tmp/pipe" 2>&1 || true
  tr -d '\r' <"$tmp/pipe" | sed '/^$/d' >"$tmp/expected"
  grep -q 'а' "$tmp/expected" || { echo "FAIL: $args wrote no Cyrillic to compare" >&2; exit 1; }
  # script(1) runs it on a terminal of its own, wide enough for a line not to
  # wrap, and records what it shows. Wine draws the console on the terminal
  # lazily and stops when the console's last program ends: an empty line
  # after the program and a second of ping get its text drawn. On a busy
  # machine Wine still drops some of the drawing now and then, so a case
  # has three tries; text in the wrong characters fails all three.
  shown_ok=
  for try in 1 2 3; do
    script -qec "stty cols 500; $(printf '%q ' "$winerun" "$prefix" cmd /c "$(windows_path "$cli") $args & echo. & ping -n 2 127.0.0.1 >nul")" \
      "$tmp/typescript" </dev/null >/dev/null || true
    # The record's first and last lines are script's own; spaces at the end
    # of a line do not show.
    sed '1d;$d' "$tmp/typescript" >"$tmp/raw"
    shown "$tmp/raw" | sed 's/[[:space:]]*$//; /^$/d' >"$tmp/console"
    if cmp -s "$tmp/expected" "$tmp/console"; then
      shown_ok=1
      break
    fi
  done
  if [ -z "$shown_ok" ]; then
    echo "FAIL: sarv-cli.exe $args shows on a console other text than it writes to a pipe:" >&2
    diff "$tmp/expected" "$tmp/console" >&2 || true
    exit 1
  fi
done
echo "sarv-cli.exe on a console: the same text as through a pipe"
