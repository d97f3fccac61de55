#!/usr/bin/env python3
"""Writes the seed inputs of the geometry fuzz targets into fuzz/corpus/."""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus")


def put(name, data):
    folder = os.path.join(ROOT, os.path.dirname(name))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(ROOT, name), "wb") as f:
        f.write(data)


def chunk(chunk_id, payload):
    return struct.pack("<II", chunk_id, len(payload)) + payload


def z3d_object(name, vertices, faces, width=1):
    data = b"".join(struct.pack("<6f", x, y, z, 0, 0, 1) for x, y, z in vertices)
    records = b""
    for i0, i1, i2, material in faces:
        fmt = {1: "<3B", 2: "<3H", 4: "<3I"}[width]
        records += struct.pack(fmt, i0, i1, i2) + struct.pack("<II", 0x1800, material)
        records += struct.pack("<6f", 0, 1, 0, 0, 0, 1)
    description = struct.pack("<I", len(vertices)) + bytes(24)
    face_description = struct.pack("<I", len(faces)) + bytes(24) + struct.pack("<I", 0) + bytes(52)
    return chunk(0x110, chunk(0x102, name + b"\0") + chunk(0x121, description) + chunk(0x122, data)
                 + chunk(0x131, face_description) + chunk(0x132, records))


def main():
    put("geometry_obj/cube_part.obj",
        b"# seed\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 -0\nvt 0 0\nvt 1 1\nvn 0 0 1\n"
        b"g body\nusemtl Paint\nf 1/1/1 2/2/1 3/1/1\nf 3/1/1 2/2/1 4/2/1\n"
        b"usemtl Chrome\nf 1/1/1 2/1/1 4/1/1\ng _LAMP01\nf 1/1/1 2/1/1 3/1/1\r\n")
    put("geometry_obj/odd_lines.obj",
        b"g\n# x\nv 1e3 -2.5e-3 .5 7\nvt 0.5 0.25 9\nvn 0 1 0\n o x\nvp 1\n"
        b"f 1/1/1 1/1/1 1/1/1 1/1/1\nusemtl\n  M\nf 0/1/1 1/1/1 1/1/1\n")
    put("geometry_config/matlist.txt", b"# m\nMETAL 0x1A 0X1B\n  #note 1 2\nGLASS 0x5 0x6\r\n")
    put("geometry_config/mp.txt", b"0x0EE87EC4 MIRROR\n0x1234 LAMP\nLAMPID LAMP\n")
    put("geometry_config/mpoints.txt", b"_LAMP01 0 -45.5 1e2 body\n_MIRROR01 1 2 3 BODY\n")
    put("geometry_config/link.txt", b"NEWBODY BODY 1\nCOPY2 NEWBODY 0\n")
    # Rows whose new name hashes like their source double the parts once per
    # row: twenty pass the compiler's bound on parts, six the target's own.
    put("geometry_config/link_doubling.txt", b"BODY BODY 1\n" * 20)
    put("geometry_config/link_doubling_other_case.txt", b"body BODY 0\n" * 6)
    names = chunk(0x161, chunk(0x102, b"Paint\0") + chunk(0x102, b"Chrome\0"))
    header = struct.pack("<III", 0x4D44335A, 0, 0)
    info = chunk(0x101, struct.pack("<I", 1) + bytes(24))
    body = z3d_object(b"body", [(0, 0, 0), (1, 0, 0), (0, 1, 0), (1, 1, 0)], [(0, 1, 2, 0), (2, 1, 3, 1)])
    lamp = z3d_object(b"_LAMP01", [(0, 0, 0), (1, 0, 0), (0, 1, 0)], [(0, 1, 2, 0)], 1)
    put("geometry_z3d/two_objects.z3d", header + info + names + body + lamp)
    put("geometry_z3d/wide_indices.z3d",
        header + names + z3d_object(b"w", [(i, 0, 0) for i in range(257)], [(0, 256, 1, 0)], 2))


if __name__ == "__main__":
    main()
