#!/usr/bin/env python3
"""Writes meshwright's sample model, sample.obj: a box body, one hexagonal wheel
and a head light mount point. Every coordinate lies on a 1/256 grid, so its
decimal text is exact and the z3d twin (sample.z3d, which the test program
make_sample_z3d writes from this file with the project's z3d writer) holds the
very same floats."""
import math
import os
import sys

GRID = 256.0


def snap(x):
    return round(x * GRID) / GRID


def text(x):
    s = repr(float(x))
    return s[:-2] if s.endswith(".0") else s


def quad(corners, normal, material, uvs=((0.0, 0.25), (1.0, 0.25), (1.0, 1.0), (0.0, 1.0))):
    """Two triangles a-b-c and a-c-d, each corner (position, uv, normal)."""
    a, b, c, d = [(tuple(map(snap, p)), tuple(map(snap, uv)), tuple(map(snap, normal))) for p, uv in zip(corners, uvs)]
    return [(material, (a, b, c)), (material, (a, c, d))]


def box(x0, x1, y0, y1, z0, z1):
    faces = []
    faces += quad([(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)], (0, 1, 0), "Paint")
    faces += quad([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1), "Glass")
    faces += quad([(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], (-1, 0, 0), "Paint")
    faces += quad([(x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1)], (1, 0, 0), "Paint")
    faces += quad([(x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0)], (0, 0, -1), "Glass")
    faces += quad([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0), "Paint")
    return faces


def wheel(cx, cy, cz, radius, width):
    ring = [(cy + radius * math.cos(k * math.pi / 3), cz + radius * math.sin(k * math.pi / 3))
            for k in range(6)]
    xl, xr = cx - width / 2, cx + width / 2
    faces = []
    for k in range(6):
        (y0, z0), (y1, z1) = ring[k], ring[(k + 1) % 6]
        mid = (k + 0.5) * math.pi / 3
        faces += quad([(xl, y0, z0), (xl, y1, z1), (xr, y1, z1), (xr, y0, z0)],
                      (0, math.cos(mid), math.sin(mid)), "Rubber",
                      ((k / 6, 0.0), ((k + 1) / 6, 0.0), ((k + 1) / 6, 0.5), (k / 6, 0.5)))
    for x, nx in ((xl, -1), (xr, 1)):
        uv = [(0.5 + 0.5 * math.cos(k * math.pi / 3), 0.5 + 0.5 * math.sin(k * math.pi / 3))
              for k in range(6)]
        for k in range(1, 5):
            order = (0, k, k + 1) if nx > 0 else (0, k + 1, k)
            tri = tuple(((snap(x), snap(ring[i][0]), snap(ring[i][1])),
                         (snap(uv[i][0]), snap(uv[i][1])), (snap(nx), 0.0, 0.0)) for i in order)
            faces.append(("Chrome", tri))
    return faces


def model():
    light = quad([(0.5, 0.5, 2.1), (0.8, 0.5, 2.1), (0.8, 0.65, 2.1), (0.5, 0.65, 2.1)],
                 (0, 0, 1), "Glass")
    return [("body", box(-0.9, 0.9, 0.2, 0.9, -2.1, 2.1)),
            ("wheel_fl", wheel(-1.05, 0.35, 1.3, 0.35, 0.25)),
            ("_LIGHT01", light)]


def write_obj(path, objects):
    positions, coords, normals = {}, {}, {}

    def number(table, value):
        return table.setdefault(value, len(table) + 1)

    faces = []
    for name, tris in objects:
        body = []
        for material, tri in tris:
            body.append((material, [(number(positions, p), number(coords, uv), number(normals, n))
                                    for p, uv, n in tri]))
        faces.append((name, body))
    lines = ["# meshwright sample car, written by make_sample.py"]
    lines += ["v " + " ".join(map(text, p)) for p in positions]
    lines += ["vt " + " ".join(map(text, uv)) for uv in coords]
    lines += ["vn " + " ".join(map(text, n)) for n in normals]
    for name, body in faces:
        lines.append("g " + name)
        current = None
        for material, corners in body:
            if material != current:
                lines.append("usemtl " + material)
                current = material
            lines.append("f " + " ".join("%d/%d/%d" % c for c in corners))
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main(folder):
    objects = model()
    write_obj(os.path.join(folder, "sample.obj"), objects)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__)))
