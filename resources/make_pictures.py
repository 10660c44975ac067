#!/usr/bin/env python3
"""Draws Quillon's avatar and icon and writes them as RGBA PNG files.

Standard library only. The PNGs are committed; run this again only after
changing the artwork:  python3 resources/make_pictures.py
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SUBSAMPLES = 4  # per axis, for smooth edges


# --- drawing ---------------------------------------------------------------

def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def ring(cx, cy, inner, outer):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        return inner <= d <= outer
    return inside


def capsule(x0, y0, x1, y1, radius):
    """A thick line segment with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= radius
    return inside


def render(width, height, layers):
    """layers: (alpha(x, y) -> 0..1, colour(x, y) -> rgb), bottom first.

    Each layer is composited over the ones below it at every subsample; the
    subsamples are averaged with premultiplied colour so soft edges keep
    their hue.
    """
    rows = []
    n = SUBSAMPLES
    for py in range(height):
        row = bytearray()
        for px in range(width):
            acc_r = acc_g = acc_b = acc_a = 0.0
            for sy in range(n):
                for sx in range(n):
                    x = px + (sx + 0.5) / n
                    y = py + (sy + 0.5) / n
                    r = g = b = a = 0.0  # premultiplied
                    for alpha_of, colour_of in layers:
                        la = alpha_of(x, y)
                        if la <= 0.0:
                            continue
                        lr, lg, lb = colour_of(x, y)
                        r = lr * la + r * (1 - la)
                        g = lg * la + g * (1 - la)
                        b = lb * la + b * (1 - la)
                        a = la + a * (1 - la)
                    acc_r += r
                    acc_g += g
                    acc_b += b
                    acc_a += a
            count = n * n
            alpha = acc_a / count
            if alpha <= 0.0:
                row += bytes(4)
                continue
            row += bytes(min(255, round(c / acc_a)) for c in (acc_r, acc_g, acc_b))
            row.append(min(255, round(alpha * 255)))
        rows.append(bytes(row))
    return rows


def solid(shape, opacity=1.0):
    return lambda x, y: opacity if shape(x, y) else 0.0


def flat(rgb):
    return lambda x, y: rgb


def avatar():
    """A round, smiling face with a soft halo, on transparency."""
    cx, cy, radius = 50.0, 39.5, 34.0
    top, bottom = (255, 204, 102), (238, 138, 64)

    def halo(x, y):
        d = math.hypot(x - cx, y - cy) - radius
        return 0.45 * (1 - d / 4.5) if 0 <= d < 4.5 else 0.0

    def face_colour(x, y):
        return mix(top, bottom, max(0.0, min(1.0, (y - (cy - radius)) / (2 * radius))))

    def sheen(x, y):
        return 0.35 if ellipse(cx - 12, cy - 18, 13, 7)(x, y) else 0.0

    def smile(x, y):
        return y > cy + 6 and ring(cx, cy - 2, 15.5, 19.0)(x, y) and abs(x - cx) < 15

    eye = (64, 40, 28)
    return render(100, 79, [
        (halo, flat((255, 170, 80))),
        (solid(ellipse(cx, cy, radius, radius)), face_colour),
        (sheen, flat((255, 255, 255))),
        (solid(ellipse(cx - 20, cy + 8, 6.5, 4.0), 0.4), flat((240, 90, 100))),
        (solid(ellipse(cx + 20, cy + 8, 6.5, 4.0), 0.4), flat((240, 90, 100))),
        (solid(ellipse(cx - 12, cy - 6, 4.0, 5.5)), flat(eye)),
        (solid(ellipse(cx + 12, cy - 6, 4.0, 5.5)), flat(eye)),
        (solid(ellipse(cx - 10.8, cy - 8, 1.4, 1.4)), flat((255, 255, 255))),
        (solid(ellipse(cx + 13.2, cy - 8, 1.4, 1.4)), flat((255, 255, 255))),
        (solid(smile), flat(eye)),
    ])


def icon():
    """A stylised "Q": a ring with a quill-like tail, on transparency."""
    cx, cy = 14.5, 14.5
    deep, light = (28, 96, 168), (36, 168, 176)

    def gradient(x, y):
        return mix(deep, light, max(0.0, min(1.0, (x + y) / 56)))

    shadow = lambda x, y: 0.25 if (ring(cx + 1, cy + 1, 7.5, 12.5)(x, y)
                                   or capsule(20, 20, 28, 28, 2.4)(x, y)) else 0.0
    return render(32, 32, [
        (shadow, flat((0, 0, 0))),
        (solid(ring(cx, cy, 7.5, 12.5)), gradient),
        (solid(capsule(18.5, 18.5, 27, 27, 2.4)), gradient),
        (solid(ellipse(cx - 4, cy - 7, 2.6, 1.4), 0.5), flat((255, 255, 255))),
    ])


