#!/usr/bin/env bash
# Kills a program that saves in a loop (kill -9 at a random moment) many times; after each kill the
# save set must load as one generation, with no stray file left once loaded.
#   tools/save_kill_test.sh [KILLS=100] [BUILD_DIR=build]
# Needs build/bin/af_save_loop (built with the tests). Prints a summary; exit 1 on any mixed set.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kills=${1:-100}
build=${2:-$root/build}
child="$build/bin/af_save_loop"
[ -x "$child" ] || { echo "save_kill_test: $child not built (cmake --build $build --target af_save_loop)" >&2; exit 2; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/af-kill-XXXXXX")
trap 'rm -rf "$dir"' EXIT
whole=0 fresh=0 finished=0 dropped=0 mixed=0
start=$(date +%s.%N)
for ((i = 1; i <= kills; i++)); do
  "$child" "$dir" loop &
  pid=$!
  # 20-300 ms: past start-up, at a random point of the save cycle.
  sleep "0.$(printf '%03d' $((RANDOM % 281 + 20)))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  out=$("$child" "$dir" check)
  rc=$?
  case "$out" in
    generation*) whole=$((whole + 1)) ;;
    "new game"*) fresh=$((fresh + 1)) ;;
  esac
  [[ $out == *finished-cut-off-save* ]] && finished=$((finished + 1))
  [[ $out == *removed-temporaries* ]] && dropped=$((dropped + 1))
  if [ $rc -ne 0 ]; then
    mixed=$((mixed + 1))
    echo "kill $i: $out" >&2
  fi
done
elapsed=$(echo "$(date +%s.%N) - $start" | bc)
echo "save_kill_test: $kills kills in ${elapsed%.*} s on $(df -T "$dir" | awk 'NR==2 {print $2}'):" \
  "$whole loaded as one generation, $fresh as a new game, $mixed mixed or damaged;" \
  "$finished cut off after the commit marker (finished at start), $dropped before it (temporaries removed)"
[ $mixed -eq 0 ]
