#!/usr/bin/env python3
"""Draws the ten 16x16 images of the type page's toolbar into typepage_toolbar.bmp.

Order: system library, my library, new, open, rename, delete, copy, new group,
rename group, delete group. Grey (192, 192, 192) is the background.
Run again after changing a picture; the bitmap is kept in the repository.
"""
import os
import struct

S = 16
N = 10
BACK = (192, 192, 192)
INK = (40, 40, 40)
BLUE = (30, 90, 200)
RED = (200, 40, 40)
GREEN = (30, 150, 60)
PAPER = (250, 250, 250)
FOLDER = (230, 180, 60)


def blank():
    return [[BACK] * S for _ in range(S)]


def rect(img, x0, y0, x1, y1, c, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            if edge:
                img[y][x] = c
            elif fill:
                img[y][x] = fill


def line(img, x0, y0, x1, y1, c):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        img[round(y0 + (y1 - y0) * i / n)][round(x0 + (x1 - x0) * i / n)] = c


def chart(img, c):
    for (a, b), (p, q) in zip([(2, 12), (5, 7), (8, 10), (11, 4)], [(5, 7), (8, 10), (11, 4), (13, 6)]):
        line(img, a, b, p, q, c)


def page(img):
    rect(img, 3, 1, 12, 14, INK, PAPER)


def folder(img):
    rect(img, 1, 4, 14, 13, INK, FOLDER)
    rect(img, 1, 2, 6, 4, INK, FOLDER)


def plus(img, c):
    line(img, 12, 9, 12, 15, c)
    line(img, 9, 12, 15, 12, c)


def cross(img, c):
    line(img, 9, 9, 15, 15, c)
    line(img, 9, 15, 15, 9, c)


def pen(img):
    line(img, 8, 14, 15, 7, BLUE)
    line(img, 9, 14, 15, 8, BLUE)


def images():
    out = []
    a = blank(); rect(a, 1, 1, 14, 14, INK, PAPER); chart(a, BLUE); out.append(a)       # system
    b = blank(); rect(b, 1, 1, 14, 14, INK, PAPER); chart(b, GREEN); out.append(b)      # mine
    c = blank(); page(c); plus(c, GREEN); out.append(c)                                 # new
    d = blank(); page(d); chart(d, BLUE); out.append(d)                                 # open
    e = blank(); page(e); pen(e); out.append(e)                                         # rename
    f = blank(); page(f); cross(f, RED); out.append(f)                                  # delete
    g = blank(); rect(g, 1, 1, 9, 10, INK, PAPER); rect(g, 6, 5, 14, 14, INK, PAPER); out.append(g)  # copy
    h = blank(); folder(h); plus(h, GREEN); out.append(h)                               # new group
    i = blank(); folder(i); pen(i); out.append(i)                                       # rename group
    j = blank(); folder(j); cross(j, RED); out.append(j)                                # delete group
    return out


def write_bmp(path):
    imgs = images()
    assert len(imgs) == N
    width = S * N
    row_bytes = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(S)):
        row = bytearray()
        for img in imgs:
            for x in range(S):
                r, g, b = img[y][x]
                row += bytes((b, g, r))
        row += b"\0" * (row_bytes - len(row))
        pixels += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, S, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


if __name__ == "__main__":
    write_bmp(os.path.join(os.path.dirname(os.path.abspath(__file__)), "typepage_toolbar.bmp"))
