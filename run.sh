#!/usr/bin/env bash
# Quick start: installs what is missing, builds and starts Sarv.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
if [ ! -x build/sarv/sarv ]; then
  echo "Built the engine and tools; the window program is not part of this build yet."
  exit 0
fi
# Started in examples/ so that the first "Открыть" shows the sample graphs.
cd examples
exec ../build/sarv/sarv "$@"
