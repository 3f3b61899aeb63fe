/*
 * A scroll bar control that paints its track in a colour taken from a host colour set and turns
 * wheel movement into line scrolls. TakeColors keeps the colour and its brush in step, and
 * CtlColor hands the brush to the system when the bar is painted. The wheel does not move the bar
 * itself: the parent gets the usual scroll messages and has to set the new position.
 */
#include <FlatScrollbar.h>

#include <TQHostColor.h>

IMPLEMENT_DYNAMIC(CFlatScrollbar, CScrollBar)

BEGIN_MESSAGE_MAP(CFlatScrollbar, CScrollBar)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(WM_MOUSEHWHEEL, OnMouseHWheel)
END_MESSAGE_MAP()

BOOL CFlatScrollbar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int colorSetId)
{
    // The colours are taken before the window exists, so that its first painting already finds the
    // brush.
    m_nColorSetId = colorSetId;
    TakeColors();
    return CScrollBar::Create(dwStyle, rect, pParentWnd, nID);
}

BOOL CFlatScrollbar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    if (!lpScrollInfo || !m_hWnd)
        return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
    // The system call returns the scroll position, where 0 is an ordinary value, so it is not used
    // as a sign of success.
    return TRUE;
}

BOOL CFlatScrollbar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (!lpScrollInfo || !m_hWnd)
        return FALSE;
    return CScrollBar::GetScrollInfo(lpScrollInfo, nMask);
}

void CFlatScrollbar::ColorSetChange(int colorSetId)
{
    m_nColorSetId = colorSetId;
    TakeColors();
    if (m_hWnd)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

void CFlatScrollbar::TakeColors()
{
    COLORREF color = CLR_INVALID;
    if (!TQGetHostColor(m_nColorSetId, TRACK_COLOR_INDEX, &color))
        color = CLR_INVALID;
    // An unchanged colour keeps its brush, unless creating that brush had failed before.
    if (color == m_trackColor && (color == CLR_INVALID || m_trackBrush.GetSafeHandle()))
        return;
    m_trackBrush.DeleteObject();
    m_trackColor = color;
    if (color != CLR_INVALID)
        m_trackBrush.CreateSolidBrush(color);
}

HBRUSH CFlatScrollbar::CtlColor(CDC* pDC, UINT)
{
    if (m_trackColor == CLR_INVALID || !m_trackBrush.GetSafeHandle())
        return nullptr; // the system's colours
    pDC->SetBkColor(m_trackColor);
    return (HBRUSH)m_trackBrush.GetSafeHandle();
}

void CFlatScrollbar::WheelLines(int delta, bool forwardIsBack)
{
    // Fine wheels send parts of a notch, so the remainder is carried over: two moves of 60 make
    // one line, and a single move of 300 makes two lines and leaves 60.
    m_nWheelRest += delta;
    CWnd* pParent = GetParent();
    const UINT msg = (GetStyle() & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    while (m_nWheelRest >= WHEEL_DELTA || m_nWheelRest <= -WHEEL_DELTA) {
        const bool forward = m_nWheelRest > 0;
        m_nWheelRest += forward ? -WHEEL_DELTA : WHEEL_DELTA;
        // SB_LINEUP and SB_LINEDOWN have the same values as SB_LINELEFT and SB_LINERIGHT, so one
        // pair serves both directions.
        const UINT code = (forward == forwardIsBack) ? SB_LINEUP : SB_LINEDOWN;
        if (pParent)
            pParent->SendMessage(msg, MAKEWPARAM(code, 0), (LPARAM)m_hWnd);
    }
}

BOOL CFlatScrollbar::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Turning the wheel away from the user scrolls back (left or up).
    WheelLines(zDelta, true);
    return TRUE;
}

LRESULT CFlatScrollbar::OnMouseHWheel(WPARAM wParam, LPARAM)
{
    // Tilting right scrolls right.
    WheelLines((short)HIWORD(wParam), false);
    return 0;
}
