#!/usr/bin/env python3
"""Compares the pixels (RGB) of two 8-bit PNG files; prints the first
difference and exits 1 when they differ. Alpha, if any, is ignored.

    png_same.py A.png B.png [SHAPE-COLOUR...]

With the colours of the shapes given (RRGGBB), only shapes are compared:
pixels within NEAR of one of any other colour in either picture (text,
which each painter draws its own way) are left out, and at least three
quarters of the picture must be left to compare."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 0xFF
            elif f == 2:
                line[i] = (line[i] + b) & 0xFF
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + pred) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


NEAR = 4


# Whether each pixel is compared: all of them, or with shape colours given,
# those not near a pixel of another colour.
def compared(a, b, shapes):
    width, height = a[0], a[1]
    if not shapes:
        return [[True] * width for _ in range(height)]
    keep = [[True] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            if a[2][y][x] in shapes and b[2][y][x] in shapes:
                continue
            for yy in range(max(0, y - NEAR), min(height, y + NEAR + 1)):
                row = keep[yy]
                for xx in range(max(0, x - NEAR), min(width, x + NEAR + 1)):
                    row[xx] = False
    return keep


def main():
    a, b = read_png(sys.argv[1]), read_png(sys.argv[2])
    shapes = {tuple(bytes.fromhex(c)) for c in sys.argv[3:]}
    if a[:2] != b[:2]:
        print(f"sizes differ: {a[0]}x{a[1]} and {b[0]}x{b[1]}")
        return 1
    keep = compared(a, b, shapes)
    left = sum(row.count(True) for row in keep)
    if left < a[0] * a[1] * 3 // 4:
        print(f"only {left} of {a[0] * a[1]} pixels are shapes alone")
        return 1
    differ = [(x, y) for y in range(a[1]) for x in range(a[0]) if keep[y][x] and a[2][y][x] != b[2][y][x]]
    if differ:
        x, y = differ[0]
        print(f"first difference at ({x}, {y}): {a[2][y][x]} and {b[2][y][x]}; {len(differ)} pixels differ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
