#!/usr/bin/env python3
"""Draws the 16x16 pin of the caption's topmost button into pin.bmp.

Magenta (255, 0, 255) is the transparent colour of title-button bitmaps.
Run again after changing the picture; the bitmap is kept in the repository.
"""
import os
import struct

W = H = 16
KEY = (255, 0, 255)
HEAD = (200, 40, 40)
SHINE = (250, 150, 150)
DARK = (120, 20, 20)
NEEDLE = (90, 90, 90)

# One character per pixel, top row first.
ROWS = [
    "................",
    "......####......",
    ".....#hhoo#.....",
    "....#hhoooo#....",
    "....#hooooo#....",
    "....#ooooood#...",
    ".....#ooood#....",
    "......#ood#.....",
    ".....######.....",
    "....#dooooo#....",
    ".....######.....",
    ".......nn.......",
    ".......nn.......",
    ".......nn.......",
    "........n.......",
    "................",
]
COLOURS = {".": KEY, "#": DARK, "h": SHINE, "o": HEAD, "d": DARK, "n": NEEDLE}


def write_bmp(path):
    assert len(ROWS) == H and all(len(r) == W for r in ROWS)
    row_bytes = W * 3  # 48, already a multiple of 4
    pixels = bytearray()
    for row in reversed(ROWS):  # bottom-up
        for ch in row:
            r, g, b = COLOURS[ch]
            pixels += bytes((b, g, r))
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)
    assert row_bytes % 4 == 0


if __name__ == "__main__":
    write_bmp(os.path.join(os.path.dirname(os.path.abspath(__file__)), "pin.bmp"))
