#include "PatternGroupWnd.h"

IMPLEMENT_DYNCREATE(CPatternGroupWnd, CWnd)

BEGIN_MESSAGE_MAP(CPatternGroupWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CPatternGroupWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CPatternGroupWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, ::GetSysColor(COLOR_WINDOW));
    dc.Draw3dRect(&r, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DSHADOW));
}
