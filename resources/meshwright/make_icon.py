#!/usr/bin/env python3
"""Draws meshwright's icon (a wireframe of welded triangles on a dark tile) and
writes it as a Windows .ico with 16, 32 and 48 pixel images (32-bit BGRA)."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from icon_file import supersample, write_icon  # noqa: E402

SUPERSAMPLE = 4
TILE = (58, 62, 70)
EDGE = (255, 160, 40)
FACE = (90, 150, 210)

# A small triangulated hull in unit coordinates: points and triangles.
POINTS = [(0.50, 0.12), (0.86, 0.34), (0.86, 0.70), (0.50, 0.90),
          (0.14, 0.70), (0.14, 0.34), (0.50, 0.50)]
TRIANGLES = [(0, 1, 6), (1, 2, 6), (2, 3, 6), (3, 4, 6), (4, 5, 6), (5, 0, 6)]


def inside_triangle(p, a, b, c):
    def cross(o, u, v):
        return (u[0] - o[0]) * (v[1] - o[1]) - (u[1] - o[1]) * (v[0] - o[0])
    d1, d2, d3 = cross(a, b, p), cross(b, c, p), cross(c, a, p)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def segment_distance(p, a, b):
    ax, ay = b[0] - a[0], b[1] - a[1]
    t = ((p[0] - a[0]) * ax + (p[1] - a[1]) * ay) / (ax * ax + ay * ay)
    t = max(0.0, min(1.0, t))
    return math.hypot(p[0] - a[0] - t * ax, p[1] - a[1] - t * ay)


def sample(x, y, size):
    """Colour and alpha of one point of the icon, coordinates in 0..1."""
    margin, radius = 0.04, 0.18
    qx = min(max(x, margin + radius), 1 - margin - radius)
    qy = min(max(y, margin + radius), 1 - margin - radius)
    if math.hypot(x - qx, y - qy) > radius:
        return (0, 0, 0, 0)
    width = max(0.035, 1.3 / size)
    edges = {tuple(sorted((t[i], t[(i + 1) % 3]))) for t in TRIANGLES for i in range(3)}
    if any(segment_distance((x, y), POINTS[a], POINTS[b]) < width / 2 for a, b in edges):
        return EDGE + (255,)
    for n, (a, b, c) in enumerate(TRIANGLES):
        if inside_triangle((x, y), POINTS[a], POINTS[b], POINTS[c]):
            shade = 0.75 + 0.25 * math.cos(n * math.pi / 3)
            return tuple(int(v * shade) for v in FACE) + (255,)
    return TILE + (255,)


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else Path(__file__).with_name("meshwright.ico")
    write_icon(out, [supersample(lambda u, v: sample(u, v, s), s, SUPERSAMPLE)
                     for s in (16, 32, 48)])
