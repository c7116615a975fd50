#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the workflows of
# CMakePresets.json, each a build folder configured, built and tested.
#   native  unit and end-to-end tests (build/)
#   win     the Windows build's tests under Wine; sarv-cli.exe is compared
#           with build/'s sarv-cli, so it comes after native (build-win/)
#   asan    the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz    the fuzzers for a bounded time
#   web     the WebAssembly build's tests under node and in headless Chromium
# and then the Debian package: built, checked by lintian, unpacked and tried.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
# Every core for building and for tests (presets cannot say "all of them").
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

echo "== the framework's core includes no platform header"
tests/check-core.sh
echo "== every relative link of the README and docs/ resolves"
tests/check-links.sh

for workflow in native win asan fuzz web; do
  echo "== $workflow"
  cmake --workflow --preset "$workflow"
done
echo "== Debian package"
# The unit suites ran above: the package build skips its own run of them.
DEB_BUILD_OPTIONS=nocheck tests/deb/check-deb.sh >/dev/null
echo "== all tests passed"
