#!/usr/bin/env bash
# Quick start: installs what is missing, builds and starts Sarv.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
# The same build directory and type as ./test.sh, so neither rebuilds the other's work.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target sarv sarv-cli
# Started in examples/ so that the first "Открыть" shows the sample graphs.
cd examples
exec ../build/sarv/sarv "$@"
