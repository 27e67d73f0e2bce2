#!/usr/bin/env bash
# Builds the board and runs every test. With --sanitize the build and the run
# use address and undefined-behaviour sanitizers, in a build folder of their own.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
ensure_packages "${BOARD_PACKAGES[@]}"

build="$BOARD_ROOT/build"
options=()
if [ "${1:-}" = "--sanitize" ]; then
  build="$BOARD_ROOT/build-sanitize"
  options=(-DBOARD_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
configure_and_build "$build" "${options[@]}"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)"
