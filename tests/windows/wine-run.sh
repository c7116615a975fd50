#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix, quietly.
#   tests/windows/wine-run.sh PREFIX PROGRAM.exe [ARGS...]
# The prefix is made by tests/windows/wine-prefix.sh init.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 PREFIX PROGRAM.exe [ARGS...]" >&2
  exit 2
fi
prefix=$1
shift
if [ ! -f "$prefix/.sarv-ready" ]; then
  echo "$0: no Wine prefix in $prefix (run tests/windows/wine-prefix.sh init $prefix)" >&2
  exit 2
fi
prefix=$(cd "$prefix" && pwd)
# Wine reads Unix file names and arguments in the locale's character set;
# ours are UTF-8, so a locale of another set would garble Cyrillic names.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  export LC_ALL=C.UTF-8
fi
# shellcheck source=wine-env.sh
. "$(dirname "$0")/wine-env.sh"
exec "${wine_layout[@]}" wine "$@"
