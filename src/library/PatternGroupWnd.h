// The left pane of the main window: the pattern library frame above the
// search-parameter panel. It remembers, per library page, the group the user
// last had selected, so that switching kind or mode, or making the frame
// anew, brings the same group back.
#pragma once

#include <afxwin.h>

class CPatternConfigWnd;
class CPatternGroupEditWnd;

class CPatternGroupWnd : public CWnd {
    DECLARE_DYNCREATE(CPatternGroupWnd)
public:
    enum { IDC_EDITWND = 2041, IDC_CONFIGWND = 2042, PAGE_COUNT = 5 };

    CPatternGroupWnd();
    ~CPatternGroupWnd() override;

    CPatternGroupEditWnd* GetEditWnd() const { return m_pEditWnd; }
    CPatternConfigWnd* GetConfigWnd() const { return m_pConfigWnd; }
    // The frame's kind; 0 without a frame.
    int GetCurrentKind() const;

    // The page index of a kind and mode: line 0 / 1, K-line 2 / 3, Sakata 4
    // (system / any other mode); 0 for any other kind.
    static int GetPageIndex(int kind, int mode);
    CString GetPageGroupName(int kind, int mode) const;
    void SetPageGroupName(CString group, int kind, int mode);

    int CreateEditWnd(int left, int top, int right, int bottom);
    void DestroyEditWnd();
    int CreateConfigWnd();

    int GetRememberedKind() const { return m_nKind; }
    int GetRememberedMode() const { return m_nMode; }
    const CString& GetRememberedGroup() const { return m_strGroup; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void Layout();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnColorSetChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CPatternGroupEditWnd* m_pEditWnd = nullptr;  // owned
    CPatternConfigWnd* m_pConfigWnd = nullptr;   // owned
    int m_nKind = 1;
    int m_nMode = 1;
    CString m_strGroup;
    CString m_pageGroups[PAGE_COUNT];
};
