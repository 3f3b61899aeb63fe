#!/usr/bin/env python3
"""Draws the animated busy image (busy.gif): eight frames of a turning ring of
dots, 24x24, four colours, 100 ms a frame, looping.

Run again after changing the picture; the image is kept in the repository.
"""
import math
import os
import struct

W = H = 24
FRAMES = 8
# Background (the dialog face), dim dot, mid dot, bright dot.
PALETTE = [(240, 240, 240), (190, 200, 215), (110, 140, 190), (30, 80, 160)]


def frame_pixels(step):
    pixels = [0] * (W * H)
    for dot in range(8):
        angle = 2 * math.pi * dot / 8
        cx = W / 2 + 8 * math.sin(angle)
        cy = H / 2 - 8 * math.cos(angle)
        age = (step - dot) % 8
        colour = 3 if age == 0 else 2 if age in (1, 2) else 1
        for y in range(H):
            for x in range(W):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= 2.6 ** 2:
                    pixels[y * W + x] = colour
    return pixels


def lzw(pixels, min_size=2):
    """Codes of the minimum code size + 1 bits only: a clear code after every
    two pixels keeps the decoder's table from growing."""
    clear, end = 1 << min_size, (1 << min_size) + 1
    size = min_size + 1
    codes = [clear]
    for i, p in enumerate(pixels):
        if i and i % 2 == 0:
            codes.append(clear)
        codes.append(p)
    codes.append(end)
    bits = 0
    nbits = 0
    out = bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        out.append(bits & 0xFF)
    data = bytearray([min_size])
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        data.append(len(chunk))
        data += chunk
    data.append(0)
    return bytes(data)


def main():
    gif = bytearray(b"GIF89a")
    gif += struct.pack("<HHBBB", W, H, 0x80 | 0x01, 0, 0)  # global table of 4 entries
    for r, g, b in PALETTE:
        gif += bytes([r, g, b])
    gif += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for step in range(FRAMES):
        gif += b"\x21\xF9\x04" + bytes([0x04]) + struct.pack("<H", 10) + b"\x00\x00"  # keep, 10/100 s
        gif += b"\x2C" + struct.pack("<HHHHB", 0, 0, W, H, 0)
        gif += lzw(frame_pixels(step))
    gif += b";"
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "busy.gif")
    with open(path, "wb") as f:
        f.write(gif)


if __name__ == "__main__":
    main()
