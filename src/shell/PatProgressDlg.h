// The small modeless busy dialog: shown only when the work still runs 300 ms
// after it was asked for, with an animated image; Cancel, Esc or Alt+C hides
// it and tells the notify window. Its owner deletes it.
#pragma once

#include <afxwin.h>

#include "PictureEx.h"

class CPatProgressDlg : public CDialog {
    DECLARE_DYNCREATE(CPatProgressDlg)
public:
    enum { IDD = 2124, IDC_PICTURE = 2126, IDC_TEXT = 2125, IDR_BUSY_GIF = 2127 };
    enum { TIMER_SHOW = 1, SHOW_DELAY_MS = 300 };

    CPatProgressDlg() : CDialog(IDD) {}
    ~CPatProgressDlg() override;

    // From template 2124 on parent.
    virtual BOOL Create(CWnd* pParent);
    void SetMessageText(LPCSTR text);
    // Receives WM_PTN_PROGRESS_CANCEL.
    void SetNotifyWnd(HWND hWnd) { m_hNotifyWnd = hWnd; }
    // Gets the focus back when the dialog shows.
    void SetFocusWnd(CWnd* pWnd) { m_pFocusWnd = pWnd; }
    // Shows the dialog 300 ms from now unless it is hidden before.
    void ShowDelayed();
    // Hides the dialog, stops the picture and cancels a delayed show; no message.
    void HideProgress();
    BOOL IsShowPending() const { return m_bShowPending; }
    CPictureEx& GetPicture() { return m_picture; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnHotKeyMsg(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    using CDialog::Create;
    void LeaveHook();

    CPictureEx m_picture;
    HWND m_hNotifyWnd = nullptr;
    CWnd* m_pFocusWnd = nullptr; // borrowed
    BOOL m_bShowPending = FALSE;
    HWND m_hHookWnd = nullptr;   // the window registered with the keyboard hook
};
