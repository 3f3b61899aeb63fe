// Anti-aliased lines drawn by blending the line colour into the pixels
// already on the device context.
#pragma once

#include <windows.h>

class CTGraphics {
public:
    virtual ~CTGraphics() = default;

    // From (x1, y1) to (x2, y2) in device coordinates; the end points solid,
    // the two pixels beside the exact position sharing the colour.
    void DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour);
};
