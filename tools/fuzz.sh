#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs each one for a while.
#   tools/fuzz.sh [SECONDS=20] [TARGET...]     default: every target, 20 s each
# Environment: AF_FUZZ_BUILD (build folder, default build-fuzz), AF_FUZZ_JOBS (targets run at once,
# default: the number of cores). Corpora grow in $AF_FUZZ_BUILD/corpus/<target> across runs; a crash
# leaves its input in $AF_FUZZ_BUILD/crashes/. Exit 1 when any target found a crash.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift || true
build=${AF_FUZZ_BUILD:-$root/build-fuzz}
jobs=${AF_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}
command -v clang++ >/dev/null || { echo "fuzz: clang++ is not installed" >&2; exit 2; }

start=$(date +%s)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DAF_SANITIZE=fuzz \
  -DAF_BUILD_SDL=OFF -DAF_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log" >&2; exit 2; }
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target fuzz_all >"$build.build.log" 2>&1 ||
  { tail -40 "$build.build.log" >&2; exit 2; }
built=$(date +%s)
echo "fuzz: built in $((built - start)) s"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(json_fuzz save_records_fuzz prefs_fuzz voxel_files_fuzz voxel_mesh_fuzz hole_map_fuzz input_recording_fuzz
    scene_files_fuzz)
fi
seeds="$build/seeds"
rm -rf "$seeds"
"$build/bin/make_fuzz_seeds" "$seeds" || { echo "fuzz: seed writer failed" >&2; exit 2; }
cp "$root"/tests/data/jsontestsuite/test_parsing/*.json "$seeds/json_fuzz/"
mkdir -p "$seeds/scene_files_fuzz"
find "$root/content/scenes" -name '*.json' -exec cp {} "$seeds/scene_files_fuzz/" \; 2>/dev/null
mkdir -p "$build/crashes"

max_len() {
  case $1 in
    hole_map_fuzz) echo 8192 ;;
    voxel_files_fuzz) echo 8192 ;;
    voxel_mesh_fuzz) echo 1200 ;;
    *) echo 16384 ;;
  esac
}

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_one() {
  local t=$1 corpus="$build/corpus/$1"
  mkdir -p "$corpus" "$seeds/$t"
  (cd "$build/crashes" &&
    "$build/bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len "$t")" \
      -print_final_stats=1 -artifact_prefix="$build/crashes/$t-" "$corpus" "$seeds/$t" >"$build/$t.log" 2>&1)
  local rc=$? runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$t.log" | tail -n 1 | grep -o '[0-9]*$')
  if [ $rc -eq 0 ]; then
    echo "fuzz: $t clean, ${runs:-?} inputs in $seconds s, corpus $(ls "$corpus" | wc -l)"
  else
    echo "fuzz: $t FAILED (exit $rc); log $build/$t.log" >&2
    grep -m5 -E 'ERROR|runtime error|check failed|SUMMARY' "$build/$t.log" >&2
  fi
  return $rc
}

failed=0
pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
echo "fuzz: ${#targets[@]} targets, $seconds s each, $jobs at a time; $(($(date +%s) - start)) s in all"
exit $failed
