#!/usr/bin/env bash
# Shared set-up for ./run.sh and ./test.sh: make sure the Debian packages are there, then configure
# and build. Sourced, not run: it defines af_setup and af_build.
AF_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev
  libstb-dev libbullet-dev librecast-dev libtbb-dev nlohmann-json3-dev libspdlog-dev libfmt-dev
  librsvg2-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core libgl1-mesa-dri
  libegl-mesa0 xvfb xauth clang clang-format)

af_setup() {
  local missing=()
  for p in "${AF_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
      echo "setup: apt-get failed" >&2; return 1; }
  else
    echo "setup: missing packages. Run this once, then try again:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

# af_build BUILD_DIR BUILD_TYPE [extra cmake args...]
af_build() {
  local dir=$1 type=$2
  shift 2
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  mkdir -p "$dir"
  cmake -S "$AF_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >"$dir/configure.log" 2>&1 || {
    cat "$dir/configure.log" >&2; echo "setup: configure failed" >&2; return 1; }
  local targets=()
  for t in ${AF_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
  cmake --build "$dir" -j "$jobs" "${targets[@]}" || { echo "setup: build failed" >&2; return 1; }
  ln -sf "$dir/compile_commands.json" "$AF_ROOT/compile_commands.json" 2>/dev/null || true
}
