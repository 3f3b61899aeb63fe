/*
 * Hands the shared design window the runtime classes of the line kind. OnCreate lets the base
 * create itself first and then has CreateParts add the parts; -1 from either step makes the
 * window's creation fail.
 */
#include "LinePatternDesignWnd.h"

#include "LinePatternDesignDoc.h"
#include "LinePatternDesignView.h"
#include "LineSetting.h"
#include "PatNodeKey.h"

IMPLEMENT_DYNAMIC(CLinePatternDesignWnd, CBasePatternDesignWnd)

BEGIN_MESSAGE_MAP(CLinePatternDesignWnd, CBasePatternDesignWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CLinePatternDesignWnd::CLinePatternDesignWnd(CPatDataMgr* dataMgr)
    : CBasePatternDesignWnd(dataMgr, RUNTIME_CLASS(CLineSetting), RUNTIME_CLASS(CLinePatternDesignView),
                            RUNTIME_CLASS(CLinePatternDesignDoc))
{
}

int CLinePatternDesignWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBasePatternDesignWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return CreateParts(PATTERN_KIND_LINE);
}
