#!/usr/bin/env bash
# Quick start: installs what is missing, builds and starts Sarv.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
# Started in examples/ so that the first "Открыть" shows the sample graphs.
cd examples
exec ../build/sarv/sarv "$@"
