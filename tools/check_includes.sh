#!/usr/bin/env bash
# Include rules the module views cannot express (they see folders, not system headers):
#   - no relative includes ("../"): every include names its path from the source root, so a file's
#     dependencies read the same wherever it is included from and the views can check them;
#   - SDL, GL, EGL and epoxy headers only in the window backend (platform/sdl) and its tests;
#   - Bullet headers only inside platform/physics, Recast/Detour headers only inside
#     platform/navigation: in their internal/ folders and the modules' own .cpp files, never in a
#     header another module could include;
#   - the digging engine's folders keep to their layers (docs/ARCHITECTURE.md).
# Prints each offending line as file:line: text and fails when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files '*.h' '*.hpp' '*.cpp' 2>/dev/null ||
    find . -name 'build*' -prune -o \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||')
bad=0
report() {  # rule, then grep -n output lines
    local rule=$1
    shift
    for line in "$@"; do
        echo "check_includes: $line   <- $rule"
        bad=1
    done
}
matches() {  # pattern, files... -> grep -n lines
    local pattern=$1
    shift
    [ $# -gt 0 ] || return 0
    grep -n -H -E "$pattern" "$@" || true
}
mapfile -t hits < <(matches '^[[:space:]]*#[[:space:]]*include[[:space:]]*"\.\./' "${files[@]}")
report "relative include: name the path from the source root" "${hits[@]}"

outside_sdl=()
for f in "${files[@]}"; do
    case $f in platform/sdl/* | tests/platform/sdl/*) ;; *) outside_sdl+=("$f") ;; esac
done
mapfile -t hits < <(matches '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|GL/|GLES|EGL/|epoxy/)' "${outside_sdl[@]}")
report "window and GL headers belong to platform/sdl" "${hits[@]}"

outside_physics=()
outside_navigation=()
for f in "${files[@]}"; do
    case $f in platform/physics/internal/* | platform/physics/*.cpp) ;; *) outside_physics+=("$f") ;; esac
    case $f in platform/navigation/internal/* | platform/navigation/*.cpp) ;; *) outside_navigation+=("$f") ;; esac
done
mapfile -t hits < <(matches '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](bullet/|btBulletDynamicsCommon|btBulletCollisionCommon|BulletCollision/|BulletDynamics/|LinearMath/)' "${outside_physics[@]}")
report "Bullet headers belong inside platform/physics" "${hits[@]}"
mapfile -t hits < <(matches '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](recastnavigation/|Recast|Detour|DebugDraw|DetourTileCache)' "${outside_navigation[@]}")
report "Recast and Detour headers belong inside platform/navigation" "${hits[@]}"

# burrow/<folder> may include burrow/<one of these> besides itself.
declare -A layer=(
    [core]=""
    [generation]="core"
    [meshing]="core"
    [kernels]="core generation"
    [persistence]="core kernels"
    [cutters]="core kernels"
    [system]="core generation meshing kernels persistence cutters"
    [runtime]="core generation meshing kernels persistence cutters system"
)
for f in "${files[@]}"; do
    case $f in burrow/*/*) ;; *) continue ;; esac
    folder=${f#burrow/}
    folder=${folder%%/*}
    [ -n "${layer[$folder]+set}" ] || { report "a digging-engine folder without a layer" "$f"; continue; }
    while IFS= read -r hit; do
        used=${hit#*\"burrow/}
        used=${used%%/*}
        [ "$used" = "$folder" ] && continue
        case " ${layer[$folder]} " in *" $used "*) continue ;; esac
        report "burrow/$folder may not include burrow/$used" "$f:$hit"
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"burrow/' "$f" || true)
done

exit $bad
