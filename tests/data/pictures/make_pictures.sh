#!/bin/sh
# Regenerates the picture fixtures with ImageMagick. Every picture shows the same 7x5 pattern (16x16 for
# JPEG, whose blocks need room): top-left red, top-right green, bottom-left blue, bottom-right white; the
# split is at x = 4, y = 3 (x = 8, y = 8 for JPEG). Transparent variants clear the top-right quadrant.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

pattern() { # width height splitX splitY alpha-of-top-right output
  python3 - "$@" <<'PY'
import sys
w, h, sx, sy, a = map(int, sys.argv[1:6])
out = bytearray()
for y in range(h):
    for x in range(w):
        if y < sy:
            out += bytes([255, 0, 0, 255]) if x < sx else bytes([0, 255, 0, a])
        else:
            out += bytes([0, 0, 255, 255]) if x < sx else bytes([255, 255, 255, 255])
open(sys.argv[6], "wb").write(bytes(out))
PY
}
pattern 7 5 4 3 255 "$tmp/opaque.rgba"
pattern 7 5 4 3 0 "$tmp/clear.rgba"
pattern 7 5 4 3 128 "$tmp/half.rgba"
pattern 16 16 8 8 255 "$tmp/jpeg.rgba"
raw() { convert -size "$1" -depth 8 "rgba:$2" "$3"; }
raw 7x5 "$tmp/opaque.rgba" "$tmp/opaque.png"
raw 7x5 "$tmp/clear.rgba" "$tmp/clear.png"
raw 7x5 "$tmp/half.rgba" "$tmp/half.png"
raw 16x16 "$tmp/jpeg.rgba" "$tmp/jpeg.png"
opaque="$tmp/opaque.png -alpha off"

convert $opaque -type truecolor BMP3:bmp_24.bmp
convert $opaque -type palette BMP3:bmp_4.bmp
convert $opaque -type palette -compress RLE BMP3:bmp_8_rle.bmp
convert $opaque -type truecolor -define bmp:subtype=RGB565 BMP:bmp_16_565.bmp
convert $opaque -type truecolor -define bmp:subtype=RGB555 BMP:bmp_16_555.bmp
convert "$tmp/half.png" -type truecolormatte BMP:bmp_32_alpha.bmp
convert $opaque -type truecolor BMP2:bmp_24_core.bmp
convert $opaque -threshold 50% -type bilevel BMP3:bmp_1.bmp

convert "$tmp/jpeg.png" -alpha off -quality 95 -sampling-factor 1x1 jpeg_baseline.jpg
convert "$tmp/jpeg.png" -alpha off -quality 95 -sampling-factor 1x1 -interlace Plane jpeg_progressive.jpg
convert "$tmp/jpeg.png" -alpha off -quality 95 -colorspace Gray jpeg_grey.jpg
convert "$tmp/jpeg.png" -alpha off -quality 95 -colorspace CMYK jpeg_cmyk.jpg

convert "$tmp/clear.png" ICO:ico_32.ico
# ImageMagick writes CUR as an icon; the type word makes it a cursor (hot spot 1, 32).
cp ico_32.ico cur_32.cur
printf '\002' | dd of=cur_32.cur bs=1 seek=2 conv=notrunc status=none

convert "$tmp/clear.png" GIF:gif_transparent.gif
convert $opaque -interlace GIF GIF:gif_interlaced.gif
convert $opaque \( -size 7x5 xc:black \) -loop 0 GIF:gif_animated.gif
convert $opaque -page 9x8+2+1 GIF:gif_offset.gif

convert $opaque -type palette PCX:pcx_8.pcx
convert $opaque -type truecolor PCX:pcx_24.pcx
