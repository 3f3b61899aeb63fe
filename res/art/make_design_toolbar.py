#!/usr/bin/env python3
"""Draws the five 16x15 buttons of the design editor's toolbar into
design_toolbar.bmp, in the order of the toolbar resource: add a rising bar,
add a falling bar, add a flat bar, delete the selected bar, clear the design.

Light grey (192, 192, 192) is the toolbar's transparent colour. Run again
after changing a picture; the bitmap is kept in the repository.
"""
import os
import struct

W, H = 16, 15
KEY = (192, 192, 192)

# One character per pixel, top row first.
RISE = [
    "................",
    ".......k........",
    ".......k........",
    ".....rrrrr......",
    ".....rrrrr......",
    ".....rrrrr......",
    ".....rrrrr......",
    ".....rrrrr......",
    ".....rrrrr......",
    ".....rrrrr......",
    ".....rrrrr......",
    ".......k........",
    ".......k........",
    ".......k........",
    "................",
]
FALL = [
    "................",
    ".......k........",
    ".......k........",
    ".......k........",
    ".....kkkkk......",
    ".....kkkkk......",
    ".....kkkkk......",
    ".....kkkkk......",
    ".....kkkkk......",
    ".....kkkkk......",
    ".....kkkkk......",
    ".......k........",
    ".......k........",
    "................",
    "................",
]
FLAT = [
    "................",
    ".......k........",
    ".......k........",
    ".......k........",
    ".......k........",
    ".......k........",
    ".......k........",
    "....kkkkkkk.....",
    ".......k........",
    ".......k........",
    ".......k........",
    ".......k........",
    ".......k........",
    "................",
    "................",
]
DELETE = [
    "................",
    "..x.........x...",
    "...x.......x....",
    "....x.....x.....",
    ".....x...x......",
    "......x.x.......",
    ".......x........",
    "......x.x.......",
    ".....x...x......",
    "....x.....x.....",
    "...x.......x....",
    "..x.........x...",
    "................",
    "................",
    "................",
]
CLEAR = [
    "................",
    "..........kk....",
    ".........kwwk...",
    "........kwwwwk..",
    ".......kwwwwk...",
    "......kpwwwk....",
    ".....kpppwk.....",
    "....kpppppk.....",
    "...kpppppk......",
    "...kppppk.......",
    "....kppk........",
    ".....kk.........",
    "................",
    "..kkkkkkkkkkk...",
    "................",
]
BUTTONS = [RISE, FALL, FLAT, DELETE, CLEAR]
# The adding tools carry a green plus in their top right corner.
ADDING = (RISE, FALL, FLAT)
PLUS_CENTRE = (13, 3)
COLOURS = {
    ".": KEY,
    "k": (0, 0, 0),
    "r": (255, 0, 0),
    "g": (0, 150, 0),
    "x": (200, 0, 0),
    "w": (255, 255, 255),
    "p": (230, 120, 160),
}


def with_plus(button):
    grid = [list(line) for line in button]
    cx, cy = PLUS_CENTRE
    for d in range(-2, 3):
        grid[cy][cx + d] = "g"
        grid[cy + d][cx] = "g"
    return ["".join(line) for line in grid]


def pixel_rows():
    buttons = [with_plus(b) if b in ADDING else b for b in BUTTONS]
    rows = []
    for y in range(H):
        row = []
        for button in buttons:
            row += [COLOURS[ch] for ch in button[y]]
        rows.append(row)
    return rows


def write_bmp(path):
    assert all(len(b) == H and all(len(line) == W for line in b) for b in BUTTONS)
    rows = pixel_rows()
    width = W * len(BUTTONS)
    pad = (4 - (width * 3) % 4) % 4
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        for r, g, b in row:
            pixels += bytes((b, g, r))
        pixels += bytes(pad)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, H, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


if __name__ == "__main__":
    write_bmp(os.path.join(os.path.dirname(os.path.abspath(__file__)), "design_toolbar.bmp"))
