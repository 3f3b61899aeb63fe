/*
 * Keeps and paints one title-bar button and reports its clicks to another window. SetBaseInfo
 * stores the identity, picture and target window that the other methods rely on. ChangeButtonState
 * records a state and repaints through Draw, which remembers its background so that such a repaint
 * needs no colour. Click sends the stored message.
 */
#include <TQTitleBtn.h>

BOOL CTQTitleBtn::SetBaseInfo(UINT nID, CSize size, CBitmap* pBitmap, int, LPCSTR tooltip, CWnd* pNotifyWnd,
                              UINT nMessage, int)
{
    if (size.cx <= 0 || size.cy <= 0 || !pNotifyWnd || !pNotifyWnd->GetSafeHwnd())
        return FALSE;
    m_nID = nID;
    m_size = size;
    m_bitmap.DeleteObject();
    // The button copies the bitmap at its own size, so the caller stays free to delete the
    // original.
    if (pBitmap && pBitmap->GetSafeHandle())
        m_bitmap.Attach(::CopyImage(pBitmap->GetSafeHandle(), IMAGE_BITMAP, 0, 0, 0));
    m_tooltip = tooltip ? tooltip : "";
    m_hNotifyWnd = pNotifyWnd->GetSafeHwnd();
    m_nMessage = nMessage;
    return TRUE;
}

void CTQTitleBtn::ChangeButtonState(CDC* pDC, int state)
{
    // Hot leaves the check mark alone, so a checked button keeps its pressed look under the mouse;
    // any other state sets or clears it.
    if (m_bCheckStyle && state != STATE_HOT)
        m_bChecked = state == STATE_PRESSED;
    m_nState = state;
    if (pDC && pDC->GetSafeHdc())
        Draw(pDC, m_lastBackground);
}

void CTQTitleBtn::Draw(CDC* pDC, COLORREF background)
{
    m_lastBackground = background;
    if (m_rect.IsRectEmpty())
        return;
    CRect r = m_rect;
    BOOL pressed = m_nState == STATE_PRESSED || (m_bCheckStyle && m_bChecked);
    pDC->FillSolidRect(&r, pressed ? ::GetSysColor(COLOR_3DLIGHT) : background);
    if (pressed)
        pDC->Draw3dRect(&r, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHIGHLIGHT));
    else if (m_nState == STATE_HOT)
        pDC->Draw3dRect(&r, ::GetSysColor(COLOR_3DHIGHLIGHT), ::GetSysColor(COLOR_3DSHADOW));
    HBITMAP hBitmap = (HBITMAP)m_bitmap.GetSafeHandle();
    if (!hBitmap)
        return;
    BITMAP bm = {};
    ::GetObjectA(hBitmap, sizeof(bm), &bm);
    HDC mem = ::CreateCompatibleDC(pDC->GetSafeHdc());
    HGDIOBJ old = ::SelectObject(mem, hBitmap);
    // The picture is centred and shifted one pixel when pressed: a 16-pixel bitmap in a 20-pixel
    // button starts at offset 2, or 3 when pressed. Magenta pixels are left out.
    int x = r.left + (r.Width() - bm.bmWidth) / 2 + (pressed ? 1 : 0);
    int y = r.top + (r.Height() - bm.bmHeight) / 2 + (pressed ? 1 : 0);
    ::TransparentBlt(pDC->GetSafeHdc(), x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, bm.bmWidth, bm.bmHeight,
                     RGB(255, 0, 255));
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
}

LRESULT CTQTitleBtn::Click() const
{
    // The handle may outlive its window, so it is tested on each click. SendMessage waits and
    // passes back the handler's result.
    if (!::IsWindow(m_hNotifyWnd) || !m_nMessage)
        return 0;
    return ::SendMessageA(m_hNotifyWnd, m_nMessage, m_nID, 0);
}
