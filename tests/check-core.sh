#!/usr/bin/env bash
# The framework's core stays portable: none of its files includes a platform
# or toolkit header (those belong to the ports and their helpers), and none
# uses the non-standard M_PI. Outside the ports, painters and system layers
# no source branches on the platform: a file of one system is named for it
# and the build picks it.
set -euo pipefail
cd "$(dirname "$0")/.."
core=(framework/src framework/include)
platform='#[[:space:]]*include[[:space:]]*[<"](unistd\.h|strings\.h|sys/|cairo|pango|gtk|gdk|glib|wx/|X11/|windows\.h|emscripten)'
status=0
if grep -rnE "$platform" "${core[@]}"; then
  echo "check-core: the lines above include platform headers in the framework's core" >&2
  status=1
fi
if grep -rnw 'M_PI' "${core[@]}"; then
  echo "check-core: the lines above use M_PI in the framework's core" >&2
  status=1
fi
branch='#[[:space:]]*(if|ifdef|ifndef|elif).*(_WIN32|__EMSCRIPTEN__|__linux__|__APPLE__|__unix__|__MINGW)'
if grep -rnE "$branch" --include='*.c' --include='*.cpp' --include='*.h' --exclude-dir=node_modules \
     sarv tools tests bench fuzz framework | grep -vE '^framework/(ports|system-[^/]*|draw-[^/]*)/'; then
  echo "check-core: the lines above branch on the platform outside the ports, painters and system layers" >&2
  status=1
fi
exit $status