# --- colour profile --------------------------------------------------------

def s15f16(value):
    return struct.pack('>i', round(value * 65536))


def xyz_tag(x, y, z):
    return b'XYZ ' + bytes(4) + s15f16(x) + s15f16(y) + s15f16(z)


def text_description(text):
    ascii_text = text.encode('ascii') + b'\0'
    return (b'desc' + bytes(4) + struct.pack('>I', len(ascii_text)) + ascii_text
            + struct.pack('>II', 0, 0)             # no Unicode description
            + struct.pack('>HB', 0, 0) + bytes(67))  # no ScriptCode description


def icc_profile():
    """A small ICC v2 display profile: sRGB primaries, gamma 2.2."""
    gamma = b'curv' + bytes(4) + struct.pack('>IH', 1, round(2.2 * 256)) + bytes(2)
    tags = [
        (b'desc', text_description('Quillon sRGB-like, gamma 2.2')),
        (b'cprt', b'text' + bytes(4) + b'No copyright, use freely\0'),
        (b'wtpt', xyz_tag(0.9642, 1.0, 0.8249)),
        (b'rXYZ', xyz_tag(0.4361, 0.2225, 0.0139)),
        (b'gXYZ', xyz_tag(0.3851, 0.7169, 0.0971)),
        (b'bXYZ', xyz_tag(0.1431, 0.0606, 0.7141)),
        (b'rTRC', gamma),
        (b'gTRC', gamma),
        (b'bTRC', gamma),
    ]
    table_size = 4 + 12 * len(tags)
    offset = 128 + table_size
    table = struct.pack('>I', len(tags))
    data = b''
    shared = {}
    for signature, body in tags:
        if body not in shared:  # the three curves share one element
            shared[body] = offset + len(data)
            data += body + bytes(-len(body) % 4)
        table += signature + struct.pack('>II', shared[body], len(body))
    size = 128 + len(table) + len(data)
    header = (struct.pack('>I', size) + bytes(4)
              + struct.pack('>I', 0x02100000)     # version 2.1
              + b'mntr' + b'RGB ' + b'XYZ '
              + struct.pack('>6H', 2024, 1, 1, 0, 0, 0)
              + b'acsp' + bytes(4)                # no primary platform
              + struct.pack('>I', 0)              # flags
              + bytes(8) + bytes(8)               # manufacturer, model, attributes
              + struct.pack('>I', 0)              # perceptual intent
              + s15f16(0.9642) + s15f16(1.0) + s15f16(0.8249)
              + bytes(4))                         # creator
    header += bytes(128 - len(header))
    return header + table + data


# --- PNG -------------------------------------------------------------------

def chunk(kind, body):
    return (struct.pack('>I', len(body)) + kind + body
            + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filtered(rows, bpp=4):
    """Each row with the filter that gives the smallest sum of magnitudes."""
    out = bytearray()
    previous = bytes(len(rows[0]))
    for row in rows:
        candidates = []
        for kind in range(5):
            line = bytearray()
            for i, value in enumerate(row):
                left = row[i - bpp] if i >= bpp else 0
                up = previous[i]
                corner = previous[i - bpp] if i >= bpp else 0
                predictor = (0, left, up, (left + up) // 2, paeth(left, up, corner))[kind]
                line.append((value - predictor) & 0xFF)
            cost = sum(v if v < 128 else 256 - v for v in line)
            candidates.append((cost, kind, line))
        _, kind, line = min(candidates)
        out.append(kind)
        out += line
        previous = row
    return bytes(out)


def write_png(path, rows, profile=None):
    height, width = len(rows), len(rows[0]) // 4
    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    if profile is not None:
        png += chunk(b'iCCP', b'Quillon sRGB-like\0\0' + zlib.compress(profile, 9))
    png += chunk(b'IDAT', zlib.compress(filtered(rows), 9))
    png += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


if __name__ == '__main__':
    write_png(os.path.join(HERE, 'avatar.png'), avatar(), icc_profile())
    write_png(os.path.join(HERE, 'icon.png'), icon())
