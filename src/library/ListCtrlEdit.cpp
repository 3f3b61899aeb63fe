#include "ListCtrlEdit.h"

IMPLEMENT_DYNAMIC(CListCtrlEdit, CEdit)

BEGIN_MESSAGE_MAP(CListCtrlEdit, CEdit)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocusReflect)
END_MESSAGE_MAP()

void CListCtrlEdit::SetNotifyCallback(EndEditCallback callback, void* userData)
{
    m_pfnCallback = callback;
    m_pUserData = userData;
}

void CListCtrlEdit::ShowEdit()
{
    EnableWindow(TRUE);
    ShowWindow(SW_SHOW);
    SetFocus();
}

int CListCtrlEdit::Notify(int reason)
{
    return m_pfnCallback ? m_pfnCallback(reason, 0, 0, m_pUserData) : 0;
}

UINT CListCtrlEdit::OnGetDlgCode()
{
    // Enter and Escape reach the editor also inside a dialog.
    return DLGC_WANTALLKEYS;
}

void CListCtrlEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (IsWindowVisible()) {
        if (nChar == VK_RETURN) {
            // A message box of the commit takes the focus; that is no cancel.
            m_bCommitting = 1;
            Notify(END_COMMIT);
            m_bCommitting = 0;
            return;
        }
        if (nChar == VK_ESCAPE) {
            Notify(END_CANCEL);
            return;
        }
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CListCtrlEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Enter and Escape were handled on key down; the edit would only beep.
    if (nChar == '\r' || nChar == 27)
        return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CListCtrlEdit::OnKillFocusReflect()
{
    if (IsWindowVisible() && !m_bCommitting)
        Notify(END_CANCEL);
}
