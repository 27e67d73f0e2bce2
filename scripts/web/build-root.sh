# The web page is built with Debian 13's Qt and emscripten. On an older Debian
# the build runs in a Debian 13 root of its own: made once by mmdebstrap with
# the web build's packages, from the archives that the machine's apt uses,
# kept in the web cache, and entered with bubblewrap, the project folder and
# the web cache bound at their own paths. Nothing is mounted on the machine.
# Sourced by scripts/build-web.sh, after scripts/web/qt-wasm.sh.

WEB_BUILD_SUITE=trixie
WEB_BUILD_RELEASE=13

# Whether this machine's Debian is the web build's own, or newer.
web_build_release_here() {
  local release
  # shellcheck disable=SC1091 # the machine's own
  release=$(. /etc/os-release && echo "${VERSION_ID%%.*}")
  [ -n "$release" ] && [ "$release" -ge "$WEB_BUILD_RELEASE" ]
}

# The machine's Debian archives (from debian-source.sh's reading of its apt
# sources), as one-line sources of the web build's suite.
web_build_sources() {
  private_deb_src_list | grep -E '://[^[:space:]]*/debian' |
    sed -E 's/^deb-src (\[[^]]*\] )?([^ ]+) [a-z]+(-[a-z]+)? (.*)$/deb \2 '"$WEB_BUILD_SUITE"'\3 \4/' |
    sort -u
}

web_build_root_key() {
  { echo "$WEB_BUILD_SUITE"; printf '%s\n' "$@"; web_build_sources; } | sha256sum | cut -c1-16
}

# ensure_web_build_root PACKAGE...: sets WEB_BUILD_ROOT to a Debian 13 root
# holding the packages, making it first when the cache has none for them. It
# is made beside the cache's others and moved into place only when complete.
ensure_web_build_root() {
  local cache sudo=() key
  cache=$(web_cache_root)
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  key=$(web_build_root_key "$@")
  WEB_BUILD_ROOT="$cache/debian-$WEB_BUILD_RELEASE-root-$key"
  [ -x "$WEB_BUILD_ROOT/usr/bin/emcc" ] && return 0
  local sources
  mapfile -t sources < <(web_build_sources)
  if [ ${#sources[@]} -eq 0 ]; then
    echo "No Debian archive in this machine's apt sources to take Debian $WEB_BUILD_RELEASE from." >&2
    return 1
  fi
  mkdir -p "$cache"
  local stage log=$cache/debian-$WEB_BUILD_RELEASE-root-$key.log
  stage=$(mktemp -d "$cache/.debian-root.XXXXXX")
  echo "Making a Debian $WEB_BUILD_RELEASE root for the web build in $WEB_BUILD_ROOT (log: $log)"
  # mmdebstrap mounts /dev and /proc in the root it makes: in a mount
  # namespace of its own, so that the machine never sees them.
  if ! "${sudo[@]}" unshare --mount --propagation private -- \
      mmdebstrap --mode=root --variant=minbase --include="$(IFS=,; echo "$*")" \
      "$WEB_BUILD_SUITE" "$stage/root" "${sources[@]}" >"$log" 2>&1; then
    echo "Making the Debian $WEB_BUILD_RELEASE root failed; the end of $log:" >&2
    tail -30 "$log" >&2
    "${sudo[@]}" rm -rf --one-file-system "$stage"
    return 1
  fi
  # Bound over by the machine's own at every run.
  "${sudo[@]}" touch "$stage/root/etc/resolv.conf"
  "${sudo[@]}" mv -T "$stage/root" "$WEB_BUILD_ROOT"
  rmdir "$stage"
}

# in_web_build_root COMMAND...: runs COMMAND in the Debian 13 root, in the
# project folder, with this user's id, a /dev, /proc and /tmp of its own and
# the network (for Debian's source packages).
in_web_build_root() {
  local cache
  cache=$(web_cache_root)
  bwrap --bind "$WEB_BUILD_ROOT" / --dev /dev --proc /proc --tmpfs /tmp \
    --ro-bind /etc/resolv.conf /etc/resolv.conf \
    --bind "$BOARD_ROOT" "$BOARD_ROOT" --bind "$cache" "$cache" \
    --unshare-pid --unshare-ipc --unshare-uts --die-with-parent \
    --clearenv --setenv PATH /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    --setenv HOME "$cache" --setenv LANG C.UTF-8 --setenv HEIKOUSEN_WEB_CACHE "$cache" \
    --setenv BOARD_WEB_REFERENCE "${BOARD_WEB_REFERENCE:-}" \
    --setenv BOARD_WEB_FLOOR "${BOARD_WEB_FLOOR:-}" \
    --chdir "$BOARD_ROOT" "$@"
}
