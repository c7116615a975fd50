#!/usr/bin/env bash
# Makes every artifact of a release into dist/:
#   sarv_<version>_<arch>.deb   the Debian package, checked as ./test.sh checks it
#   Sarv-<version>-win64.zip    the Windows programs (the build's package-win target)
#   sarv-web-<version>.zip      the page, for any static host
#   SHA256SUMS                  of the three
# The version is debian/changelog's. Run from a clean clone; installs what
# it needs (scripts/deps.sh release).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh release
jobs=$(nproc)
version="$(dpkg-parsechangelog -S Version)"

# The page's files as a static host serves them, relative to the web build:
# the page, its script and its module (each with the .gz and .br a server
# may send in its place), the manifests (Russian, English), their icons and
# the offline copy's worker, and the examples.
web_files=(index.html sarv_page.js sarv.js sarv.wasm
           index.html.gz sarv_page.js.gz sarv.js.gz sarv.wasm.gz index.html.br sarv_page.js.br sarv.js.br sarv.wasm.br
           manifest.webmanifest manifest.en.webmanifest sw.js icons examples)

rm -rf dist
mkdir dist

echo "== Debian package"
deb="$(tests/deb/check-deb.sh)"
cp "$deb" dist/

echo "== Windows"
cmake --preset win >/dev/null
cmake --build --preset win -j"$jobs" --target package-win
cp "build-win/Sarv-$version-win64.zip" dist/

echo "== the page"
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs" --target sarv_web sarv_web_app
web="sarv-web-$version"
stage="build-web/release/$web"
rm -rf "build-web/release"
mkdir -p "$stage"
(cd build-web && cp -r "${web_files[@]}" "../$stage/")
# The service worker keeps every file it lists; one missing from the bundle
# would leave the page without its offline copy.
sed -n '/^var FILES = \[/,/^\];/p' "$stage/sw.js" | sed -n 's/^ *"\(.*\)",\{0,1\}$/\1/p' | while read -r f; do
  [ -f "$stage/$f" ] || { echo "release: the bundle lacks $f, which sw.js keeps" >&2; exit 1; }
done
(cd build-web/release && zip -qr -X "../../dist/$web.zip" "$web")

(cd dist && sha256sum -- *.deb *.zip >SHA256SUMS)
echo "== dist/"
(cd dist && ls -l && sha256sum -c --quiet SHA256SUMS)
