#!/usr/bin/env bash
# The busy game in a real window (run under run-under-xvfb.sh) for SECONDS seconds: clicks on the
# page, on the choice rows and beside them, Enter, Space and a held Ctrl are injected with xdotool
# while the render thread presents; then SIGTERM ends the game in order. Fails on a sanitizer
# report, on an exit code other than 0 and when the settings were not written back.
#   busy-threads.sh YOMITE DEMO_BUILD BUSY_DIR SECONDS
set -uo pipefail
yomite=$1 build=$2 source=$3 seconds=$4
tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
# Its own single-instance lock, whatever else runs.
export XDG_RUNTIME_DIR=$tmp
"$build" "$source" "$tmp/game" || exit 1
"$yomite" --game "$tmp/game" 2>"$tmp/stderr" &
pid=$!
for _ in $(seq 600); do
  win=$(xdotool search --name '^yomite busy$' 2>/dev/null | head -n 1) && [ -n "$win" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "${win:-}" ]; then
  cat "$tmp/stderr" >&2
  echo "no busy window" >&2
  exit 1
fi
end=$((SECONDS + seconds))
round=0
while [ "$SECONDS" -lt "$end" ] && kill -0 "$pid" 2>/dev/null; do
  case $((round % 6)) in
    0) xdotool mousemove --window "$win" 400 500 click 1 ;;
    1) xdotool mousemove --window "$win" 400 230 click 1 ;;
    2) xdotool key --window "$win" Return ;;
    3) xdotool mousemove --window "$win" 400 300 click 1 ;;
    4) xdotool key --window "$win" space ;;
    5) xdotool keydown --window "$win" ctrl; sleep 0.5; xdotool keyup --window "$win" ctrl ;;
  esac
  round=$((round + 1))
  sleep 0.3
done
kill -TERM "$pid" 2>/dev/null
wait "$pid"
code=$?
cat "$tmp/stderr" >&2
echo "$round inputs in $seconds s; exit code $code"
if grep -q 'Sanitizer' "$tmp/stderr"; then exit 1; fi
[ -f "$tmp/game/data/System.qvx" ] || { echo "settings not written" >&2; exit 1; }
exit "$code"
