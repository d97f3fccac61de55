"""The tools' icon writer: a Windows .ico of 32-bit BGRA images, each given as
rows of (r, g, b, a) bytes from the top, and the supersampling that smooths a
picture drawn as a function. Each resources/<tool>/make_icon.py keeps only its
picture. Standard library only."""
import struct


def supersample(sample, size, n=4, full=255):
    """Rows of (r, g, b, a) bytes of an image of side `size`: the mean of n x n
    points of `sample(u, v)` per pixel, u and v in 0..1 from the top left.
    `sample` gives (r, g, b, a) in 0..`full`, or None where nothing is drawn;
    colours are weighted by their alpha."""
    scale = 255 / full
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    c = sample((x + (sx + 0.5) / n) / size, (y + (sy + 0.5) / n) / size)
                    if c:
                        for i in range(3):
                            acc[i] += c[i] * c[3]
                        acc[3] += c[3]
            rgb = [acc[i] / acc[3] for i in range(3)] if acc[3] else [0.0, 0.0, 0.0]
            row.append(tuple(int(round(min(max(c, 0.0), full) * scale))
                             for c in rgb + [acc[3] / (n * n)]))
        rows.append(row)
    return rows


def icon_image(pixels, mask_from_alpha=True, record_image_size=False):
    """BITMAPINFOHEADER, bottom-up BGRA pixels and the AND mask of one image.
    The mask marks fully transparent pixels unless `mask_from_alpha` is off;
    the header's image size field stays 0 unless `record_image_size` is on."""
    size = len(pixels)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(mask_stride)
        if mask_from_alpha:
            for x, (_, _, _, a) in enumerate(row):
                if a == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    image_size = len(colour) + len(mask) if record_image_size else 0
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, image_size, 0, 0, 0, 0)
    return header + colour + bytes(mask)


def write_icon(path, pictures, **image_options):
    """Writes the pictures (square pixel rows, in directory order) as one .ico."""
    images = [(len(p), icon_image(p, **image_options)) for p in pictures]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    with open(path, "wb") as f:
        f.write(out)
