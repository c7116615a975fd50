#!/usr/bin/env bash
# sarv-cli.exe on a console shows the text it writes to a pipe. A console
# fed the program's UTF-8 bytes through a code page would show other
# letters. Wine gives a program started on a terminal a console; script(1)
# gives it the terminal, and console_capture.exe runs sarv-cli.exe on that
# console and reads its screen back.
#   cli_console.sh SARV-CLI.EXE CONSOLE-CAPTURE.EXE EXAMPLES WINE-RUN PREFIX
set -euo pipefail
cli=$1 capture=$2 examples=$3 winerun=$4 prefix=$5
export LC_ALL=C.UTF-8
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Wine's drive Z: is the Unix root.
windows_path() { local p=$1; printf 'Z:%s' "${p//\//\\}"; }

# In Russian, whatever the prefix's display language: the console must show
# Cyrillic as it is.
for args in "--lang ru trace $examples/triangle.in" "--lang ru check $examples/bad.in" \
            "--lang ru trace $examples/disconnected.in"; do
  # shellcheck disable=SC2086
  rc=0
  "$winerun" "$prefix" "$cli" $args >"$tmp/pipe" 2>&1 || rc=$?
  tr -d '\r' <"$tmp/pipe" | sed '/^$/d' >"$tmp/expected"
  if ! grep -q 'а' "$tmp/expected"; then
    echo "FAIL: $args wrote no Cyrillic to compare (exit code $rc, $(wc -c <"$tmp/pipe") bytes):" >&2
    head -c 300 "$tmp/pipe" >&2
    exit 1
  fi
  rm -f "$tmp/screen"
  script -qec "stty cols 400; $(printf '%q ' "$winerun" "$prefix" "$capture" "$(windows_path "$tmp/screen")" "$cli") $args" \
    /dev/null </dev/null >/dev/null 2>&1 || true
  [ -f "$tmp/screen" ] || { echo "FAIL: could not run sarv-cli.exe $args on a console" >&2; exit 1; }
  sed '/^$/d' "$tmp/screen" >"$tmp/console"
  if ! cmp -s "$tmp/expected" "$tmp/console"; then
    echo "FAIL: sarv-cli.exe $args shows on a console other text than it writes to a pipe:" >&2
    diff "$tmp/expected" "$tmp/console" >&2 || true
    exit 1
  fi
done
echo "sarv-cli.exe on a console: the same text as through a pipe"
