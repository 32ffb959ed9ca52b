#!/usr/bin/env bash
# Set up, build (Release) and run the game: in a window when a display is there, headless otherwise.
# Extra arguments go to the game, e.g. ./run.sh --frames 600 --seed 7
set -euo pipefail
AF_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$AF_ROOT/tools/setup.sh"
af_setup
af_build "$AF_ROOT/build" Release
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case " ${args[*]} " in *" --headless "*) ;; *) args=(--headless --frames 600 "${args[@]}") ;; esac
fi
exec "$AF_ROOT/build/bin/antfoundry" "${args[@]}"
