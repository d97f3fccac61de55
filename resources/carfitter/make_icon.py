#!/usr/bin/env python3
"""Draws Vexo-Carfitter's icon (a wheel with an install arrow) and writes
carfitter.ico with 48, 32 and 16 pixel images, 32-bit BGRA. Standard library only."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from icon_file import supersample, write_icon  # noqa: E402

SUPERSAMPLE = 4


def shade(u, v):
    """Colour (r, g, b, a) of the point (u, v) of the icon, in 0..1 units."""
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


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else Path(__file__).with_name("carfitter.ico")
    write_icon(out, [supersample(shade, s, SUPERSAMPLE, full=1.0) for s in (48, 32, 16)])
