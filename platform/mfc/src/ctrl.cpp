/*
 * Hands owner-draw notifications to the control objects and reads list items as CString or index.
 * Each OnChildNotify override turns the drawing messages it knows into a call of DrawItem or
 * MeasureItem and returns TRUE to mark them handled; the rest goes on to CWnd. The text getters
 * ask for the length first and size the string's buffer by it.
 */
#include <afxwin.h>

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

// Owner-drawn controls draw themselves through these virtuals.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // No style test is needed here, because a button sends WM_DRAWITEM only when it is
    // owner-drawn.
    if (message == WM_DRAWITEM) {
        DrawItem((LPDRAWITEMSTRUCT)lParam);
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM && (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) {
        DrawItem((LPDRAWITEMSTRUCT)lParam);
        return TRUE;
    }
    if (message == WM_MEASUREITEM && (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) {
        MeasureItem((LPMEASUREITEMSTRUCT)lParam);
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM && (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) {
        DrawItem((LPDRAWITEMSTRUCT)lParam);
        return TRUE;
    }
    if (message == WM_MEASUREITEM && (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) {
        MeasureItem((LPMEASUREITEMSTRUCT)lParam);
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    // An invalid index gives CB_ERR, which is -1, and an empty item gives 0; both leave the caller
    // with an empty string.
    int n = GetLBTextLen(nIndex);
    if (n <= 0) {
        rString.Empty();
        return;
    }
    // GetBuffer(n) leaves room for n characters and the terminator that the control writes, and
    // ReleaseBuffer then finds the length by that terminator.
    SendMessage(CB_GETLBTEXT, nIndex, (LPARAM)rString.GetBuffer(n));
    rString.ReleaseBuffer();
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    int n = (int)SendMessage(LB_GETTEXTLEN, nIndex);
    if (n <= 0) {
        rString.Empty();
        return;
    }
    SendMessage(LB_GETTEXT, nIndex, (LPARAM)rString.GetBuffer(n));
    rString.ReleaseBuffer();
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    DWORD r = (DWORD)SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    // The high word tells whether the point lies outside the client area, the low word is the
    // nearest item: 0x00010003 means item 3, outside.
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}
