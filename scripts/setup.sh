#!/usr/bin/env bash
# Sets up everything the program needs on Debian 12, builds it, then
#   run       starts it on the sample data folder
#   test      runs the whole test suite, then the suite that can run under
#             AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)
#   bench     runs the benchmarks and the start-up harness (under Xvfb)
#   package   makes the Debian package in build/
# Safe to run again: it installs only what is missing and builds only what
# changed.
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

# The test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (the end-to-end and package checks excepted: they test the same code from
# outside). Two of ASan's checks stay off for Qt WebEngine's sake: Chromium
# frees some objects by a size other than the one allocated, and leaves what
# it allocated to the end of the process on purpose; neither is in our code.
run_sanitized_tests() {
  local sanitized="$top/build-asan"
  cmake -S "$top" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPELLAVO_SANITIZE=ON -DPELLAVO_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$sanitized" --parallel "$(nproc)"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # Without a session bus libdbus forks dbus-launch from the running
  # process; under ASan such a child can hang on a lock another thread held
  # at the fork. An address that cannot connect stops it from trying.
  export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/pellavo-no-bus
  # Our own code, leaks included, without the web engine.
  ASAN_OPTIONS=detect_leaks=1 "$sanitized/tests/core_tests" --gtest_brief=1
  ASAN_OPTIONS=detect_leaks=1 QT_QPA_PLATFORM=offscreen "$sanitized/tests/ui_tests" --gtest_brief=1
  (cd "$sanitized" && ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 \
     ctest --output-on-failure --parallel "$(nproc)" --timeout 900 -LE "e2e|package")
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
    (cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
    run_sanitized_tests
    ;;
  bench)
    "$build/bench/pellavo_benchmarks"
    xvfb-run -a -s "-screen 0 1024x768x24" "$build/bench/startup_benchmarks"
    ;;
  package)
    (cd "$build" && cpack -G DEB)
    ;;
  *)
    echo "usage: $0 [run|test|bench|package]" >&2
    exit 2
    ;;
esac
