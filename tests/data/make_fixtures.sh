#!/bin/sh
# Recreates the picture fixtures of picture_test.cpp (run from this folder).
set -e

# known_4x2.png: 4 x 2 RGBA, colour type 6, no ancillary chunks.
python3 - <<'PY'
import struct, zlib
rows = [
    [(255, 0, 0, 255), (0, 255, 0, 128), (0, 0, 255, 0), (10, 20, 30, 1)],
    [(255, 255, 255, 255), (0, 0, 0, 255), (200, 100, 50, 254), (17, 34, 51, 77)],
]
raw = b''.join(b'\0' + bytes(c for pixel in row for c in pixel) for row in rows)
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
png = (b'\x89PNG\r\n\x1a\n'
       + chunk(b'IHDR', struct.pack('>IIBBBBB', 4, 2, 8, 6, 0, 0, 0))
       + chunk(b'IDAT', zlib.compress(raw, 9))
       + chunk(b'IEND', b''))
open('known_4x2.png', 'wb').write(png)
PY

# two_colours_16x8.jpg: left 8 x 8 block rgb(200,40,60), right rgb(30,90,220);
# 4:4:4 so the colours do not bleed across the block edge.
convert -size 8x8 'xc:rgb(200,40,60)' -size 8x8 'xc:rgb(30,90,220)' +append \
    -sampling-factor 1x1 -quality 100 -strip two_colours_16x8.jpg

# grey_8x8.jpg: one-component JPEG, all pixels 128.
convert -size 8x8 'xc:gray(128)' -colorspace Gray -type Grayscale -quality 100 -strip grey_8x8.jpg
