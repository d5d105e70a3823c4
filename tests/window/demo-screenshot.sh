#!/usr/bin/env bash
# The demo in a real window (run under run-under-xvfb.sh): clicks through its pages with xdotool
# until the choice and saves a screenshot of the display there as a test artefact.
#   demo-screenshot.sh YOMITE DEMO_BUILD DEMO_DIR OUT_PNG
set -euo pipefail
yomite=$1 build=$2 demo=$3 out=$4
tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
"$build" "$demo" "$tmp/game"
"$yomite" --game "$tmp/game" &
pid=$!
for _ in $(seq 150); do
  win=$(xdotool search --name '^yomite ' 2>/dev/null | head -n 1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "${win:-}" ] || { echo "no demo window" >&2; exit 1; }
# Eleven pages lead to the choice; a click every 2.5 seconds turns each once its text is out.
for _ in $(seq 11); do
  sleep 2.5
  xdotool mousemove --window "$win" 400 300 click 1
done
sleep 1.5
mkdir -p "$(dirname "$out")"
xwd -root -silent -out "$tmp/screen.xwd"
python3 "$(dirname "$0")/xwd-to-png.py" "$tmp/screen.xwd" "$out"
echo "screenshot at the choice: $out"
