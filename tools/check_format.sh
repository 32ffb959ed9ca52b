#!/usr/bin/env bash
# Fails when a C++ source of ours differs from what clang-format (with the committed .clang-format)
# would write. Skipped (exit 0 with a note) where clang-format is not installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v clang-format >/dev/null || { echo "check_format: clang-format not installed; skipped"; exit 0; }
cd "$root"
mapfile -t files < <(git ls-files '*.h' '*.cpp' 2>/dev/null || find . -name '*.h' -o -name '*.cpp')
[ ${#files[@]} -gt 0 ] || exit 0
clang-format --dry-run --Werror "${files[@]}"
