#!/usr/bin/env bash
# The long autoplay run (a tool run, not part of the unit suite): the bot plays DAYS shop days on
# each seed, headless, checking the save files after every day. Prints, per seed, the exit code, the
# wall time, the resident memory at day 50 and at the last day; exit 1 when a run crashed, got stuck
# or found bad save files.
# Usage: tools/autoplay_soak.sh [DAYS] [SEED...]     (defaults: 500 days, seeds 1 2 3; run side by side)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${AF_BUILD_DIR:-$root/build}
game="$build/bin/antfoundry"
[ -x "$game" ] || { echo "autoplay_soak: $game not built" >&2; exit 2; }
days=${1:-500}
shift || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

for seed in "${seeds[@]}"; do
  (
    start=$(date +%s)
    "$game" --headless --autoplay "$days" --soak --seed "$seed" --data-dir "$work/data-$seed" \
      --report "$work/report-$seed" >"$work/days-$seed.txt" 2>"$work/err-$seed.txt"
    echo "$? $(($(date +%s) - start))" >"$work/rc-$seed.txt"
  ) &
done
wait

failed=0
rss() { sed -n "s/^day $1 (.*| rss \([0-9]*\) kB.*/\1/p" "$2"; }
for seed in "${seeds[@]}"; do
  read -r rc secs <"$work/rc-$seed.txt"
  lines=$(grep -c '^day ' "$work/days-$seed.txt")
  bad=$(grep -c 'saves BAD' "$work/days-$seed.txt")
  echo "seed $seed: exit $rc, $lines day lines in ${secs} s, rss day 50: $(rss 50 "$work/days-$seed.txt") kB," \
    "day $days: $(rss "$days" "$work/days-$seed.txt") kB, bad saves: $bad"
  tail -1 "$work/days-$seed.txt"
  if [ "$rc" -ne 0 ] || [ "$lines" -ne "$days" ] || [ "$bad" -ne 0 ]; then
    failed=1
    grep -v '\[info\]' "$work/err-$seed.txt" | tail -5
  fi
  if [ -n "${AF_SOAK_KEEP:-}" ]; then
    mkdir -p "$AF_SOAK_KEEP" && cp -r "$work/report-$seed" "$work/days-$seed.txt" "$AF_SOAK_KEEP/"
  fi
done
exit $failed
