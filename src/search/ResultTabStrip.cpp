/*
 * Gives the tab control equal-width tabs that fill the strip, and reports changes of the selection
 * to the owner. The user's change arrives as the reflected TCN_SELCHANGE, one made by code through
 * SetCurSel with notify set; both end in NotifyOwner. Tab sizes are set only in RecalcLayout,
 * which InsertTab does not call.
 */
#include "ResultTabStrip.h"

#include "PatternMessages.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CResultTabStrip, CTabCtrl)

BEGIN_MESSAGE_MAP(CResultTabStrip, CTabCtrl)
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelChange)
END_MESSAGE_MAP()

BOOL CResultTabStrip::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CTabCtrl::Create(dwStyle | TCS_FIXEDWIDTH | TCS_FOCUSNEVER, rect, pParentWnd, nID);
}

int CResultTabStrip::InsertTab(int index, LPCSTR caption, LPCSTR)
{
    return (int)InsertItem(index, caption ? caption : "");
}

int CResultTabStrip::SetCurSel(int index, BOOL notify)
{
    if (index < 0 || index >= GetItemCount())
        return -1;
    int previous = CTabCtrl::SetCurSel(index);
    // The control sends no TCN_SELCHANGE for a selection made by code, so the owner learns of it
    // only through this call.
    if (notify && previous != index)
        NotifyOwner();
    return previous;
}

void CResultTabStrip::SetTabFont(CFont* pFont)
{
    if (m_hWnd)
        SendMessage(WM_SETFONT, (WPARAM)(pFont ? pFont->GetSafeHandle() : nullptr), TRUE);
    RecalcLayout();
}

void CResultTabStrip::SetColorStyle(const COLORREF* colors, int count)
{
    for (int i = 0; colors && i < count && i < COLOR_STYLE_COUNT; ++i)
        m_colors[i] = colors[i];
    if (m_hWnd)
        Invalidate();
}

COLORREF CResultTabStrip::GetStyleColor(int index) const
{
    return index >= 0 && index < COLOR_STYLE_COUNT ? m_colors[index] : CLR_INVALID;
}

void CResultTabStrip::RecalcLayout()
{
    if (!m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    // A strip 308 wide with 3 tabs gives each (308 - 8) / 3 = 100; the lower bound of 1 covers a
    // strip too narrow for its tabs.
    const int count = GetItemCount();
    // Room for the tab control's own margins, so that no scroll arrows show.
    if (count > 0 && rc.Height() > 0)
        SetItemSize(CSize(std::max<int>((rc.Width() - 8) / count, 1), rc.Height()));
    Invalidate();
}

void CResultTabStrip::NotifyOwner()
{
    CWnd* pOwner = GetOwner();
    if (pOwner && pOwner->GetSafeHwnd())
        pOwner->SendMessage(WM_PTN_TAB_CHANGED, (WPARAM)GetDlgCtrlID(), (LPARAM)m_hWnd);
}

void CResultTabStrip::OnSelChange(NMHDR*, LRESULT* pResult)
{
    NotifyOwner();
    *pResult = 0;
}
