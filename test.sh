#!/usr/bin/env bash
# Set up, build and run every test. Exits non-zero on any failure.
#   ./test.sh                  Release build in build/, the whole suite
#   ./test.sh --sanitize address   AddressSanitizer + UndefinedBehaviorSanitizer, whole suite (build-asan/)
#   ./test.sh --sanitize thread    ThreadSanitizer over the job-system tests (build-tsan/)
#   ./test.sh --clang          Release build with clang in build-clang/, the whole suite (a phone
#                              toolchain is clang: what gcc accepts and clang refuses shows here)
set -euo pipefail
AF_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$AF_ROOT/tools/setup.sh"
sanitize=""
if [ "${1:-}" = "--sanitize" ]; then sanitize=${2:?address or thread}; fi
if [ "${1:-}" = "--clang" ]; then sanitize=clang; fi
af_setup
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export LP_NUM_THREADS=1 LP_NATIVE_VECTOR_WIDTH=128
case "$sanitize" in
  "")
    af_build "$AF_ROOT/build" Release -DAF_WERROR=ON
    ctest --test-dir "$AF_ROOT/build" --output-on-failure -j "$(nproc)" ;;
  clang)
    CC=clang CXX=clang++ af_build "$AF_ROOT/build-clang" Release -DAF_WERROR=ON
    ctest --test-dir "$AF_ROOT/build-clang" --output-on-failure -j "$(nproc)" ;;
  address)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    af_build "$AF_ROOT/build-asan" RelWithDebInfo -DAF_WERROR=ON -DAF_SANITIZE=address -DAF_BUILD_SDL=OFF \
      -DAF_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1"
    ctest --test-dir "$AF_ROOT/build-asan" --output-on-failure -j "$(nproc)" ;;
  thread)
    export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
    # Only what runs on the job system: the job tests and the digging engine's.
    AF_BUILD_TARGETS=$(cd "$AF_ROOT/tests" && find platform/jobs burrow -name '*.cpp' -printf '%h\n' 2>/dev/null |
      sort -u | sed 's|/|_|g; s|^|test_|' | tr '\n' ' ')
    export AF_BUILD_TARGETS
    af_build "$AF_ROOT/build-tsan" RelWithDebInfo -DAF_WERROR=ON -DAF_SANITIZE=thread -DAF_BUILD_SDL=OFF \
      -DAF_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1"
    # The job system and the code that runs on it: the parallel voxel and mesh jobs.
    ctest --test-dir "$AF_ROOT/build-tsan" --output-on-failure -j "$(nproc)" -L "jobs|burrow" --no-tests=error ;;
  *) echo "test.sh: unknown sanitizer '$sanitize' (address or thread)" >&2; exit 2 ;;
esac
