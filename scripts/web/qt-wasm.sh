# Qt for WebAssembly, built once from Debian's patched qtbase source and kept in a
# cache outside the repository, keyed by the source version, the configure line
# and the compiler. Sourced by scripts/build-web.sh, not run.
#
# Needs BOARD_ROOT. Sets QT_WASM (the installed Qt) and EMSDK (see
# ensure_emsdk_layout). HEIKOUSEN_WEB_CACHE moves the cache (default:
# /var/cache/heikousen-web-qt as root, else $XDG_CACHE_HOME/heikousen-web-qt).

source "$BOARD_ROOT/scripts/web/debian-source.sh"

WEB_QT_SOURCE_PACKAGE=qt6-base
EMSCRIPTEN_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
HOST_QT_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake

# Static and single-threaded, with only what the board uses: Core, Gui, Widgets,
# and of the image formats only PNG (Qt links every plugin it builds). With
# WebAssembly's SIMD instructions, as Qt's drawing code has them.
# OpenGL stays built, for programs that use it; Qt composes the page on a 2D
# canvas.
WEB_QT_CONFIGURE=(
  -platform wasm-emscripten -qt-host-path /usr -static -release
  -no-feature-thread -nomake examples -nomake tests -no-dbus -no-pkg-config
  -no-feature-sql -no-feature-network -no-feature-testlib -no-feature-concurrent
  -no-feature-xml -no-feature-printsupport -no-feature-zstd
  -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre
  -no-icu -no-fontconfig -no-glib -no-feature-gif -no-feature-ico -no-feature-jpeg
  -feature-wasm-simd128
  --
  "-DCMAKE_TOOLCHAIN_FILE=$EMSCRIPTEN_TOOLCHAIN"
  "-DQT_HOST_PATH_CMAKE_DIR=$HOST_QT_CMAKE_DIR"
)

web_cache_root() {
  if [ -n "${HEIKOUSEN_WEB_CACHE:-}" ]; then
    echo "$HEIKOUSEN_WEB_CACHE"
  elif [ "$(id -u)" -eq 0 ]; then
    echo /var/cache/heikousen-web-qt
  else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/heikousen-web-qt"
  fi
}

# Qt's CMake wants an emsdk folder: $EMSDK/.emscripten and
# $EMSDK/upstream/emscripten, whose cmake/ folder Qt's toolchain file loads
# and which finds emranlib three folders above that. Debian's emscripten has
# none, so a small stand-in links the whole of Debian's. It lives in the
# cache, at a fixed path for each emscripten version, because the built Qt
# remembers it.
ensure_emsdk_layout() {
  EMSDK="$(web_cache_root)/emsdk-$(dpkg-query -W -f='${Version}' emscripten)"
  if [ ! -x "$EMSDK/upstream/emscripten/em++" ]; then
    local stage
    mkdir -p "$(web_cache_root)"
    stage=$(mktemp -d "$(web_cache_root)/.emsdk.XXXXXX")
    mkdir -p "$stage/upstream"
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$stage/.emscripten"
    ln -s /usr/share/emscripten "$stage/upstream/emscripten"
    chmod 755 "$stage"
    mv -T "$stage" "$EMSDK" 2>/dev/null || rm -rf "$stage"   # another run won the race
  fi
  export EMSDK
  # emcc's JavaScript optimizer needs Debian's acorn, whatever node is first on PATH.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

# The qtbase source version to build: the host Qt's own, whose moc, rcc and uic
# the wasm build uses.
web_qt_source_version() {
  dpkg-query -W -f='${source:Version}' qt6-base-dev
}

web_qt_cache_key() {
  local version=$1
  local key
  key=$( { echo "$version"; printf '%s\n' "${WEB_QT_CONFIGURE[@]}"; emcc --version | head -1; } |
         sha256sum | cut -c1-16)
  echo "qt-${version//[^A-Za-z0-9.+-]/_}-$key"
}

# ensure_qt_wasm: sets QT_WASM to a built Qt for wasm, building it first when the
# cache has none for this key. The build happens in a temporary folder beside
# the cache and is moved into place only when it is complete, so an interrupted
# build is never taken for a cached one.
ensure_qt_wasm() {
  ensure_emsdk_layout
  local root version key
  root=$(web_cache_root)
  version=$(web_qt_source_version)
  key=$(web_qt_cache_key "$version")
  QT_WASM="$root/$key"
  if [ -x "$QT_WASM/bin/qt-cmake" ]; then
    echo "Qt $version for WebAssembly: cached in $QT_WASM"
    return 0
  fi
  mkdir -p "$root"
  exec {lock}>"$root/.lock"
  flock "$lock"    # one build at a time; a run that waited finds it built
  if [ -x "$QT_WASM/bin/qt-cmake" ]; then
    exec {lock}>&-
    echo "Qt $version for WebAssembly: built meanwhile, in $QT_WASM"
    return 0
  fi
  # Holding the lock, any other build folder is one that a stopped run left.
  rm -rf "$root"/.build-*
  local work log started
  work=$(mktemp -d "$root/.build-$key.XXXXXX")
  log="$root/$key.log"
  started=$(date +%s)
  echo "Building Qt $version for WebAssembly into $QT_WASM (log: $log)"
  # In a subshell of its own: it changes folder, into one that is then removed.
  if ! (build_qt_wasm "$version" "$work" "$QT_WASM") >"$log" 2>&1; then
    echo "Building Qt for WebAssembly failed; the end of $log:" >&2
    tail -30 "$log" >&2
    rm -rf "$work"
    exec {lock}>&-
    return 1
  fi
  mv -T "$work/stage$QT_WASM" "$QT_WASM"
  rm -rf "$work"
  exec {lock}>&-
  echo "Built Qt for WebAssembly in $(( $(date +%s) - started )) s"
}

# build_qt_wasm VERSION WORK PREFIX: fetch, configure, build and install into
# WORK/stage/PREFIX (DESTDIR), so that every path the installed Qt records is
# PREFIX itself. Each step says if it failed: the caller tests the function's
# status, and in such a place bash ignores set -e.
build_qt_wasm() {
  local version=$1 work=$2 prefix=$3
  local started=$SECONDS src
  fetch_debian_source "$WEB_QT_SOURCE_PACKAGE" "$version" "$work/source" || return 1
  src=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
  [ -x "$src/configure" ] || return 1
  echo "== source fetched and unpacked in $((SECONDS - started)) s: $src"
  mkdir -p "$work/build" && cd "$work/build" || return 1
  "$src/configure" -prefix "$prefix" "${WEB_QT_CONFIGURE[@]}" || return 1
  echo "== configured in $((SECONDS - started)) s"
  cmake --build . --parallel "$(nproc)" || return 1
  echo "== built in $((SECONDS - started)) s"
  DESTDIR="$work/stage" cmake --install . || return 1
  [ -x "$work/stage$prefix/bin/qt-cmake" ] || return 1
  echo "== installed in $((SECONDS - started)) s"
}
