#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: unit and end-to-end
# tests, the Windows build's tests under Wine, the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzzers for a
# bounded time, the WebAssembly build's tests under node and in headless
# Chromium, and the Debian package (built, lintian, unpacked and tried).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs=$(nproc)

echo "== the framework's core includes no platform header"
scripts/check-core.sh

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Windows"
# Cross-built with mingw-w64; CTest prepares a Wine prefix in build-win/
# (first run only), runs the suites under one wine server and stops it.
# sarv-cli.exe is compared with build/'s sarv-cli.
scripts/build-win.sh
ctest --test-dir build-win --output-on-failure -j"$jobs"

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSARV_SANITIZE=ON -DSARV_WITH_WX=OFF -DSARV_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -L unit

echo "== fuzzing"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DSARV_FUZZ=ON \
  -DSARV_WITH_WX=OFF -DSARV_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_all
ctest --test-dir build-fuzz --output-on-failure -L fuzz
echo "== Browser"
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs"
ctest --preset web -j"$jobs"
echo "== Debian package"
# The unit suites ran above: the package build skips its own run of them.
DEB_BUILD_OPTIONS=nocheck scripts/check-deb.sh >/dev/null
echo "== all tests passed"
