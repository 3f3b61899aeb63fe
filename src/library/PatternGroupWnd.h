// The left pane of the main window: the pattern library frame above the
// search-parameter panel. For now the frame's place stays empty; the panel
// lies at the bottom at its preferred height.
#pragma once

#include <afxwin.h>

class CPatternConfigWnd;
class CPatternGroupEditWnd;

class CPatternGroupWnd : public CWnd {
    DECLARE_DYNCREATE(CPatternGroupWnd)
public:
    enum { IDC_CONFIGWND = 2042 };

    CPatternGroupWnd() = default;
    ~CPatternGroupWnd() override;

    // The library frame; none yet.
    CPatternGroupEditWnd* GetEditWnd() const { return nullptr; }
    // The search-parameter panel (owned); null when it could not be made.
    CPatternConfigWnd* GetConfigWnd() const { return m_pConfigWnd; }
    // The frame's pattern kind; 0 without a frame.
    int GetCurrentKind() const { return 0; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Makes the panel and asks it for the line kind's configuration; 0 on failure.
    int CreateConfigWnd();
    void DestroyConfigWnd();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    CPatternConfigWnd* m_pConfigWnd = nullptr; // owned
};
