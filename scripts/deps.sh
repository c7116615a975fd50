#!/usr/bin/env bash
# Installs the Debian packages that building (and, with "test", testing)
# needs and that are missing. Uses sudo when not root.
set -euo pipefail

run_pkgs=(
  build-essential cmake pkg-config
  libwxgtk3.2-dev libgtk-3-dev libcairo2-dev libpango1.0-dev
  binutils-mingw-w64-x86-64 fonts-dejavu-core libx11-dev adwaita-icon-theme
  nlohmann-json3-dev libgtest-dev libbenchmark-dev
)
test_pkgs=(
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils
  # The Windows build (cross-compiled) and Wine to run its tests.
  g++-mingw-w64-x86-64-posix wine wine64 fonts-wine
  # zlib for the target: sarv-cli.exe writes PNG with it.
  libz-mingw-w64-dev
)

pkgs=("${run_pkgs[@]}")
if [ "${1:-}" = "test" ]; then
  pkgs+=("${test_pkgs[@]}")
fi

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" != 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
