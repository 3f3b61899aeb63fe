// The hidden one-line editor that renames a pattern or a group in place:
// Enter commits, Escape and loss of the focus cancel.
#pragma once

#include <afxwin.h>

class CListCtrlEdit : public CEdit {
    DECLARE_DYNAMIC(CListCtrlEdit)
public:
    // Why an edit ended.
    enum { END_COMMIT = 0, END_CANCEL = 1 };
    // Told when an edit ends: the reason, two arguments that are always 0 and
    // the user data. Its answer is passed on to nobody.
    typedef int (*EndEditCallback)(int reason, WPARAM, LPARAM, void* userData);

    CListCtrlEdit() = default;

    void SetNotifyCallback(EndEditCallback callback, void* userData);
    // Enables the editor, shows it and gives it the focus.
    void ShowEdit();
    // 1 only while the commit callback runs.
    int IsCommitting() const { return m_bCommitting; }

protected:
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocusReflect();
    DECLARE_MESSAGE_MAP()

private:
    int Notify(int reason);

    int m_bCommitting = 0;
    EndEditCallback m_pfnCallback = nullptr;
    void* m_pUserData = nullptr;  // not owned
};
