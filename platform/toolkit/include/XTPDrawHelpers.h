// Small drawing helpers shared by the kit's controls.
#pragma once

#include "XTPColorManager.h"

class CXTPDrawHelpers {
public:
    // Fills the rectangle with a linear gradient, top to bottom (or left to
    // right with bHorz).
    void GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz = FALSE) const;
    void GradientFill(CDC* pDC, LPCRECT lpRect, const CXTPPaintManagerColorGradient& grc, BOOL bHorz = FALSE) const;
    // Draws a one-pixel line from (x1, y1) to (x2, y2), end point excluded.
    void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr) const;
    // A check mark inside the rectangle.
    void DrawCheckMark(CDC* pDC, const CRect& rc, COLORREF clr) const;
    // The width and height of a text in the DC's current font.
    static CSize GetTextExtent(CDC* pDC, const CString& str);
};

CXTPDrawHelpers* XTPDrawHelpers();
