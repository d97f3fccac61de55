#!/usr/bin/env python3
"""Writes the seed inputs of the DDS fuzz target into fuzz/corpus/texture_dds/."""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus", "texture_dds")


def dds(height, width, fourcc, pixels, magic=b"DDS "):
    header = bytearray(128)
    header[0:4] = magic
    struct.pack_into("<I", header, 4, 124)
    struct.pack_into("<II", header, 12, height, width)
    header[84:88] = fourcc
    return bytes(header) + pixels


def put(name, data):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name), "wb") as f:
        f.write(data)


put("dxt1_4x4.dds", dds(4, 4, b"DXT1", bytes(range(8))))
put("dxt3_8x4.dds", dds(8, 4, b"DXT3", bytes(range(32))))
put("dxt1_one_pixel_byte.dds", dds(2048, 2048, b"DXT1", b"\x5a"))
put("dxt5.dds", dds(4, 4, b"DXT5", bytes(16)))
put("not_power_of_two.dds", dds(3, 4, b"DXT1", bytes(8)))
put("too_wide.dds", dds(4, 4096, b"DXT3", bytes(16)))
put("header_only.dds", dds(4, 4, b"DXT1", b""))
put("no_magic.dds", dds(4, 4, b"DXT1", bytes(8), magic=b"PNG "))
