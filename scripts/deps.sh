#!/usr/bin/env bash
# Installs the Debian packages that building needs and that are missing.
# Uses sudo when not root.
#   scripts/deps.sh         the desktop program
#   scripts/deps.sh web     the WebAssembly build alone
#   scripts/deps.sh test    everything ./test.sh builds and runs, including
#                           the browser tests' npm packages (tests/web)
#   scripts/deps.sh release what scripts/release.sh builds and checks
set -euo pipefail

run_pkgs=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libgtk-3-dev libcairo2-dev libpango1.0-dev
  binutils-mingw-w64-x86-64 fonts-dejavu-core libx11-dev adwaita-icon-theme
  nlohmann-json3-dev libgtest-dev libbenchmark-dev libgif-dev
  # The tests read PNG files back with zlib.
  zlib1g-dev
)
test_pkgs=(
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils poppler-utils
  # The Windows build (cross-compiled) and Wine to run its tests.
  g++-mingw-w64-x86-64-posix wine wine64 fonts-wine
  # zlib for the target: sarv-cli.exe writes PNG with it.
  libz-mingw-w64-dev
  # The C library's messages in Russian: sarv-cli's reasons follow its language.
  libc-l10n
)

# The wasm build: em++ (and node, which it runs), the resource compiler,
# GoogleTest's sources to build for wasm; brotli for the page's
# precompressed module beside gzip's.
web_pkgs=(
  cmake make cpp binutils-mingw-w64-x86-64 googletest
  emscripten nodejs brotli
)
browser_pkgs=(
  chromium
)

# The Debian package: its build (debian/control's Build-Depends, the unit
# suites' included), lintian and the checks of tests/deb/check-deb.sh.
deb_pkgs=(
  debhelper dpkg-dev lintian appstream desktop-file-utils
  libgtest-dev nlohmann-json3-dev libx11-dev poppler-utils fonts-dejavu-core
  xvfb xauth xdotool x11-utils
)
# The Windows zip and the web bundle of a release.
release_pkgs=(
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev zip
)

mode="${1:-}"
case "$mode" in
  "") pkgs=("${run_pkgs[@]}") ;;
  web) pkgs=("${web_pkgs[@]}") ;;
  test) pkgs=("${run_pkgs[@]}" "${test_pkgs[@]}" "${web_pkgs[@]}" "${browser_pkgs[@]}" "${deb_pkgs[@]}") ;;
  release) pkgs=("${run_pkgs[@]}" "${deb_pkgs[@]}" "${release_pkgs[@]}" "${web_pkgs[@]}") ;;
  *) echo "usage: $0 [web|test|release]" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# npm may come with a nodejs package from elsewhere than Debian; ask
# Debian's only when there is none.
if [ "$mode" = test ] && ! command -v npm >/dev/null; then
  missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then
    SUDO="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' packages, exactly as locked, again whenever the lock
# file is newer than the last install.
if [ "$mode" = test ]; then
  web_tests="$(cd "$(dirname "$0")/../tests/web" && pwd)"
  if [ ! "$web_tests/node_modules/.package-lock.json" -nt "$web_tests/package-lock.json" ]; then
    echo "Installing the browser tests' npm packages"
    (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
