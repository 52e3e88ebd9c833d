#!/usr/bin/env bash
# Sets up everything the program needs on Debian 12, builds it, then either
# starts it on the sample data folder (run) or runs the whole test suite
# (test). Safe to run again: it installs only what is missing and builds only
# what changed.
set -euo pipefail

mode=${1:-run}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${PELLAVO_BUILD_DIR:-$top/build}

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-webengine-dev libqt6opengl6-dev
  libxml2-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth
  nodejs npm
  cpp binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  haxe python3 python3-fonttools fonts-noto-cjk sox lame
  librsvg2-bin dpkg-dev desktop-file-utils
  xdotool libx11-dev
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing_packages() {
  local missing=()
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  # A Node.js from elsewhere (not Debian's) already brings npm.
  if command -v npm >/dev/null 2>&1; then
    local kept=()
    for package in "${missing[@]}"; do
      [[ $package == nodejs || $package == npm ]] || kept+=("$package")
    done
    missing=("${kept[@]}")
  fi
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_program() {
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --parallel "$(nproc)"
}

# Chromium inside Qt WebEngine refuses to start its sandbox as root.
web_engine_environment() {
  if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
}

install_missing_packages
bash "$top/scripts/install-ruffle.sh"  # the pinned Flash emulator, from npm
build_program
web_engine_environment

case "$mode" in
  run)
    exec "$build/bin/pellavo"
    ;;
  test)
    cd "$build"
    exec ctest --output-on-failure --parallel "$(nproc)" --timeout 600
    ;;
  *)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac
