// The right pane of the main window: it holds the result dialog and keeps
// it filling the pane. The split window creates it by its run-time class.
#pragma once

#include <afxwin.h>

#include "PatternSearchResultDlg.h"

class CPatternSearchResultWnd : public CWnd {
    DECLARE_DYNCREATE(CPatternSearchResultWnd)
public:
    CPatternSearchResultWnd() = default;
    ~CPatternSearchResultWnd() override;

    CPatternSearchResultDlg& GetResultDlg() { return m_dlg; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnRepaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CPatternDlg* GetMainDlg() const;

    CPatternSearchResultDlg m_dlg;
};
