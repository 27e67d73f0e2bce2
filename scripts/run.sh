#!/usr/bin/env bash
# Builds the board and opens it. With no display (a server), it starts the
# board on a virtual X display, saves a screenshot of the initial screen under
# the build folder, says where it is, and ends the board. That board keeps no
# recovery copy and offers none: the screenshot is of the initial screen, and
# the web suite compares the page with it.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
ensure_packages "${BOARD_PACKAGES[@]}"
build="$BOARD_ROOT/build"
configure_and_build "$build"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/src/heikousen"
fi

shot="$build/initial-screen.png"
xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' \
  bash -c '"$1" --no-recovery & board=$!
           "$2" "$3"
           kill $board; wait $board 2>/dev/null || true' _ \
  "$build/src/heikousen" "$build/devtools/screen-grab" "$shot"
echo "No display: the board ran on a virtual display. Screenshot of the initial screen: $shot"
