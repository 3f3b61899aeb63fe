// The left pane of the main window. For now an empty pane; the pattern library
// frame and the search-parameter panel take their places in it.
#pragma once

#include <afxwin.h>

class CPatternConfigWnd;
class CPatternGroupEditWnd;

class CPatternGroupWnd : public CWnd {
    DECLARE_DYNCREATE(CPatternGroupWnd)
public:
    CPatternGroupWnd() = default;

    // The library frame; none yet.
    CPatternGroupEditWnd* GetEditWnd() const { return nullptr; }
    // The search-parameter panel; none yet.
    CPatternConfigWnd* GetConfigWnd() const { return nullptr; }
    // The frame's pattern kind; 0 without a frame.
    int GetCurrentKind() const { return 0; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
