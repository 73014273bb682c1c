#!/usr/bin/env bash
# The programs' command lines: a bad one gets one line and a non-zero exit; the driver answers
# each command with a line of JSON and exits 1 when one failed.
set -uo pipefail
game=$1 playtest=$2
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

expect() {  # expect NAME CODE LINES COMMAND...
    local name=$1 code=$2 lines=$3
    shift 3
    "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
    local got=$? count
    count=$(grep -vc '^ALSA lib' "$scratch/err")
    if ((got != code)) || ((count != lines)); then
        echo "FAIL $name: exit $got (wanted $code), $count lines on stderr (wanted $lines)"
        cat "$scratch/err"
        failures=$((failures + 1))
    fi
}

expect "unknown option" 2 1 "$game" --bogus
expect "bad size" 2 1 "$game" --size 12
expect "version" 0 0 "$game" --version
expect "unknown scene" 1 1 "$game" --scene Nope
expect "no display" 1 1 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game"
expect "driver, unknown scene" 1 1 "$playtest" --scene Nope
expect "driver, clock that does not move" 2 1 "$playtest" --slow-clock 0

printf 'state\nwait 0.1\n' | "$playtest" --data "$scratch/data" >"$scratch/answers"
code=$?
if ((code != 0)) || [[ $(wc -l <"$scratch/answers") != 2 ]]; then
    echo "FAIL driver: exit $code"; cat "$scratch/answers"; failures=$((failures + 1))
fi
printf 'state\nbogus\nstate\n' | "$playtest" >"$scratch/answers"
code=$?
if ((code != 1)) || ! grep -q '"ok":false' "$scratch/answers"; then
    echo "FAIL driver with a failed command: exit $code"; failures=$((failures + 1))
fi
printf 'shot %s/shot.png\n' "$scratch" | "$playtest" --render --size 320x180 >"$scratch/answers"
if ! grep -q '"ok":true' "$scratch/answers" || [[ ! -s $scratch/shot.png ]]; then
    echo "FAIL driver shot"; cat "$scratch/answers"; failures=$((failures + 1))
fi

echo "$((10 - failures)) passed, $failures failed"
((failures == 0))
