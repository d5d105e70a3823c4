#!/usr/bin/env bash
# Runs a command on a private Xvfb display (a free display number picked by Xvfb itself),
# or straight on the display already set. XVFB_SCREEN gives the screen (default 1024x768x24; Xvfb
# lists that size as its only mode); WINDOW_MANAGER=1 starts evilwm on it, since full screen on X11
# is a request to a window manager.
set -uo pipefail
if [ -n "${DISPLAY:-}" ]; then exec timeout -k 5 45 "$@"; fi

tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
wm=
trap '[ -n "$wm" ] && kill "$wm" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT

for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
if [ ! -s "$tmp/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$tmp/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$tmp/display")"
if [ "${WINDOW_MANAGER:-0}" = 1 ]; then
  # The server's own font: evilwm needs one and the server has no other.
  evilwm -fn fixed 2>"$tmp/wm.log" &
  wm=$!
fi
# SDL turns SIGTERM into a quit event, so a stuck run is killed outright a little later.
timeout -k 5 "${WINDOW_TEST_SECONDS:-45}" "$@"
