# Debian's source packages, fetched for the web build, which compiles what the
# desktop takes from Debian's binary packages. Sourced by scripts/web/*.sh.

# The machine's Debian mirrors, read from its own apt sources (deb822 and
# one-line), as deb-src lines for a private list that apt is pointed at.
private_deb_src_list() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n -E 's/^[[:space:]]*deb[[:space:]]+((\[[^]]*\])[[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+).*/\3 \4/p' "$file"
  done | while read -r uri suite; do
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite main"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && uris != "")
          for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++)
            printf "deb-src [signed-by=%s] %s %s main\n", (key == "" ? "/usr/share/keyrings/debian-archive-keyring.gpg" : key), u[i], s[j]
        types = uris = key = ""; nu = ns = 0
      }
      /^[[:space:]]*$/ { flush(); next }
      /^[[:space:]]*#/ { next }
      /^Types:/      { types = $0; sub(/^Types:[[:space:]]*/, "", types) }
      /^URIs:/       { uris = $0; sub(/^URIs:[[:space:]]*/, "", uris); nu = split(uris, u, /[[:space:]]+/) }
      /^Suites:/     { suites = $0; sub(/^Suites:[[:space:]]*/, "", suites); ns = split(suites, s, /[[:space:]]+/) }
      /^Signed-By:/  { key = $0; sub(/^Signed-By:[[:space:]]*/, "", key) }
      END { flush() }' "$file"
  done
}

# fetch_debian_source PACKAGE VERSION DIR: Debian's source package, unpacked
# with its patches applied, through a private apt setup that leaves the
# machine's own sources, lists and caches alone.
fetch_debian_source() {
  local package=$1 version=$2 dir=$3
  local apt="$dir/apt"
  mkdir -p "$apt/lists/partial" "$apt/parts" "$apt/cache"
  # Debian's own archives only: another vendor's may have no sources to list.
  private_deb_src_list | grep -E '://[^[:space:]]*/debian' | sort -u >"$apt/sources.list"
  if [ ! -s "$apt/sources.list" ]; then
    echo "No Debian mirror found in /etc/apt/sources.list{,.d}." >&2
    return 1
  fi
  local options=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=$apt/parts"
                 -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
                 -o "Dir::Cache::pkgcache=$apt/cache/pkgcache.bin"
                 -o "Dir::Cache::srcpkgcache=$apt/cache/srcpkgcache.bin"
                 -o "APT::Sandbox::User=root")
  apt-get "${options[@]}" -q update || return 1
  (cd "$dir" && apt-get "${options[@]}" -q source "$package=$version")
}

# ensure_qrcodegen_source: sets QRCODEGEN_SOURCE to Debian's qr-code-generator
# source, of the version that the desktop's libqrcodegencpp-dev comes from,
# fetched once into the web cache and moved into place only when complete.
# Should the mirror lack Debian's own changes (its debian.tar), the upstream
# tarball that Debian ships is used: apt has checked it against the archive's
# signed index, and Debian's changes are to the build files, which the board's
# CMake replaces.
ensure_qrcodegen_source() {
  local root version work log
  root=$(web_cache_root)
  version=$(dpkg-query -W -f='${source:Version}' libqrcodegencpp-dev)
  QRCODEGEN_SOURCE="$root/qr-code-generator-${version//[^A-Za-z0-9.+-]/_}"
  [ -f "$QRCODEGEN_SOURCE/cpp/qrcodegen.cpp" ] && return 0
  mkdir -p "$root"
  work=$(mktemp -d "$root/.qrcodegen.XXXXXX")
  log="$work/fetch.log"
  if ! fetch_debian_source qr-code-generator "$version" "$work" >"$log" 2>&1; then
    local orig
    orig=$(find "$work" -maxdepth 1 -name 'qr-code-generator_*.orig.tar.*' | head -1)
    if [ -z "$orig" ] || ! tar -xf "$orig" -C "$work"; then
      echo "Fetching Debian's qr-code-generator source failed; the end of its log:" >&2
      tail -20 "$log" >&2
      rm -rf "$work"
      return 1
    fi
    echo "Debian's qr-code-generator changes are not on this mirror; using its upstream tarball $(basename "$orig")"
  fi
  local unpacked
  unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d -iname 'qr-code-generator-*' | head -1)
  if [ ! -f "$unpacked/cpp/qrcodegen.cpp" ]; then
    echo "No cpp/qrcodegen.cpp in Debian's qr-code-generator source" >&2
    rm -rf "$work"
    return 1
  fi
  mv -T "$unpacked" "$QRCODEGEN_SOURCE" 2>/dev/null || true   # another run won the race
  rm -rf "$work"
}
