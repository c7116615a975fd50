#!/usr/bin/env bash
# Runs a command on a fresh virtual screen the way the end-to-end tests do,
# e.g. tests/e2e/run-xvfb.sh build-wx/sarv/sarv
set -euo pipefail
exec xvfb-run -n $(( 100 + $$ % 900 )) -a -s "-noreset -r -screen 0 1600x1200x24" \
  env GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 "$@"
