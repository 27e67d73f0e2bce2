# Shared by run.sh, test.sh and bench.sh: installs what is missing, then configures and
# builds incrementally. Sourced, not run.

# Debian packages that building, running and testing the board need.
# qrcodegen draws the QR code of a shared figure, and the tests read it back
# with zbar-tools, and Poppler's tools read the printed page's PDF back as a
# viewer does. The last line is for the desktop files' tests: their validators, the Debian
# package's dependency lookup (dpkg-shlibdeps, and file, with which CPack finds
# the binaries to look up), and the renderer that the icon's PNGs must match.
# .ci/fresh-machine proves on a bare Debian 12 root that nothing is missing.
# Liberation Serif stands in for Times New Roman, the face of the lines' names.
# qt6-translations-l10n holds Qt's own words (the file dialog's, the standard
# buttons') in the system's language.
BOARD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libqrcodegencpp-dev qt6-translations-l10n
                fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation
                xvfb xauth xdotool zbar-tools bubblewrap poppler-utils
                desktop-file-utils appstream dpkg-dev file librsvg2-bin)

# Only scripts/bench.sh needs these, so that the test command stays as quick:
# Google Benchmark, hyperfine, GNU time, jq, and taskset (util-linux, which
# every Debian machine has, named here all the same).
BENCH_PACKAGES=(libbenchmark-dev hyperfine time jq util-linux)

ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing Debian packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_and_build BUILD_DIR [cmake options...]
configure_and_build() {
  local dir=$1
  shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$BOARD_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  else
    cmake "$dir" "$@" >/dev/null
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}

BOARD_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
