#!/usr/bin/env bash
# Measures the web page: the site's size, gzipped, a first visit from Python's
# http.server over school Wi-Fi (the bytes sent and the first frame), the time
# to its first painted frame against a bare Qt page with one label built and
# served the same way (bench/web/), what the browser compiles on first use
# before that frame, and the cost of a pointer move on the board. Builds
# the board's site first (scripts/build-web.sh).
# BENCH_ROUNDS sets the rounds of start-up runs (default 30: single runs vary
# by a third, and fewer rounds moved the ratio by a tenth between runs);
# BENCH_VISITS the first visits over the emulated network (default 5).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
# The board's site and the bare page, built with the same Qt.
BOARD_WEB_FLOOR=1 bash "$BOARD_ROOT/scripts/build-web.sh"
ensure_packages chromium python3-websocket python3-pil python3-numpy
floor="$BOARD_ROOT/build-web-bench"

site="$BOARD_ROOT/build-web/site"
echo
echo "== The site, $site (target: at most 6 MB gzipped)"
total=0
while IFS= read -r file; do
  size=$(stat -c %s "$site/$file")
  case $file in
    *.gz) packed=$size ;;  # kept compressed: sent as it is
    *) packed=$(gzip -9c "$site/$file" | wc -c) ;;
  esac
  total=$((total + packed))
  printf '%-24s %10d bytes %10d gzipped\n' "$file" "$size" "$packed"
done < <(cd "$site" && find . -type f -printf '%P\n' | sort)
printf '%-24s %10s       %10d gzipped (%.2f MB)\n' "whole site" "" "$total" "$(echo "$total / 1000000" | bc -l)"

echo
echo "== First visit"
/usr/bin/python3 "$BOARD_ROOT/bench/web/first_visit.py" --site "$site" --rounds "${BENCH_VISITS:-5}"

echo
echo "== Start-up"
/usr/bin/python3 "$BOARD_ROOT/bench/web/first_frame.py" --board "$site" --floor "$floor/site" \
  --rounds "${BENCH_ROUNDS:-30}"

echo
echo "== Compiled on first use, before the first frame"
/usr/bin/python3 "$BOARD_ROOT/bench/web/first_use_compile.py" --board "$site" --floor "$floor/site"

echo
echo "== Pointer move"
/usr/bin/python3 "$BOARD_ROOT/bench/web/pointer_move.py" --board "$site" --floor "$floor/site"
