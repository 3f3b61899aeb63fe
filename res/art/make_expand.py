#!/usr/bin/env python3
"""Draws the expand glyph of the group bar as a 16 x 16 icon, expand.ico.

A dark double chevron pointing right, in the left part of the square, on a
transparent ground (32-bit colour with alpha and an AND mask). The bar
draws it at the left edge of its expand item, so the glyph stays small and
left aligned. Run it from this folder.
"""
import struct

SIZE = 16
INK = (64, 64, 64)  # r, g, b


def glyph():
    img = [[0] * SIZE for _ in range(SIZE)]
    # Two chevrons of two-pixel strokes, tips at x 6 and x 10, middle row 7/8.
    for left in (3, 7):
        for i in range(4):
            for y in (4 + i, 11 - i):
                for x in (left + i, left + i + 1):
                    img[y][x] = 1
    return img


def write_icon(path, pixels):
    xor = b""
    for row in reversed(pixels):  # bottom-up
        for p in row:
            r, g, b = INK
            xor += struct.pack("<BBBB", b, g, r, 255) if p else b"\0\0\0\0"
    mask = b""
    for row in reversed(pixels):
        value = 0
        for p in row:
            value = (value << 1) | (0 if p else 1)
        mask += struct.pack(">H", value) + b"\0\0"  # rows padded to 32 bits
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


if __name__ == "__main__":
    write_icon("expand.ico", glyph())
