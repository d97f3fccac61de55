#!/usr/bin/env python3
"""Draws Vexo-Carbench's icon (a wheel: tyre, rim, five spokes, hub) as a
Windows .ico with 16x16, 32x32 and 48x48 images of 32-bit colour."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from icon_file import write_icon  # noqa: E402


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


def picture(size):
    return [[pixel(size, x, y) for x in range(size)] for y in range(size)]


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else Path(__file__).with_name("carbench.ico")
    # The first icon of the tree: an empty AND mask and recorded image sizes.
    write_icon(out, [picture(s) for s in (16, 32, 48)], mask_from_alpha=False,
               record_image_size=True)
