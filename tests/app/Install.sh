#!/usr/bin/env bash
# The installed game runs wherever it is put and from whatever folder it is started, on its own
# files alone: installed under one prefix, moved to another and started from the root, with the
# source tree, the build tree and the system's fonts out of its sight, it finds its assets and its
# font and plays, and it does not so much as look into any of those folders.
set -uo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
command -v strace >/dev/null || { echo "FAIL: strace is missing (scripts/install-packages)"; exit 1; }
unshare -rm true 2>/dev/null ||
    { echo "SKIP: no mount namespace here, so the folders cannot be hidden"; exit 77; }

# Outside both trees, which are hidden while the game runs.
scratch=$(mktemp -d -p /tmp)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; cat "$scratch/err" 2>/dev/null; exit 1; }
for tree in "$source" "$build"; do
    [[ $scratch/ == "$tree"/* ]] && fail "the scratch folder $scratch is inside $tree"
done

cmake --install "$build" --prefix "$scratch/first" >/dev/null || fail "cmake --install failed"
[[ -x $scratch/first/bin/veilskin ]] || fail "no bin/veilskin under the prefix"
[[ -f $scratch/first/share/veilskin/assets/Rooms/Room.glb ]] || fail "no assets under share"
licences=$scratch/first/share/doc/veilskin/THIRD-PARTY.md
[[ -f $licences ]] || fail "no licences under share/doc"
grep -q 'Open Font License' "$licences" || fail "the installed licences lack the font's"
mv "$scratch/first" "$scratch/moved"

# The build tree first, since it may lie inside the source tree.
hidden=("$build" "$source")
for fonts in /usr/share/fonts /usr/local/share/fonts; do
    [[ -d $fonts ]] && hidden+=("$fonts")
done
mkdir "$scratch/empty"
# In a mount namespace of its own, an empty folder is laid over each hidden one.
hide='empty=$1; shift; while [[ $1 != -- ]]; do mount --bind "$empty" "$1" || exit 90; shift; done
      shift; cd / && exec "$@"'
# Plays for a few seconds with the arguments given, hidden and traced, and ends it as a player
# would; the first start is the player's, the second opens the match scene with its rooms,
# characters and effects.
play() {
    rm -f "$scratch/err"
    local it="the installed game${*:+ $*}"
    unshare -rm bash -c "$hide" hide "$scratch/empty" "${hidden[@]}" -- \
        strace -f -qq -e trace=%file -o "$scratch/trace" \
        env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$scratch/moved/bin/veilskin" \
        --data "$scratch/data" "$@" >"$scratch/out" 2>"$scratch/err" &
    local pid=$!
    sleep 5
    kill -0 $pid 2>/dev/null || { wait $pid; fail "$it ended by itself with $?"; }
    # The tracer passes on the game's own exit status.
    local game
    game=$(ps --ppid $pid -o pid= | tr -d ' ')
    [[ -n $game ]] || { kill -TERM $pid; fail "$it is not under the tracer"; }
    kill -TERM "$game"
    wait $pid
    local code=$?
    ((code == 0)) || fail "$it exited with $code"
    grep -qE 'is missing|are missing|^error:' "$scratch/err" &&
        fail "$it logged the lines above"
    local folder looked
    for folder in "${hidden[@]}"; do
        if looked=$(grep -F "\"$folder/" "$scratch/trace"); then
            echo "$looked" | head -5
            fail "$it looked into $folder"
        fi
    done
}

play
[[ -f $scratch/data/remote_config.json ]] || fail "the first start did not copy the shipped remote values"
play --scene SampleScene
echo "the installed game found its assets and font and ran on them alone"
