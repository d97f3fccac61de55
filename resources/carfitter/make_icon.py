#!/usr/bin/env python3
"""Draws Vexo-Carfitter's icon (a wheel with an install arrow) and writes
carfitter.ico with 48, 32 and 16 pixel images, 32-bit BGRA. Standard library only."""
import math
import struct
import sys
from pathlib import Path

SUPERSAMPLE = 4


def shade(x, y, size):
    """Colour (r, g, b, a) of the point (x, y) of an icon of side `size`, in 0..1 units."""
    u, v = x / size, y / size
    # Rounded dark plate.
    r = 0.18
    dx = max(abs(u - 0.5) - (0.5 - r), 0.0)
    dy = max(abs(v - 0.5) - (0.5 - r), 0.0)
    if math.hypot(dx, dy) > r - 0.02:
        return None
    colour = (0.16 + 0.10 * (1 - v), 0.18 + 0.10 * (1 - v), 0.24 + 0.12 * (1 - v))
    # Wheel: tyre ring, rim, five spokes, hub.
    cx, cy = 0.44, 0.44
    d = math.hypot(u - cx, v - cy)
    a = math.atan2(v - cy, u - cx)
    if d < 0.36:
        colour = (0.08, 0.08, 0.09)
        if d < 0.25:
            colour = (0.78, 0.80, 0.84)
            if d < 0.21:
                spoke = abs(((a / (2 * math.pi / 5)) % 1.0) - 0.5) * 2  # 1 on a spoke's axis
                width = 0.05 / max(d, 0.01)
                colour = (0.78, 0.80, 0.84) if spoke > 1 - width * 0.9 else (0.22, 0.24, 0.28)
            if d < 0.06:
                colour = (0.93, 0.55, 0.12)
    # Green install arrow in the lower right corner.
    ax, ay = 0.74, 0.70
    shaft = abs(u - ax) < 0.07 and ay - 0.22 < v < ay + 0.04
    head = v >= ay and v < ay + 0.20 and abs(u - ax) < (ay + 0.20 - v) * 0.95
    if shaft or head:
        edge = abs(u - ax) > 0.055 and shaft and not head
        colour = (0.05, 0.35, 0.10) if edge else (0.20, 0.78, 0.30)
    return colour + (1.0,)


def render(size):
    rows = []
    n = SUPERSAMPLE
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    c = shade(x + (sx + 0.5) / n, y + (sy + 0.5) / n, size)
                    if c:
                        for i in range(3):
                            acc[i] += c[i] * c[3]
                        acc[3] += c[3]
            alpha = acc[3] / (n * n)
            if acc[3] > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0.0, 0.0, 0.0]
            row.append(tuple(int(round(min(max(c, 0.0), 1.0) * 255)) for c in rgb + [alpha]))
        rows.append(row)
    return rows


def dib(size):
    """BITMAPINFOHEADER + bottom-up BGRA pixels + AND mask, as an icon image."""
    pixels = render(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    body = bytearray()
    for row in reversed(pixels):
        for r, g, b, a in row:
            body += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(body) + bytes(mask)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("carfitter.ico")
    sizes = (48, 32, 16)
    images = [dib(s) for s in sizes]
    data = bytearray(struct.pack("<HHH", 0, 1, len(sizes)))
    offset = 6 + 16 * len(sizes)
    for s, img in zip(sizes, images):
        data += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    for img in images:
        data += img
    out.write_bytes(bytes(data))


if __name__ == "__main__":
    main()
