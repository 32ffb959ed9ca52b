#!/usr/bin/env bash
# Set up, build (Release) and run the game: in a window when a display is there, headless otherwise.
# Extra arguments go to the game, e.g. ./run.sh --frames 600 --seed 7
set -euo pipefail
AF_ROOT=$(cd "$(dirname "$0")" && pwd)
# AF_RUN_BUILD_DIR runs an existing build instead (set up and built elsewhere; the README test uses it).
source "$AF_ROOT/tools/setup.sh"
build=${AF_RUN_BUILD_DIR:-}
if [ -z "$build" ]; then
  af_setup
  build="$AF_ROOT/build"
  af_build "$build" Release
fi
# Without a display: headless, 600 frames; each default only when the user did not give that flag.
given() {
  local flag=$1 a
  shift
  for a in "$@"; do case "$a" in "$flag" | "$flag"=*) return 0 ;; esac; done
  return 1
}
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  defaults=()
  given --headless "$@" || defaults+=(--headless)
  given --frames "$@" || defaults+=(--frames 600)
  args=("${defaults[@]}" "$@")
fi
exec "$build/bin/antfoundry" "${args[@]}"
