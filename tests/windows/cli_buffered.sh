#!/usr/bin/env bash
# sarv-cli.exe writes standard output in blocks when it is not a console:
# into NUL (a device, which the C runtime would take for a terminal and
# write a byte at a time) and into a file. Counted as the writes Wine's own
# trace shows for "trace" of the complete 10-vertex graph: far fewer than
# the bytes written (a line at a time is what Wine's runtime makes of a
# block in text mode).
#   cli_buffered.sh SARV-CLI.EXE EXAMPLES PREFIX
set -euo pipefail
cli=$1 examples=$2 prefix=$3
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  export LC_ALL=C.UTF-8
fi
prefix=$(cd "$prefix" && pwd)
# shellcheck source=wine-env.sh
. "$(dirname "$0")/wine-env.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$cli" "$work/sarv-cli.exe"
cp "$examples/k10.in" "$work/"
cd "$work"
failures=0
for target in NUL out.txt; do
  WINEDEBUG=trace+file "${wine_layout[@]}" wine cmd /c "sarv-cli.exe trace k10.in > $target" 2>"$work/trace.log" >/dev/null
  writes=$(grep -c 'trace:file:NtWriteFile (' "$work/trace.log" || true)
  bytes=$("${wine_layout[@]}" wine sarv-cli.exe trace k10.in 2>/dev/null | wc -c)
  if [ "$bytes" -lt 1000 ] || [ "$writes" -eq 0 ] || [ "$writes" -gt $((bytes / 20)) ]; then
    echo "FAIL: trace into $target: $writes writes for $bytes bytes"
    failures=$((failures + 1))
  else
    echo "trace into $target: $writes writes for $bytes bytes"
  fi
done
[ "$failures" = 0 ]
