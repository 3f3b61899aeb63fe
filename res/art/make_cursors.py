#!/usr/bin/env python3
"""Draws the two cursors of the bar tracker as 32 x 32 monochrome .cur files.

track_handle.cur: a vertical double arrow with a bar across, for the handles
that stretch a body edge or a shadow. track_move.cur: a four-way arrow, for
dragging the whole bar. White shapes with a black outline, hot spot in the
middle. Run it from this folder to write both files.
"""
import struct

SIZE = 32
CENTRE = 15


def blank():
    return [[0] * SIZE for _ in range(SIZE)]


def arrow_head(img, tip_y, direction, cx=CENTRE):
    # A triangle of 6 rows pointing up (direction -1) or down (+1).
    for row in range(6):
        y = tip_y - direction * row
        for x in range(cx - row, cx + row + 1):
            img[y][x] = 1


def vertical_double_arrow(img, cx=CENTRE, reach=12):
    arrow_head(img, CENTRE - reach, -1, cx)
    arrow_head(img, CENTRE + reach, +1, cx)
    for y in range(CENTRE - reach + 5, CENTRE + reach - 4):
        img[y][cx] = 1


def transpose(img):
    return [[img[x][y] for x in range(SIZE)] for y in range(SIZE)]


def merge(a, b):
    return [[a[y][x] | b[y][x] for x in range(SIZE)] for y in range(SIZE)]


def handle_cursor():
    img = blank()
    vertical_double_arrow(img)
    for x in range(CENTRE - 5, CENTRE + 6):
        img[CENTRE][x] = 1
    return img


def move_cursor():
    img = blank()
    vertical_double_arrow(img)
    return merge(img, transpose(img))


def outlined(shape):
    """0 transparent, 1 white, 2 black (outline of the white shape)."""
    out = [[0] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if shape[y][x]:
                out[y][x] = 1
                continue
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    yy, xx = y + dy, x + dx
                    if 0 <= yy < SIZE and 0 <= xx < SIZE and shape[yy][xx]:
                        out[y][x] = 2
    return out


def rows_to_bits(rows):
    data = b""
    for row in reversed(rows):  # bottom-up
        value = 0
        for bit in row:
            value = (value << 1) | bit
        data += struct.pack(">I", value)
    return data


def write_cursor(path, pixels, hot_x=CENTRE, hot_y=CENTRE):
    xor_rows = [[1 if p == 1 else 0 for p in row] for row in pixels]
    and_rows = [[1 if p == 0 else 0 for p in row] for row in pixels]
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<BBBB", 0, 0, 0, 0) + struct.pack("<BBBB", 255, 255, 255, 0)
    image = header + palette + rows_to_bits(xor_rows) + rows_to_bits(and_rows)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, hot_x, hot_y, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


if __name__ == "__main__":
    write_cursor("track_handle.cur", outlined(handle_cursor()))
    write_cursor("track_move.cur", outlined(move_cursor()))
