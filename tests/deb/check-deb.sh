#!/usr/bin/env bash
# Builds the Debian package (scripts/build-deb.sh) and checks it as a user
# would get it: lintian (any error or warning fails; what stays is argued in
# debian/sarv.lintian-overrides), the desktop entry, the AppStream metadata,
# and the programs unpacked from it: sarv-cli traces a sample, and sarv, on a
# virtual screen, shows its help page through the viewer module it finds
# where the package put it. Prints the .deb's path last.
#   tests/deb/check-deb.sh         build the package, then check it
#   tests/deb/check-deb.sh DEB     check a package built before
set -euo pipefail
deb="${1:+$(realpath "$1")}"
cd "$(dirname "$0")/../.."

if [ -z "$deb" ]; then
  deb="$(scripts/build-deb.sh)"
fi
echo "-- $deb: lintian" >&2
lintian --fail-on error,warning --info "$deb" >&2

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch"
usr="$scratch/usr"

echo "-- the desktop entry and the AppStream metadata" >&2
# A hint fails too: the one for two main categories means the menus list
# Sarv twice.
if ! said="$(desktop-file-validate "$usr/share/applications/sarv.desktop" 2>&1)" || [ -n "$said" ]; then
  printf 'check-deb: desktop-file-validate: %s\n' "$said" >&2
  exit 1
fi
# The tree as installed: the metadata named by its id, and the desktop entry
# its launchable names there.
appstreamcli validate-tree --no-net "$scratch" >&2

echo "-- the unpacked sarv-cli traces a sample" >&2
trace="$("$usr/bin/sarv-cli" trace examples/triangle.in)" || {
  echo "check-deb: sarv-cli trace failed with $?" >&2
  exit 1
}
# 0-2 (weight 4), then 1-2 (weight 3): the whole tree.
grep -qx "Остовное дерево построено: 3 вершины, 2 ребра, общий вес 7\." <<<"$trace" || {
  printf 'check-deb: no total weight 7 in the trace:\n%s\n' "$trace" >&2
  exit 1
}

echo "-- the unpacked sarv shows its help page (F1) through the installed viewer" >&2
# The help window takes the page's title ("Справка Sarv") only when the
# module loaded and read the page; without the module a message box
# ("Справка") comes up instead.
xvfb-run -n $(( 100 + $$ % 900 )) -a -s "-noreset -r -screen 0 1600x1200x24" env GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 \
  bash -c '
    "$1" & pid=$!
    trap "kill $pid 2>/dev/null" EXIT
    win="$(tests/deb/wait-window.sh "Визуализатор алгоритма Сарва")" || exit 1
    xdotool windowfocus --sync "$win" key --clearmodifiers F1
    tests/deb/wait-window.sh "Справка Sarv" >/dev/null || { echo "check-deb: F1 showed no help page" >&2; exit 1; }
  ' check-help "$usr/bin/sarv" >&2

echo "$deb"
