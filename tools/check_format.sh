#!/usr/bin/env bash
# Fails when a C++ source of ours differs from what clang-format (with the committed .clang-format)
# would write. Fails when clang-format is not installed: a check that skips itself would pass CI on a
# machine set up without it (tools/setup.sh installs it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v clang-format >/dev/null || {
    echo "check_format: clang-format is not installed (apt-get install clang-format); cannot check" >&2
    exit 1
}
cd "$root"
mapfile -t files < <(git ls-files '*.h' '*.cpp' 2>/dev/null ||
    find . -name 'build*' -prune -o \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||')
[ ${#files[@]} -gt 0 ] || exit 0
clang-format --dry-run --Werror "${files[@]}"
