#!/usr/bin/env bash
# The demo in a real window (run under run-under-xvfb.sh): clicks it with xdotool until SCREEN is
# up and saves a screenshot of the display there as a test artefact.
#   choice: through its pages to the choice; the clicks land above the answers' items, so they
#           turn pages but never answer.
#   save:   a few pages into the story, then the message window's SAVE button.
#   demo-screenshot.sh SCREEN YOMITE DEMO_BUILD DEMO_DIR OUT_PNG
set -euo pipefail
screen=$1 yomite=$2 build=$3 demo=$4 out=$5
here=$(dirname "$0")
tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
# Its own single-instance lock, whatever else runs.
export XDG_RUNTIME_DIR=$tmp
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
for round in $(seq 48); do
  sleep 1.5
  xwd -root -silent -out "$tmp/screen.xwd"
  if python3 "$here/screen-shown.py" "$tmp/screen.xwd" "$X" "$Y" "$screen"; then
    mkdir -p "$(dirname "$out")"
    python3 "$here/xwd-to-png.py" "$tmp/screen.xwd" "$out"
    echo "screenshot at the $screen screen: $out"
    exit 0
  fi
  if [ "$screen" = save ] && [ "$round" -gt 6 ]; then
    xdotool mousemove --window "$win" 528 584 click 1
  else
    xdotool mousemove --window "$win" 400 100 click 1
  fi
done
mkdir -p "$(dirname "$out")"
python3 "$here/xwd-to-png.py" "$tmp/screen.xwd" "$out"
echo "the $screen screen did not come up; last screen: $out" >&2
exit 1
