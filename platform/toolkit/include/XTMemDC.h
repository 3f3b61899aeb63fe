// Double buffering: drawing goes into an off-screen bitmap of the
// rectangle and reaches the target DC when the buffer goes out of scope.
#pragma once

#include "XTPColorManager.h"

class CXTMemDC : public CDC {
public:
    // The buffer covers rect (logical coordinates of pDC) and starts filled
    // with clrColor; pass (COLORREF)-1 to leave it unfilled.
    CXTMemDC(CDC* pDC, const CRect& rect, COLORREF clrColor = GetXtremeColor(COLOR_3DFACE));
    ~CXTMemDC() override;

    // Nothing will be copied to the target.
    void Discard() { m_bValid = FALSE; }
    // Copies what the target shows into the buffer.
    void FromDC();
    // The target DC.
    CDC* GetDC() const { return m_pDC; }
    const CRect& GetRect() const { return m_rc; }

private:
    CDC* m_pDC;          // not owned
    CRect m_rc;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
    BOOL m_bValid = FALSE;
};
