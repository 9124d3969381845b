#!/usr/bin/python3
"""Draws the page's icons at build time: a ball on the pitch's green, as PNG files of the sizes the
web app manifest names, in plain Python (zlib for the PNG), so no picture is kept in the sources.

Usage: make_icons.py OUT_DIR SIZE...
"""

import math
import os
import struct
import sys
import zlib

GRASS = (46, 125, 50)
STRIPE = (56, 142, 60)
WHITE = (245, 245, 245)
BLACK = (33, 33, 33)


def pixel(x, y, size):
    """The colour at the centre of pixel (x, y) of an icon `size` pixels square."""
    u, v = (x + 0.5) / size, (y + 0.5) / size
    colour = STRIPE if int(v * 6) % 2 else GRASS
    dx, dy = u - 0.5, v - 0.5
    r = math.hypot(dx, dy)
    ball = 0.3
    if r < ball:
        colour = WHITE
        # A pentagon in the middle and five patches around it, as on a real ball.
        angle = math.atan2(dy, dx)
        if r < ball * 0.32:
            colour = BLACK
        elif r > ball * 0.62:
            patch = (angle + math.pi / 2) % (2 * math.pi / 5)
            if abs(patch - math.pi / 5) < 0.28:
                colour = BLACK
    if ball <= r < ball + 0.02:
        colour = BLACK
    return colour


def png(size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)  # no filter
        for x in range(size):
            rows.extend(pixel(x, y, size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for size in map(int, sys.argv[2:]):
        with open(os.path.join(out, "icon-%d.png" % size), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
