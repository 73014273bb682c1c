#!/usr/bin/env bash
# The installed game runs wherever it is put and from whatever folder it is started: installed
# under one prefix, moved to another, and started from the root, it finds its assets and plays.
set -uo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; cat "$scratch/err" 2>/dev/null; exit 1; }

cmake --install "$build" --prefix "$scratch/first" >/dev/null || fail "cmake --install failed"
[[ -x $scratch/first/bin/veilskin ]] || fail "no bin/veilskin under the prefix"
[[ -f $scratch/first/share/veilskin/assets/Rooms/Room.glb ]] || fail "no assets under share"
[[ -f $scratch/first/share/doc/veilskin/THIRD-PARTY.md ]] || fail "no licences under share/doc"
mv "$scratch/first" "$scratch/moved"

cd /
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$scratch/moved/bin/veilskin" \
    --data "$scratch/data" >"$scratch/out" 2>"$scratch/err" &
pid=$!
sleep 3
kill -0 $pid 2>/dev/null || { wait $pid; fail "the installed game ended by itself with $?"; }
kill -TERM $pid
wait $pid
code=$?
((code == 0)) || fail "the installed game exited with $code"
grep -qE 'is missing|are missing|^error:' "$scratch/err" && fail "the installed game logged the lines above"
[[ -f $scratch/data/remote_config.json ]] || fail "the first start did not copy the shipped remote values"
echo "the installed game found its assets and ran"
