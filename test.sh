#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the workflows of
# CMakePresets.json, each a build folder configured, built and tested.
#   native  unit and end-to-end tests (build/)
#   win     the Windows build's tests under Wine; sarv-cli.exe is compared
#           with build/'s sarv-cli, so it comes after native (build-win/)
#   asan    the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz    the fuzzers for a bounded time
#   web     the WebAssembly build's tests under node and in headless Chromium
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
# Every core for building and for tests (presets cannot say "all of them").
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

echo "== the framework's core includes no platform header"
scripts/check-core.sh

for workflow in native win asan fuzz web; do
  echo "== $workflow"
  cmake --workflow --preset "$workflow"
done
echo "== all tests passed"
