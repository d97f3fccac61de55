#!/usr/bin/env python3
"""Writes texwright.ico: a checkered texture tile with a bright corner, 16 and 32 pixels."""
import struct
import sys


def pixel(x, y, size):
    cell = max(size // 4, 1)
    dark = ((x // cell) + (y // cell)) % 2 == 0
    r, g, b = (40, 90, 160) if dark else (230, 170, 40)
    if x + y < size // 2:
        r, g, b = 250, 250, 250
    if x in (0, size - 1) or y in (0, size - 1):
        r, g, b = 20, 20, 20
    return bytes((b, g, r, 255))


def image(size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b"".join(b"".join(pixel(x, y, size) for x in range(size))
                    for y in reversed(range(size)))
    mask_row = (size + 31) // 32 * 4
    return header + rows + bytes(mask_row * size)


def main(path):
    sizes = (16, 32)
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "texwright.ico")
