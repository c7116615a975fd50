#!/usr/bin/env bash
# Builds the Debian package the Debian way (debian/, dpkg-buildpackage) from
# a copy of the work tree's files in build-deb/, so that the build's litter
# and the package, which dpkg-buildpackage writes beside the source folder,
# stay out of the tree. Prints the path of the .deb.
#   scripts/build-deb.sh
# DEB_BUILD_OPTIONS passes through (nocheck: no unit suites at build time).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
version="$(dpkg-parsechangelog -S Version)"
work="$root/build-deb"
src="$work/sarv-$version"

rm -rf "$work"
mkdir -p "$src"
# What git tracks or would track: build folders and other ignored files
# stay behind, uncommitted edits go along.
git ls-files -z --cached --others --exclude-standard |
  tar -C "$root" --null --files-from=- --ignore-failed-read -cf - 2>/dev/null |
  tar -C "$src" -xf -

# Build logs go to a file: the package build is verbose.
log="$work/build.log"
if ! (cd "$src" && dpkg-buildpackage -b -uc -us -j"$(nproc)") >"$log" 2>&1; then
  tail -n 60 "$log" >&2
  echo "build-deb: the package build failed; the whole log is $log" >&2
  exit 1
fi
deb="$work/sarv_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
[ -f "$deb" ] || { echo "build-deb: no $deb" >&2; exit 1; }
echo "$deb"
