#!/usr/bin/env bash
# Cross-builds the Windows programs into build-win/ (mingw-w64; see
# cmake/toolchain-mingw64.cmake). Arguments go to the build step, e.g. a
# --target. The tests then run with: ctest --test-dir build-win
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-win --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-win -j"$(nproc)" "$@"
