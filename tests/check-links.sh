#!/usr/bin/env bash
# Checks that every relative link in README.md and docs/*.md points to a file
# that exists and, with a #fragment, to a heading of that file (its anchor as
# the repository's web view makes it: lower case, punctuation dropped, spaces
# as hyphens). Links to other sites are not followed. Prints each broken link
# and fails when there is one.
#   tests/check-links.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8

# The anchors of a Markdown file, one a line; fenced code is no heading.
anchors() {
  awk '/^```/ { fenced = !fenced; next } !fenced && /^#+ / { sub(/^#+ +/, ""); print }' "$1" |
    sed -E 's/./\L&/g; s/[^[:alnum:] _-]//g; s/ /-/g'
}

broken=0
for page in README.md docs/*.md; do
  dir="$(dirname "$page")"
  # Links outside fenced code and code spans: [text](target).
  targets="$(awk '/^```/ { fenced = !fenced; next } !fenced' "$page" | sed -E 's/`[^`]*`//g' |
    grep -oE '\]\([^)[:space:]]+\)' | sed -E 's/^\]\((.*)\)$/\1/' || true)"
  for target in $targets; do
    case "$target" in
      *://*|mailto:*) continue ;;
    esac
    file="${target%%#*}"
    fragment=""
    [[ "$target" == *"#"* ]] && fragment="${target#*#}"
    if [ -z "$file" ]; then
      path="$page"
    else
      path="$dir/$file"
    fi
    if [ ! -e "$path" ]; then
      echo "$page: $target: no such file" >&2
      broken=1
    elif [ -n "$fragment" ] && ! anchors "$path" | grep -qxF -- "$fragment"; then
      echo "$page: $target: no such heading in $path" >&2
      broken=1
    fi
  done
done
if [ "$broken" = 0 ]; then
  echo "check-links: every relative link resolves"
fi
exit "$broken"
