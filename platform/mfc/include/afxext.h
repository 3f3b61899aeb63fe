// Framework extensions: the rectangle tracker.
#pragma once

#include "afxwin.h"

// The state of a rectangle tracker. Only the data is kept here; a derived
// tracker brings its own tracking, drawing and hit tests.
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
    enum TrackerHit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker() { Construct(); }
    CRectTracker(LPCRECT lpSrcRect, UINT nStyle)
    {
        Construct();
        if (lpSrcRect)
            m_rect.CopyRect(lpSrcRect);
        m_nStyle = nStyle;
    }
    virtual ~CRectTracker() = default;

    UINT m_nStyle = 0;   // StyleFlags
    CRect m_rect;        // the rectangle, in the owner's client coordinates
    CSize m_sizeMin;     // smallest size while resizing
    int m_nHandleSize;   // side of a resize handle

protected:
    BOOL m_bAllowInvert; // edges may pass each other while tracking
    CRect m_rectLast;    // last rectangle drawn while tracking
    CSize m_sizeLast;    // border size of that rectangle
    BOOL m_bErase;       // the last rectangle is to be erased
    BOOL m_bFinalErase;  // erasing at the end of tracking

private:
    void Construct()
    {
        m_nHandleSize = 6;
        m_sizeMin = CSize(m_nHandleSize * 2, m_nHandleSize * 2);
        m_bAllowInvert = FALSE;
        m_bErase = FALSE;
        m_bFinalErase = FALSE;
    }
};
