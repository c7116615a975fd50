#!/usr/bin/env python3
"""Draws the program icon and writes it as a 16-colour .ico with two images,
32x32 and 16x16: a small graph on a white tile, with the spanning tree grown
so far in red and one vertex still outside it. With --png, also each image as
a PNG of its own (the desktop's icon theme sizes). With --web, the page's
icons: the 32x32 image enlarged pixel for pixel to 192 and 512, and a
maskable 512 whose picture stays inside the safe circle of any mask.

Run by hand when the picture changes; the build uses the committed files.

    sarv/res/make-icon.py [sarv/res/Sarv.ico] [--png sarv/res] [--web sarv/web/icons] [--preview preview.png]
"""
import argparse
import struct
import zlib

# The standard 16-colour palette, as (r, g, b).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, GREY, SILVER, RED, WHITE = 0, 8, 7, 9, 15
CLEAR = None  # transparent

# Vertex positions per image size; the tree holds A, E, D and C, vertex B is
# still outside it.
VERTICES = {
    32: {"A": (16, 4), "E": (4, 13), "B": (27, 13), "D": (9, 26), "C": (22, 26)},
    16: {"A": (8, 2), "E": (2, 6), "B": (13, 6), "D": (4, 13), "C": (11, 13)},
}
TREE_EDGES = [("A", "E"), ("E", "D"), ("D", "C")]
OTHER_EDGES = {32: [("A", "B"), ("B", "C"), ("A", "C")], 16: [("A", "B"), ("B", "C")]}
IN_TREE = {"A", "E", "D", "C"}


def line(img, p, q, colour):
    """Bresenham line, both ends included."""
    (x0, y0), (x1, y1) = p, q
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        img[y0][x0] = colour
        if (x0, y0) == (x1, y1):
            return
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def disc(img, centre, radius, fill, rim):
    cx, cy = centre
    size = len(img)
    r = int(radius) + 1
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            if not (0 <= x < size and 0 <= y < size):
                continue
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 <= radius * radius:
                inner = radius - 1.0
                img[y][x] = fill if d2 <= inner * inner else rim


def draw(size):
    img = [[WHITE] * size for _ in range(size)]
    # Tile border with cut corners.
    for i in range(size):
        img[0][i] = img[size - 1][i] = img[i][0] = img[i][size - 1] = GREY
    for x, y in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
        img[y][x] = CLEAR
    v = VERTICES[size]
    for a, b in OTHER_EDGES[size]:
        line(img, v[a], v[b], GREY)
    for a, b in TREE_EDGES:
        line(img, v[a], v[b], RED)
    for name, centre in v.items():
        rim = RED if name in IN_TREE else GREY
        if size >= 32:
            disc(img, centre, 3.0, SILVER, rim)
        else:
            cx, cy = centre
            for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
                img[cy + dy][cx + dx] = rim
            img[cy][cx] = SILVER
    return img


def dib(img):
    """BITMAPINFOHEADER, palette, 4-bit colour rows and the 1-bit mask, both bottom-up."""
    size = len(img)
    xor_stride = (size * 4 + 31) // 32 * 4
    and_stride = (size + 31) // 32 * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(img):
        bits = bytearray(xor_stride)
        m = bytearray(and_stride)
        for x, c in enumerate(row):
            index = BLACK if c is CLEAR else c
            bits[x // 2] |= index << (4 if x % 2 == 0 else 0)
            if c is CLEAR:
                m[x // 8] |= 0x80 >> (x % 8)
        xor += bits
        mask += m
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + bytes(xor) + bytes(mask)


def ico(images):
    blobs = [dib(img) for img in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for img, blob in zip(images, blobs):
        size = len(img)
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
    return out + b"".join(blobs)


def write_png(path, width, height, colour_type, rows):
    """rows: the bytes of each row, without the filter byte."""
    raw = b"".join(b"\0" + row for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def icon_png(img, path):
    """One image at its own size, RGBA, transparent where the .ico's mask is."""
    rows = [bytes(v for c in row for v in ((0, 0, 0, 0) if c is CLEAR else PALETTE[c] + (255,)))
            for row in img]
    write_png(path, len(img), len(img), 6, rows)


def scaled_png(img, size, scale, path, background=None):
    """img enlarged scale times, pixel for pixel, centred on a size x size
    square of background (transparent when None)."""
    side = len(img) * scale
    off = (size - side) // 2
    empty = (0, 0, 0, 0) if background is None else background + (255,)
    rows = [[empty] * size for _ in range(size)]
    for y in range(side):
        for x in range(side):
            c = img[y // scale][x // scale]
            if c is not CLEAR:
                rows[off + y][off + x] = PALETTE[c] + (255,)
    write_png(path, size, size, 6, [bytes(v for px in row for v in px) for row in rows])


def png(images, scale, path):
    """An enlarged preview of the images side by side, transparent shown as a checkerboard."""
    width = sum(len(i) for i in images) * scale + scale * (len(images) + 1)
    height = max(len(i) for i in images) * scale + 2 * scale
    rows = [[(0xE0, 0xE8, 0xF0)] * width for _ in range(height)]
    x0 = scale
    for img in images:
        for y, row in enumerate(img):
            for x, c in enumerate(row):
                for yy in range(scale):
                    for xx in range(scale):
                        if c is CLEAR:
                            rgb = (0xCC, 0xCC, 0xCC) if (xx // 4 + yy // 4) % 2 else (0xFF, 0xFF, 0xFF)
                        else:
                            rgb = PALETTE[c]
                        rows[scale + y * scale + yy][x0 + x * scale + xx] = rgb
        x0 += len(img) * scale + scale
    write_png(path, width, height, 2, [bytes(v for px in row for v in px) for row in rows])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", nargs="?", default="sarv/res/Sarv.ico")
    parser.add_argument("--png", metavar="DIR", help="also write DIR/sarv-32.png and DIR/sarv-16.png")
    parser.add_argument("--web", metavar="DIR",
                        help="also write DIR/sarv-192.png, DIR/sarv-512.png and DIR/sarv-maskable-512.png")
    parser.add_argument("--preview", help="also write an enlarged PNG of both images")
    args = parser.parse_args()
    images = [draw(32), draw(16)]
    with open(args.output, "wb") as f:
        f.write(ico(images))
    if args.png:
        for img in images:
            icon_png(img, "%s/sarv-%d.png" % (args.png, len(img)))
    if args.web:
        big = images[0]
        scaled_png(big, 192, 6, "%s/sarv-192.png" % args.web)
        scaled_png(big, 512, 16, "%s/sarv-512.png" % args.web)
        # A mask may keep only the circle of 80% of the side: the 256-pixel
        # tile's corners lie 181 pixels from the centre, inside its 205.
        scaled_png(big, 512, 8, "%s/sarv-maskable-512.png" % args.web, background=PALETTE[WHITE])
    if args.preview:
        png(images, 8, args.preview)


if __name__ == "__main__":
    main()
