/*
 * Wraps the MFC tooltip control and registers either a whole window or a rectangle inside one as a
 * tool. Create must succeed first, because both add methods return FALSE while the control has no
 * window.
 */
#include "TQToolTip.h"

IMPLEMENT_DYNAMIC(CTQToolTip, CToolTipCtrl)

BOOL CTQToolTip::Create(CWnd* pParent, DWORD dwStyle)
{
    if (!pParent || !pParent->GetSafeHwnd())
        return FALSE;
    if (!CToolTipCtrl::Create(pParent, dwStyle))
        return FALSE;
    // Setting a maximum width makes the control honour line breaks in a text; the huge value keeps
    // it from wrapping elsewhere.
    SetMaxTipWidth(SHRT_MAX);
    return TRUE;
}

BOOL CTQToolTip::AddWindowTool(CWnd* pWnd, LPCSTR text)
{
    if (!m_hWnd || !pWnd || !pWnd->GetSafeHwnd())
        return FALSE;
    TOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    // The id is a window handle here, and subclassing lets the control see the mouse messages
    // without a relay by the owner.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = pWnd->GetParent() ? pWnd->GetParent()->m_hWnd : pWnd->m_hWnd;
    ti.uId = (UINT_PTR)pWnd->m_hWnd;
    ti.lpszText = (LPSTR)text;
    return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

BOOL CTQToolTip::AddRectTool(CWnd* pWnd, LPCSTR text, LPCRECT rect, UINT_PTR id)
{
    if (!m_hWnd || !pWnd || !pWnd->GetSafeHwnd() || !rect)
        return FALSE;
    TOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = pWnd->m_hWnd;
    ti.uId = id;
    // The rectangle is in client coordinates of pWnd.
    ti.rect = *rect;
    ti.lpszText = (LPSTR)text;
    return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}
