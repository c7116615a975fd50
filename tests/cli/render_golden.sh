#!/usr/bin/env bash
# Renders every sample at every step and compares the bytes with pictures
# kept from an earlier build, so that a change in drawing shows at once.
# Usage: render_golden.sh SARV_CLI EXAMPLES_DIR GOLDEN_DIR
set -euo pipefail
cli=$1 examples=$2 golden=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0 checked=0
for want in "$golden"/*.png "$golden"/*.svg; do
  name=$(basename "$want")
  stem=${name%.*} ext=${name##*.}
  sample=${stem%-*} step=$((10#${stem##*-}))
  "$cli" render "$examples/$sample.in" --step "$step" --out "$out/$name" 2>/dev/null || true
  if ! cmp -s "$want" "$out/$name"; then
    echo "differs: $name" >&2
    failed=$((failed + 1))
  fi
  checked=$((checked + 1))
done
[ "$checked" -gt 0 ] || { echo "no pictures to compare in $golden" >&2; exit 1; }
echo "$checked pictures compared, $failed differ"
[ "$failed" -eq 0 ]
