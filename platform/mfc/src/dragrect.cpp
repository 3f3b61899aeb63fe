// XOR drag frames.
#include <afxwin.h>

namespace {

// The frame of r, thickness size, as a region; empty for an empty rectangle.
HRGN FrameRegion(LPCRECT r, SIZE size)
{
    // Works on a copy, so normalizing swapped edges does not change the caller's rectangle. The
    // region returned belongs to the caller, who must delete it.
    CRect outer(r);
    outer.NormalizeRect();
    HRGN frame = ::CreateRectRgn(0, 0, 0, 0);
    if (outer.IsRectEmpty())
        return frame;
    ::SetRectRgn(frame, outer.left, outer.top, outer.right, outer.bottom);
    // For 0,0,100,50 and thickness 2 the hole is 2,2,98,48. With thickness 30 its top, 30, would
    // lie below its bottom, 20, so no hole is cut and the frame is solid.
    CRect inner(outer.left + size.cx, outer.top + size.cy, outer.right - size.cx, outer.bottom - size.cy);
    if (inner.left < inner.right && inner.top < inner.bottom) {
        HRGN hole = ::CreateRectRgnIndirect(&inner);
        ::CombineRgn(frame, frame, hole, RGN_DIFF);
        ::DeleteObject(hole);
    }
    return frame;
}

void InvertRegion(HDC dc, HRGN region, HBRUSH brush)
{
    ::SelectClipRgn(dc, region);
    // PATINVERT combines brush and screen by XOR, so inverting the same region again with the same
    // brush restores the pixels.
    RECT box;
    if (::GetClipBox(dc, &box) != NULLREGION) {
        HGDIOBJ old = ::SelectObject(dc, brush);
        ::PatBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
        ::SelectObject(dc, old);
    }
}

// The checkered brush of drag frames, made once for the process.
HBRUSH HalftoneBrush()
{
    static HBRUSH brush = [] {
        WORD pattern[8];
        // Even rows are 0x5555 and odd rows 0xAAAA, which gives the checkerboard.
        for (int i = 0; i < 8; ++i)
            pattern[i] = (WORD)(0x5555 << (i & 1));
        HBITMAP bits = ::CreateBitmap(8, 8, 1, 1, pattern);
        HBRUSH made = bits ? ::CreatePatternBrush(bits) : nullptr;
        // The pattern brush does not need the bitmap once it is made.
        if (bits)
            ::DeleteObject(bits);
        return made;
    }();
    return brush;
}

} // namespace

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast)
{
    if (!m_hDC || !lpRect)
        return;
    HBRUSH brush = pBrush ? (HBRUSH)pBrush->GetSafeHandle() : HalftoneBrush();
    HBRUSH brushLast = pBrushLast ? (HBRUSH)pBrushLast->GetSafeHandle() : brush;
    // InvertRegion replaces the clip region, which RestoreDC puts back.
    int saved = ::SaveDC(m_hDC);
    HRGN frameNew = FrameRegion(lpRect, size);
    HRGN frameLast = lpRectLast ? FrameRegion(lpRectLast, sizeLast) : nullptr;
    if (frameLast && brushLast == brush) {
        // Where the two frames overlap the screen already shows the frame.
        ::CombineRgn(frameNew, frameNew, frameLast, RGN_XOR);
        InvertRegion(m_hDC, frameNew, brush);
    } else {
        // Different brushes cannot share one pass, so the old frame is first undone with its own
        // brush.
        if (frameLast)
            InvertRegion(m_hDC, frameLast, brushLast);
        InvertRegion(m_hDC, frameNew, brush);
    }
    ::RestoreDC(m_hDC, saved);
    ::DeleteObject(frameNew);
    if (frameLast)
        ::DeleteObject(frameLast);
}
