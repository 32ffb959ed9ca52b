#!/usr/bin/env bash
# Screenshots of a workshop visit in the 540 x 960 window, drawn offscreen, one per step: the
# ant-hill choice, the pour, the dig half-way, the rinse and the scale. The visit is the day-one
# whole-visit test: run with AF_VISIT_RECORDING it records its pointer input at the window's size
# and marks a frame for each step ("# shot <name> <step start> <frame>"); the game then replays that
# input from a fresh start with the same seed and takes the picture at that frame. Each run also
# logs the median window frame time over the step's own frames.
#
#   tools/workshop_screenshots.sh [build-folder] [out-folder]
set -euo pipefail
build=${1:-build}
out=${2:-.}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 LP_NATIVE_VECTOR_WIDTH=128
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

AF_VISIT_RECORDING="$tmp/visit.input" "$build/bin/test_content" \
    --gtest_filter='WorkshopVisit.DayOne*' >"$tmp/test.log" 2>&1 || {
    echo "the recorded visit failed; see its log:" >&2
    tail -40 "$tmp/test.log" >&2
    exit 1
}

grep '^# shot ' "$tmp/visit.input" | while read -r _ _ name from frames; do
    log="$tmp/$name.log"
    "$build/bin/antfoundry" --no-sdk --seed 5 --data-dir "$tmp/game-$name" --frames "$frames" \
        --time-from "$((from + 1))" --replay-input "$tmp/visit.input" \
        --screenshot "$out/workshop_$name.png" >"$log" 2>&1 || {
        echo "the game failed at $name; see its log:" >&2
        tail -20 "$log" >&2
        exit 1
    }
    timing=$(grep -o 'median frame [0-9.]* ms' "$log" | tail -1 || true)
    echo "wrote $out/workshop_$name.png ($name: frames $((from + 1))-$frames, ${timing:-no timing})"
done
