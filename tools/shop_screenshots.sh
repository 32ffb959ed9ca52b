#!/usr/bin/env bash
# Screenshots of a shop day in the 540 x 960 window, drawn offscreen: the room with customers on
# their way, the checkout with the customer's offer, and the counter keypad with a price typed. The
# taps are replayed from tools/shop_shots/*.input (window pixels, frames from the start), so each
# picture is the same on every run.
#
#   tools/shop_screenshots.sh [build/bin/antfoundry] [out-folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-build/bin/antfoundry}
out=${2:-.}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 LP_NATIVE_VECTOR_WIDTH=128

# $1 picture, $2 frames, $3 input file (optional)
shoot() {
    local data
    data=$(mktemp -d)
    local replay=()
    [ -n "${3:-}" ] && replay=(--replay-input "$3")
    "$bin" --scene ShopScene --sample-stock 6 --seed 3 --data-dir "$data/game" --frames "$2" \
        --screenshot "$out/$1" "${replay[@]}" >/dev/null 2>&1
    rm -rf "$data"
    echo "wrote $out/$1"
}

shoot shop.png 600
shoot shop_checkout.png 330 "$here/shop_shots/checkout.input"
shoot shop_keypad.png 372 "$here/shop_shots/keypad.input"
