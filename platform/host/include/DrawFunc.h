// Host drawing library: the small marks and grid lines of quote displays.
// Every mark is drawn with filled rows of whole pixels, so it looks the same
// at every size and on every context.
#pragma once

#include <windows.h>

class CDC;

class CDrawFunc {
public:
    // An arrow pointing up or down, centred in the rectangle (x, y, width,
    // height): a head with 45-degree sides as wide as the rectangle allows
    // (odd, so the tip is one pixel) over a shaft a third as wide. The arrow
    // is at most size pixels high (size 0 or less: the rectangle's height)
    // and never taller than its head is wide plus half of it.
    static void DrawArrow(HDC dc, BOOL up, COLORREF color, int x, int y, int width, int height, int size);
    static void DrawArrow(CDC* dc, BOOL up, COLORREF color, int x, int y, int width, int height, int size);

    // The mark of an unchanged price: two bars, an "=" centred in the
    // rectangle, three fifths of its width wide.
    static void DrawEven(HDC dc, COLORREF color, int x, int y, int width, int height);
    static void DrawEven(CDC* dc, COLORREF color, int x, int y, int width, int height);

    // A filled triangle filling the rectangle: its base along the bottom edge
    // and its tip at the top middle when up, mirrored when down.
    static void DrawTriangle(HDC dc, const RECT& rect, COLORREF color, BOOL up);
    static void DrawTriangle(CDC* dc, const RECT& rect, COLORREF color, BOOL up);

    // A patterned line from (x1, y1) up to, not including, (x2, y2): the
    // bits of pattern, highest first and repeating every 8 pixels, choose
    // color for a set bit and gapColor for a clear one (170 draws dots with
    // gaps of gapColor). A gapColor of CLR_INVALID leaves the gaps untouched.
    static void DrawArtLine(HDC dc, int x1, int y1, int x2, int y2, int pattern, COLORREF color,
                            COLORREF gapColor);
    static void DrawArtLine(CDC* dc, int x1, int y1, int x2, int y2, int pattern, COLORREF color,
                            COLORREF gapColor);
};
