#!/usr/bin/env bash
# Screenshots of a shop day in the 540 x 960 window, drawn offscreen: the room with customers on
# their way, the checkout with the customer's offer, the counter keypad with a price typed, the stand
# choice, the warehouse, a demand customer's wish (and what follows a NO: the display to browse, or
# nothing that fits), a special visitor's order and the tax panel. The taps are replayed from
# tools/shop_shots/*.input (window pixels, frames from the start), so each picture is the same on
# every run. Days other than the first are set up by changing the sample save before the run
# (python3 edits its JSON records).
#
#   tools/shop_screenshots.sh [build/bin/antfoundry] [out-folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-build/bin/antfoundry}
out=${2:-.}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1 LP_NATIVE_VECTOR_WIDTH=128

# $1 picture, $2 frames, $3 input file (optional), $4 python statements changing the save's records
# `main` and `shop` (optional)
shoot() {
    local data
    data=$(mktemp -d)
    local replay=()
    [ -n "${3:-}" ] && replay=(--replay-input "$3")
    local stock=(--sample-stock 6)
    if [ -n "${4:-}" ]; then
        "$bin" --headless --scene ShopScene --sample-stock 6 --seed 3 --data-dir "$data/game" --frames 0 \
            >/dev/null 2>&1
        python3 - "$data/game/ConfigFolder" "$4" <<'PY'
import json, sys
folder, change = sys.argv[1], sys.argv[2]
paths = {"main": folder + "/ConfigMainData.txt", "shop": folder + "/ConfigShopData.txt"}
records = {k: json.load(open(p)) for k, p in paths.items()}
exec(change, {}, records)
for k, p in paths.items():
    json.dump(records[k], open(p, "w"))
PY
        stock=()
    fi
    "$bin" --scene ShopScene "${stock[@]}" --seed 3 --data-dir "$data/game" --frames "$2" \
        --screenshot "$out/$1" "${replay[@]}" >/dev/null 2>&1
    rm -rf "$data"
    echo "wrote $out/$1"
}

shots="$here/shop_shots"
shoot shop.png 150
shoot shop_checkout.png 330 "$shots/checkout.input"
shoot shop_keypad.png 372 "$shots/keypad.input"
shoot shop_stand.png 256 "$shots/stand.input"
shoot shop_stock.png 390 "$shots/stock.input"
demand='main["shopCount"] = 2; shop["roleCount"] = 1'
shoot shop_demand_wish.png 262 "$shots/demand_wish.input" "$demand"
shoot shop_demand_browse.png 322 "$shots/demand_no.input" "$demand"
# Every piece Common: nothing meets the customer's wish for a Rare one.
nothing="$demand"'
for v in shop["ShowAntDataListValue"]: v["antHillData"]["antArtLevel"] = 1'
shoot shop_demand_nothing.png 268 "$shots/demand_no.input" "$nothing"
shoot shop_special.png 800 "$shots/special.input" 'shop["roleCount"] = 3'
shoot shop_taxes.png 610 "$shots/special.input" 'main["shopCount"] = 1; shop["roleCount"] = 1'

# The shop between two days with money to spend: a sample stock whose day is over.
# $1 picture, $2 frames
shoot_upgrade() {
    local data
    data=$(mktemp -d)
    "$bin" --scene ShopScene --sample-stock 6 --seed 3 --data-dir "$data/game" --frames 1 >/dev/null 2>&1
    sed -i -e 's/"sceneName": "ShopScene"/"sceneName": "ExcavateScene"/' -e 's/"shopCount": 0/"shopCount": 1/' \
        -e 's/"money": [0-9]*/"money": 20000/' "$data/game/ConfigFolder/ConfigMainData.txt"
    "$bin" --scene ShopScene --seed 3 --data-dir "$data/game" --frames "$2" --screenshot "$out/$1" \
        --replay-input "$here/shop_shots/upgrade.input" >/dev/null 2>&1
    rm -rf "$data"
    echo "wrote $out/$1"
}

shoot_upgrade shop_upgrade_before.png 108
shoot_upgrade shop_upgrade_show.png 176
shoot_upgrade shop_upgrade_after.png 275
