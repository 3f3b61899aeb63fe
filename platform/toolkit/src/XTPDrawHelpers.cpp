/*
 * Small GDI drawing routines for the toolkit's paint code: gradients, thin lines, a check mark and
 * text measuring, reached through one shared instance.
 */
#include "XTPDrawHelpers.h"

#include "XTPSelectGuard.h"

void CXTPDrawHelpers::GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz) const
{
    if (!pDC || !lpRect || lpRect->right <= lpRect->left || lpRect->bottom <= lpRect->top)
        return;
    if (crFrom == crTo) {
        pDC->FillSolidRect(lpRect, crFrom);
        return;
    }
    TRIVERTEX v[2] = {};
    v[0].x = lpRect->left;
    v[0].y = lpRect->top;
    // Gradient vertices hold 16 bits per channel, so the 8-bit value goes into the high byte: 0xFF
    // becomes 0xFF00.
    v[0].Red = (COLOR16)(GetRValue(crFrom) << 8);
    v[0].Green = (COLOR16)(GetGValue(crFrom) << 8);
    v[0].Blue = (COLOR16)(GetBValue(crFrom) << 8);
    v[1].x = lpRect->right;
    v[1].y = lpRect->bottom;
    v[1].Red = (COLOR16)(GetRValue(crTo) << 8);
    v[1].Green = (COLOR16)(GetGValue(crTo) << 8);
    v[1].Blue = (COLOR16)(GetBValue(crTo) << 8);
    GRADIENT_RECT r = {0, 1};
    pDC->GradientFill(v, 2, &r, 1, bHorz ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

void CXTPDrawHelpers::GradientFill(CDC* pDC, LPCRECT lpRect, const CXTPPaintManagerColorGradient& grc, BOOL bHorz) const
{
    GradientFill(pDC, lpRect, grc.clrLight, grc.clrDark, bHorz);
}

void CXTPDrawHelpers::DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr) const
{
    CPen pen(PS_SOLID, 1, clr);
    // Locals are destroyed in reverse order, so the guard goes before the pen it was given.
    XTPSelectGuard guard(pDC->GetSafeHdc(), pen.GetSafeHandle());
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

void CXTPDrawHelpers::DrawCheckMark(CDC* pDC, const CRect& rc, COLORREF clr) const
{
    // A 7 x 7 tick centred in the rectangle, three pixels thick.
    int x = rc.left + (rc.Width() - 7) / 2;
    int y = rc.top + (rc.Height() - 7) / 2;
    // Each pass draws the same tick one pixel lower. LineTo leaves out its end point, so the long
    // stroke stops at x + 6, and the three passes together cover rows y to y + 6.
    for (int i = 0; i < 3; ++i) {
        DrawLine(pDC, x, y + 2 + i, x + 2, y + 4 + i, clr);
        DrawLine(pDC, x + 2, y + 4 + i, x + 7, y - 1 + i, clr);
    }
}

CSize CXTPDrawHelpers::GetTextExtent(CDC* pDC, const CString& str)
{
    SIZE s = {0, 0};
    ::GetTextExtentPoint32A(pDC->GetSafeHdc(), str, str.GetLength(), &s);
    return s;
}

CXTPDrawHelpers* XTPDrawHelpers()
{
    static CXTPDrawHelpers helpers;
    return &helpers;
}
