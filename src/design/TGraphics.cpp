/*
 * Draws a line by stepping one pixel at a time along its longer axis and splitting the colour
 * between the two pixels nearest the exact position on the other axis. The blend reads back what
 * the device context already holds, so the result depends on what was drawn before.
 */
#include "TGraphics.h"

#include <math.h>
#include <stdlib.h>

namespace {

// Each channel: weightBackground of what is there plus weightLine of the line.
COLORREF Blend(COLORREF background, COLORREF line, float weightBackground, float weightLine)
{
    // Each product is truncated by itself, so a channel can come out slightly low: 255 over 255 at
    // half and half gives 127 + 127 = 254.
    int r = ((int)(GetRValue(background) * weightBackground) + (int)(GetRValue(line) * weightLine)) & 0xFF;
    int g = ((int)(GetGValue(background) * weightBackground) + (int)(GetGValue(line) * weightLine)) & 0xFF;
    int b = ((int)(GetBValue(background) * weightBackground) + (int)(GetBValue(line) * weightLine)) & 0xFF;
    return RGB(r, g, b);
}

void BlendPixel(HDC dc, int x, int y, COLORREF colour, float weightBackground, float weightLine)
{
    ::SetPixel(dc, x, y, Blend(::GetPixel(dc, x, y), colour, weightBackground, weightLine));
}

} // namespace

// Both end points are set solid, whichever way the line runs.
void CTGraphics::DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour)
{
    ::SetPixel(dc, x1, y1, colour);
    float dx = (float)(x2 - x1);
    float dy = (float)(y2 - y1);

    if (abs(y2 - y1) < abs(x2 - x1)) {
        int xa = x1, ya = y1, xb = x2;
        if (x2 < x1) {
            xa = x2;
            ya = y2;
            xb = x1;
        }
        // Swapping the ends flips the sign of both differences, so the slope holds either way.
        // From (0, 0) to (4, 1) it is 0.25; column 1 gives row 0 three quarters of the line colour
        // and row 1 one quarter.
        float slope = dy / dx;
        float f = ya + slope;
        for (int i = xa + 1; i < xb; ++i) {
            // Rounded down, not towards zero: above row 0 the weights would
            // leave 0..1 and the channels wrap.
            int yi = (int)floorf(f);
            float frac = f - yi;
            float inv = 1.0f - frac;
            BlendPixel(dc, i, yi, colour, frac, inv);
            BlendPixel(dc, i, yi + 1, colour, inv, frac);
            f += slope;
        }
        ::SetPixel(dc, x2, y2, colour);
        return;
    }

    int xa = x1, ya = y1, yb = y2;
    if (y2 < y1) {
        xa = x2;
        ya = y2;
        yb = y1;
    }
    // dy is 0 here only when both points coincide; the loop then has no rows.
    float slope = dy != 0 ? dx / dy : 0.0f;
    float f = xa + slope;
    for (int i = ya + 1; i < yb; ++i) {
        int xi = (int)floorf(f);
        float frac = f - xi;
        float inv = 1.0f - frac;
        BlendPixel(dc, xi, i, colour, frac, inv);
        BlendPixel(dc, xi + 1, i, colour, inv, frac);
        f += slope;
    }
    ::SetPixel(dc, x2, y2, colour);
}
