// The framework's rectangle tracker as far as the bar tracker builds on it:
// the tracked rectangle and its style. The bar tracker uses none of its
// tracking, drawing or hit-test operations.
#pragma once

#include <afxwin.h>

class CRectTracker {
public:
    enum StyleFlags {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };

    CRectTracker() : m_rect(0, 0, 0, 0), m_sizeMin(0, 0), m_nStyle(0), m_nHandleSize(8) {}
    CRectTracker(LPCRECT rect, UINT style) : m_rect(rect), m_sizeMin(0, 0), m_nStyle(style), m_nHandleSize(8) {}
    virtual ~CRectTracker() = default;

    CRect m_rect;
    CSize m_sizeMin;
    UINT m_nStyle;
    int m_nHandleSize;
};
