#include "PatProgressDlg.h"

#include "PatternMessages.h"

IMPLEMENT_DYNCREATE(CPatProgressDlg, CDialog)

BEGIN_MESSAGE_MAP(CPatProgressDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CPatProgressDlg::~CPatProgressDlg()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CPatProgressDlg::Create(CWnd* pParent)
{
    return CDialog::Create(IDD, pParent);
}

void CPatProgressDlg::SetMessageText(LPCSTR text)
{
    if (m_hWnd)
        SetDlgItemText(IDC_TEXT, text ? text : "");
}

void CPatProgressDlg::ShowDelayed()
{
    if (!m_hWnd)
        return;
    m_bShowPending = SetTimer(TIMER_SHOW, SHOW_DELAY_MS) != 0;
}

void CPatProgressDlg::HideProgress()
{
    if (!m_hWnd)
        return;
    KillTimer(TIMER_SHOW);
    m_bShowPending = FALSE;
    ShowWindow(SW_HIDE);
}

void CPatProgressDlg::OnCancel()
{
    HideProgress();
    if (m_hNotifyWnd && ::IsWindow(m_hNotifyWnd))
        ::PostMessageA(m_hNotifyWnd, WM_PTN_PROGRESS_CANCEL, 0, 0);
}

void CPatProgressDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_SHOW) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(TIMER_SHOW);
    m_bShowPending = FALSE;
    ShowWindow(SW_SHOW);
    if (m_pFocusWnd && m_pFocusWnd->GetSafeHwnd() && m_pFocusWnd->IsWindowVisible())
        m_pFocusWnd->SetFocus();
}
