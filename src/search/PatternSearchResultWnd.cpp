#include "PatternSearchResultWnd.h"

IMPLEMENT_DYNCREATE(CPatternSearchResultWnd, CWnd)

BEGIN_MESSAGE_MAP(CPatternSearchResultWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CPatternSearchResultWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CPatternSearchResultWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, ::GetSysColor(COLOR_APPWORKSPACE));
    dc.Draw3dRect(&r, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DSHADOW));
}
