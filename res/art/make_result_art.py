#!/usr/bin/env python3
"""Draws the pictures of the result view into this folder.

result_toolbar.bmp: the four 16 x 16 toolbar images (send, check all, uncheck
all, charts) side by side on the toolbar's mask colour RGB(192, 192, 192).
result_checks.bmp: the two 16 x 16 check boxes of the result table
(unchecked, checked) on the same mask colour.
result_split.cur: the drag cursor of the result dialog's splitter bar, a
vertical double arrow across a bar.
Run again after changing a picture; the files are kept in the repository.
"""
import os
import struct

from make_cursors import CENTRE, SIZE, blank, outlined, vertical_double_arrow, write_cursor

MASK = (192, 192, 192)
COLOURS = {
    ".": MASK,
    "#": (40, 40, 40),      # outline
    "w": (255, 255, 255),   # box face
    "g": (0, 140, 0),       # tick
    "b": (30, 90, 200),     # arrow
    "r": (200, 40, 40),     # candle up
    "k": (0, 120, 60),      # candle down
    "x": (160, 0, 0),       # cross
}

BOX = [
    "................",
    "................",
    "..############..",
    "..#wwwwwwwwww#..",
    "..#wwwwwwwwww#..",
    "..#wwwwwwwwww#..",
    "..#wwwwwwwwww#..",
    "..#wwwwwwwwww#..",
    "..#wwwwwwwwww#..",
    "..#wwwwwwwwww#..",
    "..#wwwwwwwwww#..",
    "..#wwwwwwwwww#..",
    "..#wwwwwwwwww#..",
    "..############..",
    "................",
    "................",
]
TICK = [(5, 8), (6, 9), (7, 10), (8, 9), (9, 8), (10, 7), (11, 6), (12, 5),
        (5, 7), (6, 8), (7, 9), (8, 8), (9, 7), (10, 6), (11, 5), (12, 4)]


def with_marks(rows, marks, ch):
    rows = [list(r) for r in rows]
    for x, y in marks:
        rows[y][x] = ch
    return ["".join(r) for r in rows]


CHECKED = with_marks(BOX, TICK, "g")
UNCHECKED = BOX
CROSS = [(5 + i, 5 + i) for i in range(7)] + [(11 - i, 5 + i) for i in range(7)]
UNCHECK_ALL = with_marks(BOX, CROSS, "x")

SEND = [
    "................",
    "................",
    "........b.......",
    "........bb......",
    "........bbb.....",
    "..bbbbbbbbbb....",
    "..bbbbbbbbbbb...",
    "..bbbbbbbbbbbb..",
    "..bbbbbbbbbbb...",
    "..bbbbbbbbbb....",
    "........bbb.....",
    "........bb......",
    "........b.......",
    "................",
    "................",
    "................",
]
CHARTS = [
    "................",
    "...r............",
    "...r.......k....",
    "..rrr......k....",
    "..rrr.....kkk...",
    "..rrr.....kkk...",
    "..rrr..r..kkk...",
    "...r..rrr.kkk...",
    "......rrr..k....",
    "......rrr..k....",
    ".......r........",
    ".......r........",
    "..############..",
    "................",
    "................",
    "................",
]


def write_bmp(path, images):
    height = 16
    width = 16 * len(images)
    pixels = bytearray()
    for y in reversed(range(height)):  # bottom-up
        row = bytearray()
        for image in images:
            assert len(image) == height and all(len(r) == 16 for r in image)
            for ch in image[y]:
                r, g, b = COLOURS[ch]
                row += bytes((b, g, r))
        row += bytes((4 - len(row) % 4) % 4)
        pixels += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def split_cursor():
    img = blank()
    vertical_double_arrow(img, reach=10)
    for x in range(CENTRE - 8, CENTRE + 9):
        img[CENTRE - 1][x] = 1
        img[CENTRE + 1][x] = 1
    return img


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_bmp(os.path.join(here, "result_toolbar.bmp"), [SEND, CHECKED, UNCHECK_ALL, CHARTS])
    write_bmp(os.path.join(here, "result_checks.bmp"), [UNCHECKED, CHECKED])
    write_cursor(os.path.join(here, "result_split.cur"), outlined(split_cursor()))
