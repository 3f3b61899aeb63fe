/*
 * Runs a modeless busy dialog that appears only after a delay. ShowDelayed starts a timer, OnTimer
 * shows the window, and HideProgress ends the timer and the picture, so work that is hidden in
 * time shows nothing. From OnInitDialog to OnDestroy the window is registered with the keyboard
 * hook, whose hotkey message ends in the same OnCancel as the button.
 */
#include "PatProgressDlg.h"

#include "KBHook.h"
#include "PatternMessages.h"

IMPLEMENT_DYNCREATE(CPatProgressDlg, CDialog)

BEGIN_MESSAGE_MAP(CPatProgressDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_PTN_HOTKEY, OnHotKeyMsg)
END_MESSAGE_MAP()

CPatProgressDlg::~CPatProgressDlg()
{
    LeaveHook();
    if (m_hWnd)
        DestroyWindow();
}

BOOL CPatProgressDlg::Create(CWnd* pParent)
{
    return CDialog::Create(IDD, pParent);
}

BOOL CPatProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (GetDlgItem(IDC_PICTURE))
        m_picture.SubclassDlgItem(IDC_PICTURE, this);
    BOOL loaded = m_picture.GetSafeHwnd() && m_picture.LoadFromResource(MAKEINTRESOURCE(IDR_BUSY_GIF), "ANIGIF");
    // Alt+C works with or without the picture.
    m_hHookWnd = m_hWnd;
    CKBHook::Instance().AddHotKeyWnd(m_hWnd);
    CKBHook::Instance().AddOwnWnd(m_hWnd);
    return loaded ? TRUE : FALSE;
}

void CPatProgressDlg::LeaveHook()
{
    // Runs from both OnDestroy and the destructor; the handle cleared below makes the second call
    // do nothing.
    if (!m_hHookWnd)
        return;
    CKBHook::Instance().RemoveHotKeyWnd(m_hHookWnd);
    CKBHook::Instance().RemoveOwnWnd(m_hHookWnd);
    m_hHookWnd = nullptr;
}

void CPatProgressDlg::OnDestroy()
{
    LeaveHook();
    CDialog::OnDestroy();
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
    // Setting a timer that is already running restarts it, so a repeated call counts the 300 ms
    // anew.
    m_bShowPending = SetTimer(TIMER_SHOW, SHOW_DELAY_MS) != 0;
}

void CPatProgressDlg::HideProgress()
{
    if (!m_hWnd)
        return;
    KillTimer(TIMER_SHOW);
    m_bShowPending = FALSE;
    m_picture.Stop();
    ShowWindow(SW_HIDE);
}

void CPatProgressDlg::OnCancel()
{
    // The base OnCancel is not called, as it would end the dialog; this one stays ready for the
    // next ShowDelayed. The message is posted, so its handler runs after this method returns.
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
    // Windows timers repeat, so the first tick ends this one.
    KillTimer(TIMER_SHOW);
    m_bShowPending = FALSE;
    if (m_picture.IsPlaying())
        m_picture.Stop();
    m_picture.Draw();
    ShowWindow(SW_SHOW);
    // SW_SHOW activates the dialog and takes the keyboard from the user's window; the focus goes
    // back when that window is visible.
    if (m_pFocusWnd && m_pFocusWnd->GetSafeHwnd() && m_pFocusWnd->IsWindowVisible())
        m_pFocusWnd->SetFocus();
}

LRESULT CPatProgressDlg::OnHotKeyMsg(WPARAM wParam, LPARAM)
{
    if (!IsWindowVisible())
        return 1;
    if (wParam == 'C') {
        OnCancel();
        return 1;
    }
    return 0;
}
