#!/usr/bin/env bash
# The zip a Windows user unpacks: the programs, the help, the examples and a
# readme in each language whose every line ends the Windows way (CR LF), which older
# Notepads need to show more than one line.
#   package_win.sh CMAKE BUILD_DIR ZIP
set -euo pipefail
cmake=$1 build=$2 zip=$3
"$cmake" --build "$build" --target package-win >/dev/null
top=$(basename "$zip" .zip)
list=$(unzip -Z1 "$zip")
failures=0
for f in Sarv.exe sarv-cli.exe Sarv.html Sarv.en.html readme.txt readme.en.txt examples/triangle.in examples/k10.in; do
  grep -qx "$top/$f" <<<"$list" || { echo "FAIL: $f is not in $(basename "$zip")"; failures=$((failures + 1)); }
done
readme=$(mktemp)
trap 'rm -f "$readme"' EXIT
for name in readme.txt readme.en.txt; do
  unzip -p "$zip" "$top/$name" >"$readme"
  lines=$(grep -c '' "$readme")
  crlf=$(grep -c $'\r$' "$readme" || true)
  if [ "$lines" -lt 5 ] || [ "$crlf" != "$lines" ] || [ "$(tail -c 2 "$readme" | od -An -c | tr -d ' ')" != '\r\n' ]; then
    echo "FAIL: $name: $crlf of $lines lines end in CR LF"
    failures=$((failures + 1))
  fi
done
[ "$failures" = 0 ] && echo "$(basename "$zip"): the programs, help, examples and CR LF readmes"
[ "$failures" = 0 ]
