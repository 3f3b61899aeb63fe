/*
 * Draws a push button whose face is one cell cut from a strip of images. SetBitmap copies the cell
 * out of the strip, SetBitmap2 scales it to the shown size, and DrawItem paints the result with
 * one colour left transparent. The unscaled cell is kept beside the scaled image, so SetBitmap has
 * to succeed before SetBitmap2 can do anything.
 */
#include <TQIconButton.h>

IMPLEMENT_DYNAMIC(CTQIconButton, CButton)

namespace {

// A screen-compatible bitmap of a size.
BOOL MakeBitmap(CBitmap& bitmap, int cx, int cy)
{
    // Made from the screen's DC, because a fresh memory DC holds a monochrome bitmap and would
    // give a monochrome one.
    HDC screen = ::GetDC(nullptr);
    HBITMAP h = ::CreateCompatibleBitmap(screen, cx, cy);
    ::ReleaseDC(nullptr, screen);
    bitmap.DeleteObject();
    return h ? bitmap.Attach(h) : FALSE;
}

// Copies (and scales, nearest pixel, so the transparent colour stays exact)
// a source rectangle into a whole bitmap.
void CopyScaled(HBITMAP hDest, int dcx, int dcy, HBITMAP hSrc, int sx, int sy, int scx, int scy)
{
    HDC dst = ::CreateCompatibleDC(nullptr);
    HDC src = ::CreateCompatibleDC(nullptr);
    HGDIOBJ oldDst = ::SelectObject(dst, hDest);
    HGDIOBJ oldSrc = ::SelectObject(src, hSrc);
    ::SetStretchBltMode(dst, COLORONCOLOR);
    ::StretchBlt(dst, 0, 0, dcx, dcy, src, sx, sy, scx, scy, SRCCOPY);
    ::SelectObject(src, oldSrc);
    ::SelectObject(dst, oldDst);
    ::DeleteDC(src);
    ::DeleteDC(dst);
}

} // namespace

BOOL CTQIconButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // BS_OWNERDRAW is a value within the type bits, so the caller's type is cleared first; without
    // this style the button would get no DrawItem calls.
    dwStyle = (dwStyle & ~BS_TYPEMASK) | BS_OWNERDRAW;
    return CButton::Create(lpszCaption, dwStyle, rect, pParentWnd, nID);
}

BOOL CTQIconButton::SetBitmap(UINT nBitmapID, int cx, int cy, int index, COLORREF transparent)
{
    HBITMAP hStrip = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmapID));
    // The pixels are copied during this call, so the strip can be deleted right after it.
    BOOL ok = SetBitmap(hStrip, cx, cy, index, transparent);
    if (hStrip)
        ::DeleteObject(hStrip);
    return ok;
}

// The caller keeps ownership of the strip. The old image is dropped before the arguments are
// checked, so a refused call leaves the button without one.
BOOL CTQIconButton::SetBitmap(HBITMAP hStrip, int cx, int cy, int index, COLORREF transparent)
{
    m_cell.DeleteObject();
    m_image.DeleteObject();
    m_cellSize = m_imageSize = CSize(0, 0);
    m_transparent = transparent;
    BITMAP bm = {};
    if (!hStrip || cx <= 0 || cy <= 0 || index < 0 || !::GetObjectA(hStrip, sizeof(bm), &bm))
        return FALSE;
    const int perRow = bm.bmWidth / cx;
    if (perRow <= 0 || index >= perRow * (bm.bmHeight / cy))
        return FALSE;
    if (!MakeBitmap(m_cell, cx, cy))
        return FALSE;
    // Cells count left to right, then down: in a 64 by 32 strip of 16 by 16 cells, index 5 is
    // column 1, row 1, copied from (16, 16).
    CopyScaled((HBITMAP)m_cell.GetSafeHandle(), cx, cy, hStrip, index % perRow * cx, index / perRow * cy, cx, cy);
    m_cellSize = CSize(cx, cy);
    return SetBitmap2(cx, cy);
}

BOOL CTQIconButton::SetBitmap2(int width, int height)
{
    if (!m_cell.GetSafeHandle() || width <= 0 || height <= 0)
        return FALSE;
    // Scaling starts from the cell each time, so repeated size changes do not add up their losses;
    // an unchanged size reuses the image.
    if (!(m_image.GetSafeHandle() && m_imageSize == CSize(width, height))) {
        if (!MakeBitmap(m_image, width, height))
            return FALSE;
        CopyScaled((HBITMAP)m_image.GetSafeHandle(), width, height, (HBITMAP)m_cell.GetSafeHandle(), 0, 0,
                   m_cellSize.cx, m_cellSize.cy);
        m_imageSize = CSize(width, height);
    }
    if (m_hWnd)
        Invalidate(FALSE);
    return TRUE;
}

void CTQIconButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    HDC dc = lpDrawItemStruct->hDC;
    RECT r = lpDrawItemStruct->rcItem;
    const bool pressed = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    const bool disabled = (lpDrawItemStruct->itemState & ODS_DISABLED) != 0;
    ::FillRect(dc, &r, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(dc, &r, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    if (HasImage()) {
        const int w = m_imageSize.cx, h = m_imageSize.cy;
        // Centres the image; a pressed button shifts it one pixel right and down.
        int x = r.left + (r.right - r.left - w) / 2 + (pressed ? 1 : 0);
        int y = r.top + (r.bottom - r.top - h) / 2 + (pressed ? 1 : 0);
        HDC src = ::CreateCompatibleDC(dc);
        HGDIOBJ old = ::SelectObject(src, m_image.GetSafeHandle());
        ::TransparentBlt(dc, x, y, w, h, src, 0, 0, w, h, m_transparent);
        ::SelectObject(src, old);
        ::DeleteDC(src);
        if (disabled) {
            RECT inner = r;
            ::InflateRect(&inner, -1, -1);
            ::FrameRect(dc, &inner, ::GetSysColorBrush(COLOR_GRAYTEXT));
        }
    }
    if (lpDrawItemStruct->itemState & ODS_FOCUS) {
        RECT f = r;
        ::InflateRect(&f, -2, -2);
        ::DrawFocusRect(dc, &f);
    }
}
