// Double buffering of the chart panes and their title bars: drawing goes into
// an off-screen bitmap of the target's rectangle, cleared in the 3-D face
// colour, and reaches the target at once when the buffer goes out of scope.
#pragma once

#include <afxwin.h>

class CTAMemDC : public CDC {
public:
    CTAMemDC(CDC* pTarget, const CRect& rect, COLORREF clear = ::GetSysColor(COLOR_3DFACE));
    ~CTAMemDC() override;

    // False when no buffer could be made; drawing then goes nowhere.
    bool IsValid() const { return m_hOldBitmap != nullptr; }

private:
    CTAMemDC(const CTAMemDC&) = delete;
    CTAMemDC& operator=(const CTAMemDC&) = delete;

    CDC* m_pTarget; // borrowed
    CRect m_rect;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
};
