#!/usr/bin/env bash
# Quick start: installs what is missing, builds and starts Sarv.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
# The same build folder as ./test.sh (the preset native), so neither rebuilds
# the other's work.
cmake --preset native >/dev/null
cmake --build --preset native -j"$(nproc)" --target sarv sarv-cli
# Started in examples/ so that the first "Открыть" shows the sample graphs.
cd examples
exec ../build/sarv/sarv "$@"
