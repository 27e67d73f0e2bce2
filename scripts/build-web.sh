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
source "$BOARD_ROOT/scripts/web/build-root.sh"

serve=false
test=false
site_only=false
for option in "$@"; do
  case $option in
    --serve) serve=true ;;
    --test) test=true ;;
    --site-only) site_only=true ;;   # the build alone, as run in the Debian 13 root
    *) echo "usage: $0 [--serve] [--test]" >&2; exit 2 ;;
  esac
done

# Building Qt from its Debian source package (dpkg-dev unpacks it, with its
# patches), the compiler, the host Qt's moc/rcc/uic, the page's fonts and the
# tools that cut them down, draw the app icons and compress the site's files.
# libqrcodegencpp-dev names the version of the QR library's source to compile.
WEB_PACKAGES=(git cmake ninja-build perl dpkg-dev patch xz-utils python3 qt6-base-dev libqrcodegencpp-dev
              emscripten node-acorn
              fonttools fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation librsvg2-bin zopfli)
# The browser tests: Chromium driven through the DevTools protocol from Python,
# Firefox ESR through WebDriver BiDi, and WebKitGTK's MiniBrowser through its
# WebDriver (Selenium) on a virtual X display, its pointer moved by xdotool;
# Poppler's tools read the downloaded page to print.
WEB_TEST_PACKAGES=(chromium python3-websocket python3-pil python3-numpy
                   firefox-esr webkit2gtk-driver python3-selenium xvfb xauth xdotool
                   poppler-utils)

# build_site BUILD: Qt for WebAssembly (built once, cached), the QR library's
# source, then the board and its site in BUILD. With BOARD_WEB_REFERENCE set,
# the browser tests compare the page with that picture; with BOARD_WEB_FLOOR
# set, the bare Qt page that the benchmarks compare with is built as well.
build_site() {
  local build=$1 started=$SECONDS
  ensure_qt_wasm
  echo "Qt for WebAssembly ready after $((SECONDS - started)) s"
  ensure_qrcodegen_source

  # The resources record their files' times; those of the last commit make the
  # same sources give the same .wasm, so the site's version (a hash of its files)
  # changes only with what it holds, whenever and wherever it was checked out.
  SOURCE_DATE_EPOCH=$(git -C "$BOARD_ROOT" log -1 --format=%ct 2>/dev/null || echo 1)
  export SOURCE_DATE_EPOCH

  # Debian's Qt leaves out a static program's plugins unless asked.
  local options=(-DCMAKE_BUILD_TYPE=Release -DBOARD_TESTS=OFF
                 "-DBOARD_QRCODEGEN_SOURCE=$QRCODEGEN_SOURCE"
                 "-DQT_CHAINLOAD_TOOLCHAIN_FILE=$EMSCRIPTEN_TOOLCHAIN" -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF)
  [ -n "${BOARD_WEB_REFERENCE:-}" ] && options+=("-DBOARD_WEB_REFERENCE=$BOARD_WEB_REFERENCE")
  # A build folder made with another Qt starts afresh.
  if [ -f "$build/CMakeCache.txt" ] && ! grep -q "^Qt6_DIR:PATH=$QT_WASM/" "$build/CMakeCache.txt"; then
    rm -rf "$build"
  fi
  local board_started=$SECONDS
  if [ ! -f "$build/CMakeCache.txt" ]; then
    "$QT_WASM/bin/qt-cmake" -S "$BOARD_ROOT" -B "$build" -G Ninja "${options[@]}"
  else
    cmake "$build" "${options[@]}" >/dev/null
  fi
  cmake --build "$build" --parallel "$(nproc)"
  echo "Board built for the web in $((SECONDS - board_started)) s; the site is $build/site/"
  [ -n "${BOARD_WEB_FLOOR:-}" ] && build_floor "$BOARD_ROOT/build-web-bench"
  return 0
}

# build_floor BUILD: the bare page with one label (bench/web/), with the same
# Qt, and its site written as the board's is.
build_floor() {
  local floor=$1
  if [ ! -f "$floor/CMakeCache.txt" ] || ! grep -q "^Qt6_DIR:PATH=$QT_WASM/" "$floor/CMakeCache.txt"; then
    rm -rf "$floor"
    "$QT_WASM/bin/qt-cmake" -S "$BOARD_ROOT/bench/web" -B "$floor" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      "-DQT_CHAINLOAD_TOOLCHAIN_FILE=$EMSCRIPTEN_TOOLCHAIN" -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF >/dev/null
  fi
  cmake --build "$floor" --parallel "$(nproc)" >/dev/null
  /usr/bin/python3 "$BOARD_ROOT/web/make-site.py" --program "$floor/floor.js" \
    --templates "$BOARD_ROOT/web" --icons "$BOARD_ROOT/packaging/icons/hicolor" \
    --app-id io.github.heikousen.Board --name floor --output "$floor/site" >/dev/null
}

if $site_only; then
  build_site "$BOARD_ROOT/build-web"
  exit 0
fi

# The desktop board's own initial screen, for the page to match.
if $test; then
  env -u DISPLAY -u WAYLAND_DISPLAY bash "$BOARD_ROOT/scripts/run.sh"
  export BOARD_WEB_REFERENCE="$BOARD_ROOT/build/initial-screen.png"
fi

build="$BOARD_ROOT/build-web"
if web_build_release_here; then
  ensure_packages "${WEB_PACKAGES[@]}"
  build_site "$build"
else
  echo "Building in a Debian $WEB_BUILD_RELEASE root, for its Qt and emscripten"
  ensure_packages mmdebstrap bubblewrap
  ensure_web_build_root "${WEB_PACKAGES[@]}"
  in_web_build_root bash "$BOARD_ROOT/scripts/build-web.sh" --site-only
fi

if $test; then
  ensure_packages "${WEB_TEST_PACKAGES[@]}"
  ctest --test-dir "$build" --output-on-failure
fi

if $serve; then
  port=${BOARD_WEB_PORT:-8000}
  echo "Serving the board at http://127.0.0.1:$port/ (Ctrl+C stops)"
  cd "$build/site"
  exec /usr/bin/python3 -m http.server --bind 127.0.0.1 "$port"
fi
