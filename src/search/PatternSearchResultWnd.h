// The right pane of the main window. For now an empty pane; the result table
// and the chart panes take their places in it.
#pragma once

#include <afxwin.h>

class CPatternSearchResultWnd : public CWnd {
    DECLARE_DYNCREATE(CPatternSearchResultWnd)
public:
    CPatternSearchResultWnd() = default;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
