// Host drawing library: the grid lines of quote displays.
#pragma once

#include <windows.h>

class CDC;

class CDrawFunc {
public:
    // A patterned line from (x1, y1) up to, not including, (x2, y2): the
    // bits of pattern, highest first and repeating every 8 pixels, choose
    // color for a set bit and gapColor for a clear one (170 draws dots with
    // gaps of gapColor). A gapColor of CLR_INVALID leaves the gaps untouched.
    static void DrawArtLine(HDC dc, int x1, int y1, int x2, int y2, int pattern, COLORREF color,
                            COLORREF gapColor);
    static void DrawArtLine(CDC* dc, int x1, int y1, int x2, int y2, int pattern, COLORREF color,
                            COLORREF gapColor);
};
