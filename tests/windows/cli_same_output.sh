#!/usr/bin/env bash
# sarv-cli.exe under Wine against the Linux sarv-cli: for every sample, a
# Cyrillic-named copy and a missing file, "check", "trace" and "trace --json"
# must exit with the same code and write the same bytes, except that each
# line ends in CR LF on Windows (the C runtime's text mode, on the console,
# through a pipe and in a file alike). Standard output goes through a pipe,
# standard error into a file.
#   cli_same_output.sh LINUX_CLI WINDOWS_CLI.exe EXAMPLES_DIR WINE_RUN PREFIX
set -uo pipefail
if [ $# -ne 5 ]; then
  echo "usage: $0 LINUX_CLI WINDOWS_CLI.exe EXAMPLES_DIR WINE_RUN PREFIX" >&2
  exit 2
fi
host=$1 win=$2 examples=$3 wine_run=$4 prefix=$5
if [ ! -x "$host" ]; then
  echo "$0: the Linux sarv-cli $host is not built (build the Linux tree first)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/files"
cp "$examples"/*.in "$work/files"/
files=()
for f in "$work"/files/*.in; do
  files+=("$(basename "$f")")
done
# UTF-8 inside, the file system's own names outside: Cyrillic letters open.
cp "$examples/triangle.in" "$work/files/треугольник.in"
cp "$examples/bad.in" "$work/files/ошибка.in"
files+=("треугольник.in" "ошибка.in" "нет-такого-файла.in")
# Ctrl+Z (0x1A) is a byte like any other, which a text-mode read would take
# for the end: before a bad field, and before a field it would hide.
printf '0 1 5 \x1a 1 2 3\n' >"$work/files/ctrl-z.in"
printf '0 1 5\r\n1 2 3\x1a\r\n2 x 1\r\n' >"$work/files/ctrl-z-crlf.in"
files+=("ctrl-z.in" "ctrl-z-crlf.in")
if [ ${#files[@]} -lt 6 ]; then
  echo "$0: no samples in $examples" >&2
  exit 1
fi

# Turns CR LF into LF; fails when a line ends without CR or a CR stands alone.
from_crlf() {
  perl -0777 -ne '(my $rest = $_) =~ s/\r\n//g; exit 1 if $rest =~ /[\r\n]/; s/\r\n/\n/g; print'
}

# Russian on both sides: the Linux one in the C locale, the Windows one
# whatever the prefix's display language is.
failures=0
compared=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

cd "$work/files"
for f in "${files[@]}"; do
  for cmd in "check" "trace" "trace --json"; do
    # shellcheck disable=SC2086 # cmd holds the subcommand and its option
    LC_ALL=C "$host" $cmd "$f" 2>"$work/host.err" | cat >"$work/host.out"
    host_code=${PIPESTATUS[0]}
    # shellcheck disable=SC2086
    "$wine_run" "$prefix" "$win" --lang ru $cmd "$f" 2>"$work/win.err" | cat >"$work/win.out"
    win_code=${PIPESTATUS[0]}
    what="sarv-cli $cmd $f"
    compared=$((compared + 1))
    [ "$host_code" = "$win_code" ] || fail "$what: exit code $win_code on Windows, $host_code on Linux"
    [ -s "$work/host.out" ] || [ -s "$work/host.err" ] || fail "$what: no output on Linux"
    for stream in out err; do
      if ! from_crlf <"$work/win.$stream" >"$work/win.$stream.lf"; then
        fail "$what: std$stream has a line that does not end in CR LF"
        od -c "$work/win.$stream" | head -5
      elif ! cmp -s "$work/host.$stream" "$work/win.$stream.lf"; then
        fail "$what: std$stream differs from Linux"
        diff "$work/host.$stream" "$work/win.$stream.lf" | head -10
      fi
    done
  done
done
# A file on standard input ("-" and a redirection, not a pipe) gets the
# verdict and the message its name gets, on both systems.
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  LC_ALL=C "$host" check - <"$f" >"$work/host.out" 2>&1
  host_code=$?
  "$wine_run" "$prefix" "$win" --lang ru check - <"$f" 2>&1 | cat >"$work/win.out"
  win_code=${PIPESTATUS[0]}
  "$wine_run" "$prefix" "$win" --lang ru check "$f" 2>&1 | cat >"$work/named.out"
  named_code=${PIPESTATUS[0]}
  what="sarv-cli check - < $f"
  compared=$((compared + 1))
  [ "$host_code" = "$win_code" ] || { fail "$what: exit code $win_code on Windows, $host_code on Linux"; head -c 300 "$work/win.out"; }
  [ "$named_code" = "$win_code" ] || fail "$what: exit code $win_code, $named_code for the file by name"
  from_crlf <"$work/win.out" >"$work/win.out.lf" || fail "$what: a line that does not end in CR LF"
  cmp -s "$work/host.out" "$work/win.out.lf" || { fail "$what: differs from Linux"; diff "$work/host.out" "$work/win.out.lf" | head -5; }
  from_crlf <"$work/named.out" | sed "s|^$f|-|" >"$work/named.out.lf"
  cmp -s "$work/named.out.lf" "$work/win.out.lf" || { fail "$what: differs from the file by name"; diff "$work/named.out.lf" "$work/win.out.lf" | head -5; }
done
# grade: the same verdicts, sentences and JSON for answers right and wrong,
# written with CR LF and dashes, from another start, and for answers that
# are no pairs of digits, by name and on standard input.
printf '0-2 2-1\r\n0\xe2\x80\x939, 9 6 6-8 1 2 8-5\n5-1 5-7 1-3 0-2 5-4 2-4 4-7 7-9 0 1\n' >"$work/answers.txt"
printf '0-1\n1 x\n' >"$work/answers-bad.txt"
grade_runs=()
for f in triangle.in disconnected.in k10.in no-zero.in bad.in; do
  grade_runs+=("$f ../answers.txt" "--json $f ../answers.txt" "$f ../answers-bad.txt" "$f -")
done
grade_runs+=("k10.in ../answers.txt --start 9" "--json disconnected.in ../answers.txt --start 4")
for args in "${grade_runs[@]}"; do
  what="sarv-cli grade $args"
  compared=$((compared + 1))
  # shellcheck disable=SC2086 # args are split on purpose
  LC_ALL=C "$host" grade $args >"$work/host.out" 2>"$work/host.err" <"$work/answers-bad.txt"
  host_code=$?
  # shellcheck disable=SC2086
  "$wine_run" "$prefix" "$win" --lang ru grade $args 2>"$work/win.err" <"$work/answers-bad.txt" | cat >"$work/win.out"
  win_code=${PIPESTATUS[0]}
  [ "$host_code" = "$win_code" ] || fail "$what: exit code $win_code on Windows, $host_code on Linux"
  for stream in out err; do
    from_crlf <"$work/win.$stream" >"$work/win.$stream.lf" || fail "$what: std$stream has a line that does not end in CR LF"
    cmp -s "$work/host.$stream" "$work/win.$stream.lf" || { fail "$what: std$stream differs from Linux"; diff "$work/host.$stream" "$work/win.$stream.lf" | head -5; }
  done
done
# Usage errors: the same code and message; the usage that follows lists
# only the subcommands built for each system.
for args in "" "check" "check a.in b.in" "trace --svg a.in" "draw"; do
  # shellcheck disable=SC2086 # args are split on purpose
  LC_ALL=C "$host" $args >/dev/null 2>"$work/host.err"
  host_code=$?
  # shellcheck disable=SC2086
  "$wine_run" "$prefix" "$win" --lang ru $args >/dev/null 2>"$work/win.err"
  win_code=$?
  compared=$((compared + 1))
  what="sarv-cli $args"
  [ "$host_code" = 2 ] && [ "$win_code" = 2 ] || fail "$what: exit code $win_code on Windows, $host_code on Linux (2 wanted)"
  if [ "$(head -1 "$work/host.err")" != "$(head -1 "$work/win.err" | tr -d '\r')" ]; then
    fail "$what: the first line on stderr differs from Linux"
    head -1 "$work/host.err" "$work/win.err"
  fi
done

echo "$compared runs compared, $failures failed"
[ "$failures" = 0 ]
