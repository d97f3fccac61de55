#!/usr/bin/env python3
"""Writes texwright.ico: a checkered texture tile with a bright corner, 16 and 32 pixels."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from icon_file import write_icon  # noqa: E402


def pixel(x, y, size):
    cell = max(size // 4, 1)
    dark = ((x // cell) + (y // cell)) % 2 == 0
    r, g, b = (40, 90, 160) if dark else (230, 170, 40)
    if x + y < size // 2:
        r, g, b = 250, 250, 250
    if x in (0, size - 1) or y in (0, size - 1):
        r, g, b = 20, 20, 20
    return (r, g, b, 255)


def picture(size):
    return [[pixel(x, y, size) for x in range(size)] for y in range(size)]


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else Path(__file__).with_name("texwright.ico")
    write_icon(out, [picture(s) for s in (16, 32)])
