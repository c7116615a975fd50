#!/usr/bin/env bash
# Installs a built package with apt and tries it: meant for a fresh Debian 12
# root (as root), where apt must find every library the package asks for.
# sarv-cli traces a sample from the installed place; sarv starts on a virtual
# screen from the desktop entry's command and F1 shows its help. The screen,
# once with the window and once with the help, is printed as a base64 PNG
# between "-----BEGIN SCREENSHOT-----" and "-----END SCREENSHOT-----" lines,
# to look at afterwards.
#   tests/deb/try-deb-install.sh dist/sarv_<version>_amd64.deb
set -euo pipefail
deb="$(realpath "$1")"
wait_window="$(cd "$(dirname "$0")" && pwd)/wait-window.sh"
export DEBIAN_FRONTEND=noninteractive

apt-get update -qq
echo "== apt-get install $deb"
apt-get install -y --no-install-recommends "$deb"
dpkg -L sarv

echo "== sarv-cli from /usr/bin"
sarv-cli trace /usr/share/doc/sarv/examples/triangle.in
man -w sarv sarv-cli 2>/dev/null || true

echo "== sarv on a virtual screen"
# Only now the tools to look at it, so that they brought nothing sarv needs.
apt-get install -y -qq --no-install-recommends xvfb xauth xdotool x11-apps x11-utils netpbm >/dev/null
exec_line="$(sed -n 's/^Exec=//p' /usr/share/applications/sarv.desktop)"
xvfb-run -a -s "-noreset -r -screen 0 1024x768x24" env GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 bash -c '
  set -euo pipefail
  # The desktop entry'\''s command with a file for %f.
  ${1/\%f/\/usr\/share\/doc\/sarv\/examples\/k10.in} & pid=$!
  trap "kill $pid 2>/dev/null" EXIT
  # Once the screen has settled (the same picture twice, a moment apart; at
  # most about 10 s): the last paint is in.
  shot() {
    local i now last=
    for i in $(seq 100); do
      now="$(xwd -root -silent | md5sum)"
      [ "$now" = "$last" ] && break
      last=$now
      sleep 0.1
    done
    echo "-----BEGIN SCREENSHOT-----"
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng | base64
    echo "-----END SCREENSHOT-----"
  }
  win="$("$2" "Визуализатор алгоритма Сарва")"
  echo "the window is shown"
  shot
  xdotool windowfocus --sync "$win" key --clearmodifiers F1
  "$2" "Справка Sarv" >/dev/null
  echo "the help page is shown"
  shot
' try-sarv "$exec_line" "$wait_window"
