#!/usr/bin/env python3
"""Draws the zoom buttons' strip of the chart panes into zoom.bmp.

Four 16x16 cells: 0 a plain magnifier, 1 zoom out, 2 zoom in, 3 reset.
Light grey (192, 192, 192) is the transparent colour of the strip.
Run again after changing the pictures; the bitmap is kept in the repository.
"""
import os
import struct

CELL = 16
KEY = (192, 192, 192)
RIM = (40, 60, 110)
GLASS = (220, 235, 255)
MARK = (200, 30, 30)
HANDLE = (90, 70, 40)

LENS = [
    "................",
    "....#####.......",
    "...#ooooo#......",
    "..#ooooooo#.....",
    ".#ooooooooo#....",
    ".#ooooooooo#....",
    ".#ooooooooo#....",
    ".#ooooooooo#....",
    ".#ooooooooo#....",
    "..#ooooooo#.....",
    "...#ooooo##.....",
    "....#####.hh....",
    "...........hh...",
    "............hh..",
    ".............hh.",
    "................",
]
# Marks drawn over the lens: (row, first column, last column) of red pixels.
MINUS = [(6, 3, 9), (7, 3, 9)]
PLUS = MINUS + [(r, 5, 7) for r in range(3, 11)]
RESET_ROWS = [
    "................",
    "................",
    "....########....",
    "...#........#...",
    "..#..........#..",
    "..#...........",
    "..#.............",
    "..#.......#####.",
    "..#........###..",
    "..#.........#...",
    "...#............",
    "....########....",
    "................",
    "................",
    "................",
    "................",
]
COLOURS = {".": KEY, "#": RIM, "o": GLASS, "h": HANDLE}


def lens_cell(marks):
    cell = [[COLOURS[ch] for ch in row] for row in LENS]
    for r, c0, c1 in marks:
        for c in range(c0, c1 + 1):
            cell[r][c] = MARK
    return cell


def reset_cell():
    rows = [row.ljust(CELL, ".") for row in RESET_ROWS]
    return [[MARK if ch == "#" else KEY for ch in row] for row in rows]


def write_bmp(path, cells):
    width = CELL * len(cells)
    row_bytes = width * 3
    assert row_bytes % 4 == 0
    pixels = bytearray()
    for y in reversed(range(CELL)):  # bottom-up
        for cell in cells:
            for r, g, b in cell[y]:
                pixels += bytes((b, g, r))
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, CELL, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


if __name__ == "__main__":
    cells = [lens_cell([]), lens_cell(MINUS), lens_cell(PLUS), reset_cell()]
    write_bmp(os.path.join(os.path.dirname(os.path.abspath(__file__)), "zoom.bmp"), cells)
