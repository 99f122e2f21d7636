#!/usr/bin/env bash
# Draws k274's icon, app/win32/k274.ico: a line between two indicated points
# at 16, 32 and 48 pixels, each size drawn on its own grid so that the small
# ones stay sharp. Its green is a little darker than the settings window's,
# which the dialog test finds by its exact colour. Needs ImageMagick. The
# icon is committed; run this after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

sizes=(16 32 48)
for s in "${sizes[@]}"; do
  # Coordinates in 1/100 of the size.
  p() { echo $(($1 * s / 100)); }
  x1=$(p 22) y1=$(p 76) x2=$(p 76) y2=$(p 22) r=$((s / 10 > 1 ? s / 10 : 1))
  convert -size "${s}x${s}" xc:'rgb(172,206,172)' \
    -fill none -stroke 'rgb(40,90,40)' -strokewidth 1 -draw "rectangle 0,0 $((s - 1)),$((s - 1))" \
    -stroke black -strokewidth $((s / 16 > 1 ? s / 16 : 1)) -draw "line $x1,$y1 $x2,$y2" \
    -stroke none -fill 'rgb(200,0,0)' \
    -draw "circle $x1,$y1 $((x1 + r)),$y1" -draw "circle $x2,$y2 $((x2 + r)),$y2" \
    -define png:exclude-chunks=date,time "$tmp/$s.png"
done
cd "$tmp"
# Sizes below 256 are stored as bitmaps, without dates: the same drawing
# gives the same bytes.
convert "${sizes[@]/%/.png}" "$OLDPWD/app/win32/k274.ico"
echo "wrote app/win32/k274.ico"
