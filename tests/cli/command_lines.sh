#!/usr/bin/env bash
# Every ./run.sh command line the README shows runs as written without a display (exit 0), and bad
# command lines are refused with a message and exit 2.
# Usage: command_lines.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src=$1 build=$2
game="$build/bin/antfoundry"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# In code blocks and in `inline code`; comments after '#' dropped. ./test.sh lines are the suite itself.
mapfile -t lines < <(
  { grep -o '`\./run\.sh[^`]*`' "$src/README.md" | tr -d '`'; grep -E '^\./run\.sh' "$src/README.md"; } |
    sed 's/#.*//; s/[[:space:]]*$//' | sort -u)
[ ${#lines[@]} -ge 2 ] || fail "expected the README to show ./run.sh command lines, found ${#lines[@]}"
for line in "${lines[@]}"; do
  read -ra words <<<"$line"
  out=$(cd "$src" && AF_RUN_BUILD_DIR="$build" timeout 120 "${words[@]}" 2>&1)
  rc=$?
  [ $rc -eq 0 ] || fail "'$line' exited $rc: $(echo "$out" | tail -3)"
done

# What run.sh hands the game: its headless defaults only for flags the user did not give.
for given in "--frames 5" "--frames=5" "--headless --frames 5"; do
  read -ra words <<<"$given"
  (cd "$src" && AF_RUN_BUILD_DIR="$build" timeout 60 ./run.sh "${words[@]}" >/dev/null 2>&1) ||
    fail "./run.sh $given failed"
done

# Bad command lines: exit 2 with a message naming the problem, before anything is written.
bad=(
  "--seed -1|seed"
  "--seed 18446744073709551616|seed"
  "--seed 12abc|seed"
  "--headless=maybe|headless"
  "--no-sdk=yes|no-sdk"
  "--frames -1|frames"
  "--frames 5 --frames 7|frames"
  "--threads -2|threads"
  "--ads sometimes|ads"
  "--bogus|bogus"
  "--sandbox nosuch|nosuch"
)
for entry in "${bad[@]}"; do
  args=${entry%|*} expect=${entry#*|}
  read -ra words <<<"$args"
  out=$(timeout 60 "$game" --headless --data-dir "$work/bad" "${words[@]}" 2>&1)
  rc=$?
  [ $rc -eq 2 ] || fail "'$args' exited $rc, not 2"
  echo "$out" | grep -q -- "$expect" || fail "'$args' said nothing about '$expect': $out"
done
[ ! -e "$work/bad/ConfigFolder" ] || fail "a refused command line still wrote save files"

for ok in --help --version; do
  timeout 60 "$game" "$ok" >/dev/null 2>&1 || fail "$ok exited $?"
done

[ $failures -eq 0 ] && echo "command lines: all as expected"
exit $((failures > 0))
