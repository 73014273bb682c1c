#!/usr/bin/env bash
# The game in a real window on a virtual display: the window opens, draws a picture, takes a
# click of the real mouse, and a request to close it ends the game cleanly.
set -uo pipefail
game=$1
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null ||
    { echo "SKIP: xvfb-run, xdotool or ImageMagick's import is missing"; exit 77; }

if [[ -z ${VEILSKIN_ON_DISPLAY:-} ]]; then
    exec env VEILSKIN_ON_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; cat "$scratch/err"; exit 1; }

env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$game" --data "$scratch/data" >"$scratch/out" 2>"$scratch/err" &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Veilskin$' | head -1)
[[ -n $window ]] || fail "no window named Veilskin within 30 s"

# The start-up screen has had time to draw; a blank or one-colour screen is a failure.
sleep 4
import -window root "$scratch/screen.png" || fail "cannot read the screen"
spread=$(convert "$scratch/screen.png" -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || fail "the screen is flat (deviation $spread)"

xdotool mousemove --window "$window" 640 360 click 1
sleep 1
kill -0 $pid 2>/dev/null || fail "the game ended after a click"

# A polite close, as the window manager sends: the game saves and exits 0.
kill -TERM $pid
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { kill -KILL $pid; fail "the game did not end within 5 s of a close"; }
wait $pid
code=$?
((code == 0)) || fail "the game exited with $code"
if grep -E '^error:|ERROR: |runtime error' "$scratch/err"; then
    fail "the run logged the lines above"
fi
echo "the window opened, drew and closed cleanly"
