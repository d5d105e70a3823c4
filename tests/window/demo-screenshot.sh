#!/usr/bin/env bash
# The demo in a real window (run under run-under-xvfb.sh): clicks through its pages with xdotool
# until the choice is on the screen and saves a screenshot of the display there as a test artefact.
# The clicks land above the answers' items, so they turn pages but never answer.
#   demo-screenshot.sh YOMITE DEMO_BUILD DEMO_DIR OUT_PNG
set -euo pipefail
yomite=$1 build=$2 demo=$3 out=$4
here=$(dirname "$0")
tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
"$build" "$demo" "$tmp/game"
"$yomite" --game "$tmp/game" &
pid=$!
for _ in $(seq 300); do
  win=$(xdotool search --name '^yomite ' 2>/dev/null | head -n 1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "${win:-}" ] || { echo "no demo window" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
# A page's text is out within about two seconds; the choice comes after the opening movie and a
# dozen pages.
for _ in $(seq 48); do
  sleep 1.5
  xwd -root -silent -out "$tmp/screen.xwd"
  if python3 "$here/choice-shown.py" "$tmp/screen.xwd" "$X" "$Y"; then
    mkdir -p "$(dirname "$out")"
    python3 "$here/xwd-to-png.py" "$tmp/screen.xwd" "$out"
    echo "screenshot at the choice: $out"
    exit 0
  fi
  xdotool mousemove --window "$win" 400 100 click 1
done
mkdir -p "$(dirname "$out")"
python3 "$here/xwd-to-png.py" "$tmp/screen.xwd" "$out"
echo "the choice did not come up; last screen: $out" >&2
exit 1
