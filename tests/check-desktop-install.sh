#!/usr/bin/env bash
# Checks what a classroom machine gets, either from `cmake --install` or from
# the Debian package that CPack builds:
#   check-desktop-install.sh install BUILD_DIR SCRATCH_DIR APP_ID
#   check-desktop-install.sh package BUILD_DIR SCRATCH_DIR APP_ID
# The installed desktop entry and metainfo must pass Debian's validators, all
# that they name must be installed, and the installed program must start and
# show its window (on Qt's offscreen platform). The package must also depend
# on the Qt 6 runtime libraries and the IPA fonts.
set -euo pipefail
mode=$1 build=$2 scratch=$3 id=$4

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
root="$scratch/root"

case "$mode" in
  install)
    cmake --install "$build" --prefix "$root/usr" >"$scratch/install.log"
    ;;
  package)
    (cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log") ||
      { cat "$scratch/cpack.log"; fail "cpack did not build the package"; }
    debs=("$scratch"/package/*.deb)
    [ -f "${debs[0]}" ] || fail "no .deb in $scratch/package"
    deb=${debs[0]}
    echo "package: $(basename "$deb")"
    depends=$(dpkg-deb --field "$deb" Depends)
    echo "Depends: $depends"
    # Debian 13 names the Qt libraries for their 64-bit time_t (libqt6core6t64).
    for needed in libqt6core6 libqt6gui6 libqt6widgets6 fonts-ipafont-gothic fonts-ipafont-mincho \
                  fonts-liberation qt6-translations-l10n; do
      grep -Eq "(^|, )$needed(t64)?( |,|$)" <<<"$depends" || fail "the package does not depend on $needed"
    done
    dpkg-deb --extract "$deb" "$root"
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac

prefix="$root/usr"
entry="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
icons="$prefix/share/icons/hicolor"

[ -f "$entry" ] || fail "no desktop entry at $entry"
[ -f "$metainfo" ] || fail "no metainfo at $metainfo"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

# The program is GPL-3.0-or-later (the web build links Qt statically).
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
  fail "the metainfo names no GPL-3.0-or-later project licence"
copyright="$prefix/share/doc/heikousen/copyright"
grep -q '^License: GPL-3.0-or-later$' "$copyright" || fail "no GPL-3.0-or-later in $copyright"

value() { sed -n "s/^$1=//p" "$entry" | head -n 1; }

name=$(value Name)
[ "$name" = "平行線と線分の比" ] || fail "the entry's name is '$name'"
categories=$(value Categories)
[[ ";$categories" == *";Education;"* && ";$categories" == *";Math;"* ]] ||
  fail "the entry's categories are '$categories'"

exec_line=$(value Exec)
program="$prefix/bin/${exec_line%% *}"
[ -x "$program" ] || fail "the entry runs '$exec_line', but $program is not an installed program"

icon=$(value Icon)
[ "$icon" = "$id" ] || fail "the entry's icon is '$icon', not $id"
[ -f "$icons/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
png_count=0
for png in "$icons"/*x*/apps/"$icon".png; do
  [ -f "$png" ] || fail "no PNG sizes of $icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print ($1*16777216 + $2*65536 + $3*256 + $4), ($5*16777216 + $6*65536 + $7*256 + $8) }')
  folder=$(basename "$(dirname "$(dirname "$png")")")
  [ "${width}x${height}" = "$folder" ] || fail "$png is ${width}x${height}, not $folder"
  png_count=$((png_count + 1))
done
[ "$png_count" -ge 4 ] || fail "only $png_count PNG sizes of $icon"

grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"
grep -q "<image[^>]*>https://[^<]*initial-screen.png</image>" "$metainfo" ||
  fail "the metainfo shows no screenshot of the initial screen"

# Start the installed program and wait for its window, 822 x 687, to be
# painted and flushed to the screen; it must then still be running.
log="$scratch/run.log"
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.widgets.painting=true" \
  "$program" >"$log" 2>&1 &
pid=$!
shown=no
for _ in $(seq 1 200); do
  if grep -q "flushing dirty top level QRegion(0,0 822x687)" "$log"; then
    shown=yes
    break
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid" || true
  cat "$log" >&2
  fail "the installed program ended by itself"
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
[ "$shown" = yes ] || { tail -n 20 "$log" >&2; fail "the installed program showed no window"; }

echo "ok: $mode of $id: entry, metainfo, $png_count PNG sizes and scalable icon, program shows its window"
