/*
 * Tells the base design window which setting, view and document classes make up a K-line design,
 * and has these parts created once the base window exists.
 */
#include "KPatternDesignWnd.h"

#include "KPatternDesignDoc.h"
#include "KPatternDesignView.h"
#include "KSetting.h"
#include "PatNodeKey.h"

IMPLEMENT_DYNAMIC(CKPatternDesignWnd, CBasePatternDesignWnd)

BEGIN_MESSAGE_MAP(CKPatternDesignWnd, CBasePatternDesignWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CKPatternDesignWnd::CKPatternDesignWnd(CPatDataMgr* dataMgr)
    : CBasePatternDesignWnd(dataMgr, RUNTIME_CLASS(CKSetting), RUNTIME_CLASS(CKPatternDesignView),
                            RUNTIME_CLASS(CKPatternDesignDoc))
{
}

CKPatternDesignView* CKPatternDesignWnd::GetKView() const
{
    return DYNAMIC_DOWNCAST(CKPatternDesignView, GetView());
}

BOOL CKPatternDesignWnd::ClearDesign()
{
    // Dropped before the bars go, so that the view holds no index into an emptied design.
    if (CKPatternDesignView* view = GetKView())
        view->ClearSelection();
    return CBasePatternDesignWnd::ClearDesign();
}

int CKPatternDesignWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBasePatternDesignWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The result becomes that of OnCreate, where -1 makes window creation fail.
    return CreateParts(PATTERN_KIND_K);
}
