#!/usr/bin/env python3
"""Draws Vexo-Carbench's icon (a wheel: tyre, rim, five spokes, hub) as a
Windows .ico with 16x16, 32x32 and 48x48 images of 32-bit colour."""
import math
import struct
import sys


def pixel(size, x, y):
    c = (size - 1) / 2.0
    dx, dy = (x - c) / (size / 2.0), (y - c) / (size / 2.0)
    r = math.hypot(dx, dy)
    angle = math.atan2(dy, dx)
    if r > 0.97:
        return (0, 0, 0, 0)
    if r > 0.72:
        return (34, 34, 40, 255)          # tyre
    if r > 0.62:
        return (196, 200, 210, 255)       # rim
    if r < 0.18:
        return (230, 120, 20, 255)        # hub
    spoke = (angle * 5 / (2 * math.pi)) % 1.0
    if spoke < 0.22 or spoke > 0.78:
        return (170, 176, 188, 255)       # spokes
    return (60, 64, 76, 255)


def image(size):
    rows = []
    for y in reversed(range(size)):       # bottom-up rows
        for x in range(size):
            r, g, b, a = pixel(size, x, y)
            rows.append(struct.pack("BBBB", b, g, r, a))
    xor = b"".join(rows)
    mask_row = ((size + 31) // 32) * 4
    and_mask = bytes(mask_row * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    return header + xor + and_mask


def main(path):
    sizes = [16, 32, 48]
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "carbench.ico")
