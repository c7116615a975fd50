#!/usr/bin/env bash
# Every DLL a Windows program imports must be part of Windows itself (here:
# present in the Wine prefix's system32), so the .exe runs alone; a runtime
# linked dynamically by mistake (libstdc++, libgcc, winpthread) fails this.
#   no_dlls_to_ship.sh OBJDUMP PREFIX PROGRAM.exe...
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 OBJDUMP PREFIX PROGRAM.exe..." >&2
  exit 2
fi
objdump=$1 prefix=$2
shift 2
system32="$prefix/drive_c/windows/system32"
[ -d "$system32" ] || { echo "$0: no $system32" >&2; exit 1; }
failures=0
for exe in "$@"; do
  dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
  [ -n "$dlls" ] || { echo "FAIL: $exe: no imported DLLs found"; failures=$((failures + 1)); }
  for dll in $dlls; do
    # Windows names are case-insensitive; the prefix's are lower case.
    if [ ! -e "$system32/${dll,,}" ]; then
      echo "FAIL: $(basename "$exe") needs $dll, which Windows does not have"
      failures=$((failures + 1))
    fi
  done
  echo "$(basename "$exe"): $(echo $dlls)"
done
[ "$failures" = 0 ]
