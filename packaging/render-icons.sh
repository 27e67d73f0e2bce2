#!/usr/bin/env bash
# Renders the icon's PNG sizes from its SVG. The PNGs are kept in the
# repository, so that building needs nothing but Qt; run this after changing
# the SVG (the tests fail while the two disagree). Needs rsvg-convert.
set -euo pipefail
icons="$(cd "$(dirname "$0")" && pwd)/icons/hicolor"
id=io.github.heikousen.Board
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$icons/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$icons/scalable/apps/$id.svg" \
    -o "$icons/${size}x${size}/apps/$id.png"
done
