/*
 * Fits the shared design editor to the line kind: the constructor passes that kind to the base,
 * HasTwoElements decides whether the design is valid, and the text for an invalid one comes from
 * the string resources.
 */
#include "LinePatternDesignContainerDlg.h"

#include "PatNodeKey.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CLinePatternDesignContainerDlg, CBasePatternDesignContainerDlg)

CLinePatternDesignContainerDlg::CLinePatternDesignContainerDlg(CPatDataMgr* dataMgr, int openMode, int dialogId,
                                                               CWnd* parent)
    : CBasePatternDesignContainerDlg(PATTERN_KIND_LINE, dataMgr, openMode, (UINT)dialogId, parent)
{
}

BOOL CLinePatternDesignContainerDlg::IsDesignValid()
{
    return HasTwoElements();
}

CString CLinePatternDesignContainerDlg::GetInvalidMessage()
{
    CString text;
    text.LoadString(IDS_LINE_DESIGN_TOO_FEW);
    return text;
}
