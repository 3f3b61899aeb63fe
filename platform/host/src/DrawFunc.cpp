#include <DrawFunc.h>

#include <afxwin.h>

#include <stdlib.h>

void CDrawFunc::DrawArtLine(HDC dc, int x1, int y1, int x2, int y2, int pattern, COLORREF color,
                            COLORREF gapColor)
{
    if (!dc)
        return;
    const int dx = x2 - x1, dy = y2 - y1;
    const int steps = abs(dx) > abs(dy) ? abs(dx) : abs(dy);
    for (int i = 0; i < steps; ++i) {
        const int x = x1 + (int)((long long)dx * i / steps);
        const int y = y1 + (int)((long long)dy * i / steps);
        const bool set = (pattern >> (7 - i % 8)) & 1;
        if (set)
            ::SetPixelV(dc, x, y, color);
        else if (gapColor != CLR_INVALID)
            ::SetPixelV(dc, x, y, gapColor);
    }
}

void CDrawFunc::DrawArtLine(CDC* dc, int x1, int y1, int x2, int y2, int pattern, COLORREF color,
                            COLORREF gapColor)
{
    DrawArtLine(dc->GetSafeHdc(), x1, y1, x2, y2, pattern, color, gapColor);
}
