#!/usr/bin/env bash
# Builds the board for the web: installs what is missing from Debian, builds Qt
# for WebAssembly once (cached outside the repository, see scripts/web/qt-wasm.sh),
# builds the board with it in build-web/ and writes the static site to
# build-web/site/.
#
#   --serve   then serves the site on 127.0.0.1 (BOARD_WEB_PORT, default 8000)
#   --test    then runs the browser tests (headless Chromium; the main checks in
#             Firefox ESR and WebKitGTK as well) against the desktop
#             board's initial screen, which scripts/run.sh grabs
set -euo pipefail
source "$(dirname "$0")/setup.sh"
source "$BOARD_ROOT/scripts/web/qt-wasm.sh"

serve=false
test=false
for option in "$@"; do
  case $option in
    --serve) serve=true ;;
    --test) test=true ;;
    *) echo "usage: $0 [--serve] [--test]" >&2; exit 2 ;;
  esac
done

# Building Qt from its Debian source package (dpkg-dev unpacks it, with its
# patches), the compiler, the host Qt's moc/rcc/uic, the page's fonts and the
# tools that cut them down and draw the app icons.
# libqrcodegencpp-dev names the version of the QR library's source to compile.
WEB_PACKAGES=(cmake ninja-build perl dpkg-dev patch xz-utils python3 qt6-base-dev libqrcodegencpp-dev
              emscripten node-acorn
              fonttools fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation librsvg2-bin)
# The browser tests: Chromium driven through the DevTools protocol from Python,
# Firefox ESR through WebDriver BiDi, and WebKitGTK's MiniBrowser through its
# WebDriver (Selenium) on a virtual X display, its pointer moved by xdotool.
WEB_TEST_PACKAGES=(chromium python3-websocket python3-pil python3-numpy
                   firefox-esr webkit2gtk-driver python3-selenium xvfb xauth xdotool)

packages=("${WEB_PACKAGES[@]}")
$test && packages+=("${WEB_TEST_PACKAGES[@]}")
ensure_packages "${packages[@]}"

started=$SECONDS
ensure_qt_wasm
echo "Qt for WebAssembly ready after $((SECONDS - started)) s"
ensure_qrcodegen_source

# The resources record their files' times; those of the last commit make the
# same sources give the same .wasm, so the site's version (a hash of its files)
# changes only with what it holds, whenever and wherever it was checked out.
SOURCE_DATE_EPOCH=$(git -C "$BOARD_ROOT" log -1 --format=%ct 2>/dev/null || echo 1)
export SOURCE_DATE_EPOCH

build="$BOARD_ROOT/build-web"
options=(-DCMAKE_BUILD_TYPE=Release -DBOARD_TESTS=OFF "-DBOARD_QRCODEGEN_SOURCE=$QRCODEGEN_SOURCE"
         "-DQT_CHAINLOAD_TOOLCHAIN_FILE=$EMSCRIPTEN_TOOLCHAIN")
if $test; then
  # The desktop board's own initial screen, for the page to match.
  env -u DISPLAY -u WAYLAND_DISPLAY bash "$BOARD_ROOT/scripts/run.sh"
  options+=("-DBOARD_WEB_REFERENCE=$BOARD_ROOT/build/initial-screen.png")
fi
# A build folder made with another Qt starts afresh.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q "^Qt6_DIR:PATH=$QT_WASM/" "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
board_started=$SECONDS
if [ ! -f "$build/CMakeCache.txt" ]; then
  "$QT_WASM/bin/qt-cmake" -S "$BOARD_ROOT" -B "$build" -G Ninja "${options[@]}"
else
  cmake "$build" "${options[@]}" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"
echo "Board built for the web in $((SECONDS - board_started)) s; the site is $build/site/"

if $test; then
  ctest --test-dir "$build" --output-on-failure
fi

if $serve; then
  port=${BOARD_WEB_PORT:-8000}
  echo "Serving the board at http://127.0.0.1:$port/ (Ctrl+C stops)"
  cd "$build/site"
  exec /usr/bin/python3 -m http.server --bind 127.0.0.1 "$port"
fi
